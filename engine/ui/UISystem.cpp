/*
 * Keeps the world's lists of graphics, running fades, canvases and layout controllers, and does
 * their work per frame. OnTweens advances the fades; OnLateUpdate refreshes the canvases and then
 * rebuilds the layouts. Graphics and layout controllers remember their own slot in the list, which
 * makes adding and removing cheap but means that code moving an entry must also update its index.
 * Entries are held as references that can turn empty, so the loops test them before use.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Null when there is no current world or it has no UI system, so callers have to check.
UISystem* UISystem::Find() { return World::HasCurrent() ? World::Current().FindSystem<UISystem>() : nullptr; }

void UISystem::AddGraphic(Graphic* g) {
    // An index of -1 means not listed; anything else makes a second add a no-op.
    if (g->registryIndex >= 0) return;
    g->registryIndex = static_cast<int32_t>(graphics.size());
    graphics.emplace_back(g);
}

void UISystem::RemoveGraphic(Graphic* g) {
    int32_t i = g->registryIndex;
    if (i < 0 || i >= static_cast<int32_t>(graphics.size())) return;
    g->registryIndex = -1;
    // The last entry fills the gap: removing B from A, B, C, D puts D in slot 1 and sets its index
    // to 1. When g is itself the last entry this is skipped, as it would give g back the index
    // just cleared.
    if (i != static_cast<int32_t>(graphics.size()) - 1) {
        graphics[static_cast<size_t>(i)] = graphics.back();
        if (Graphic* moved = graphics[static_cast<size_t>(i)].Get()) moved->registryIndex = i;
    }
    graphics.pop_back();
}

void UISystem::AddFade(Graphic* g) { fades.emplace_back(g); }

void UISystem::OnTweens() {
    const TimeState& t = world.GetTime();
    for (size_t i = 0; i < fades.size();) {
        Graphic* g = fades[i].Get();
        if (g) g->AdvanceFade(t.deltaTime, t.unscaledDeltaTime);
        // A finished or destroyed entry is replaced by the last one and i stays put, so the entry
        // moved in still gets its step this frame.
        if (!g || !g->IsFading()) {
            if (g) g->fadeListed = false;
            fades[i] = fades.back();
            fades.pop_back();
        } else {
            ++i;
        }
    }
}

void UISystem::AddCanvas(Canvas* c) {
    Ref<Canvas> r(c);
    if (std::find(canvases.begin(), canvases.end(), r) == canvases.end()) canvases.push_back(r);
}

void UISystem::RemoveCanvas(Canvas* c) {
    Ref<Canvas> r(c);
    canvases.erase(std::remove(canvases.begin(), canvases.end(), r), canvases.end());
}

void UISystem::RefreshCanvases() {
    // Walked by index, so a canvas added during a Refresh cannot invalidate the loop. Empty
    // references are dropped only after the walk.
    for (size_t i = 0; i < canvases.size(); ++i)
        if (Canvas* c = canvases[i].Get()) c->Refresh();
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(), [](const Ref<Canvas>& r) { return !r; }), canvases.end());
}

void UISystem::AddLayoutController(Behaviour* b, ILayoutController* c) {
    Ref<Behaviour> r(b);
    // The remembered slot is a hint and counts only if it is in range and still holds this
    // behaviour; otherwise the controller is appended and learns its new place.
    const int32_t at = c->listedAt;
    if (at >= 0 && at < static_cast<int32_t>(layoutControllers.size()) && layoutControllers[at].behaviour == r) return;
    c->listedAt = static_cast<int32_t>(layoutControllers.size());
    layoutControllers.push_back({r, c});
}

void UISystem::RemoveLayoutController(Behaviour* b, ILayoutController* c) {
    const int32_t at = c->listedAt;
    c->listedAt = -1;
    // The slot is blanked, not erased, so the places remembered by the other controllers stay
    // right until RebuildLayouts closes the gap.
    if (at >= 0 && at < static_cast<int32_t>(layoutControllers.size()) && layoutControllers[at].behaviour == Ref<Behaviour>(b))
        layoutControllers[at] = {};
}

void UISystem::OnLateUpdate() {
    RefreshCanvases();
    RebuildLayouts();
}

void UISystem::RebuildLayouts() {
    // Close the gaps of removed and destroyed controllers; the others learn their new place.
    size_t kept = 0;
    // With B blanked in A, B, C, C moves from slot 2 to 1. The behaviour is tested before the
    // controller is touched, because the controller is a plain pointer that does not show whether
    // its object still exists.
    for (Listed& l : layoutControllers) {
        if (!l.behaviour) continue;
        l.controller->listedAt = static_cast<int32_t>(kept);
        layoutControllers[kept++] = l;
    }
    layoutControllers.resize(kept);
    std::vector<Ref<Behaviour>> listed;
    listed.reserve(kept);
    for (const Listed& l : layoutControllers) listed.push_back(l.behaviour);
    std::vector<RectTransform*> roots;
    for (const Ref<Behaviour>& r : listed) {
        Behaviour* b = r.Get();
        // Inactive controllers are passed over for this rebuild but stay listed.
        if (!b || !b->IsActiveAndEnabled()) continue;
        // The root of a chain of groups: climb while the parent is itself a group.
        Transform* t = b->GetTransform();
        // Stops at the first parent without an active layout group, so a group above such a gap is
        // not reached from here.
        while (Transform* p = t->GetParent()) {
            LayoutGroup* g = p->GetSceneObject()->GetComponent<LayoutGroup>();
            if (!g || !g->IsActiveAndEnabled()) break;
            t = p;
        }
        RectTransform* rt = t->GetSceneObject()->GetComponent<RectTransform>();
        // Controllers under the same chain climb to the same root; listing it once means three
        // nested groups cause one rebuild, not three.
        if (rt && std::find(roots.begin(), roots.end(), rt) == roots.end()) roots.push_back(rt);
    }
    for (RectTransform* rt : roots) world.Guard("layout rebuild", [&] { LayoutRebuilder::ForceRebuildLayoutImmediate(rt); });
}

}  // namespace engine
