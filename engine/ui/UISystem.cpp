#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

UISystem* UISystem::Find() { return World::HasCurrent() ? World::Current().FindSystem<UISystem>() : nullptr; }

void UISystem::AddGraphic(Graphic* g) {
    if (g->registryIndex >= 0) return;
    g->registryIndex = static_cast<int32_t>(graphics.size());
    graphics.emplace_back(g);
}

void UISystem::RemoveGraphic(Graphic* g) {
    int32_t i = g->registryIndex;
    if (i < 0 || i >= static_cast<int32_t>(graphics.size())) return;
    g->registryIndex = -1;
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
    for (size_t i = 0; i < canvases.size(); ++i)
        if (Canvas* c = canvases[i].Get()) c->Refresh();
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(), [](const Ref<Canvas>& r) { return !r; }), canvases.end());
}

void UISystem::AddLayoutController(Behaviour* b) {
    Ref<Behaviour> r(b);
    if (listedControllers.insert(r).second) layoutControllers.push_back(r);
}

void UISystem::RemoveLayoutController(Behaviour* b) {
    Ref<Behaviour> r(b);
    if (listedControllers.erase(r) == 0) return;
    // Listed once; the ones switched off soonest were mostly switched on last.
    auto it = std::find(layoutControllers.rbegin(), layoutControllers.rend(), r);
    if (it != layoutControllers.rend()) layoutControllers.erase(std::next(it).base());
}

void UISystem::OnLateUpdate() {
    RefreshCanvases();
    RebuildLayouts();
}

void UISystem::RebuildLayouts() {
    layoutControllers.erase(std::remove_if(layoutControllers.begin(), layoutControllers.end(),
                                           [this](const Ref<Behaviour>& r) {
                                               if (r) return false;
                                               listedControllers.erase(r);
                                               return true;
                                           }),
                            layoutControllers.end());
    std::vector<RectTransform*> roots;
    for (const Ref<Behaviour>& r : std::vector<Ref<Behaviour>>(layoutControllers)) {
        Behaviour* b = r.Get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        // The root of a chain of groups: climb while the parent is itself a group.
        Transform* t = b->GetTransform();
        while (Transform* p = t->GetParent()) {
            LayoutGroup* g = p->GetSceneObject()->GetComponent<LayoutGroup>();
            if (!g || !g->IsActiveAndEnabled()) break;
            t = p;
        }
        RectTransform* rt = t->GetSceneObject()->GetComponent<RectTransform>();
        if (rt && std::find(roots.begin(), roots.end(), rt) == roots.end()) roots.push_back(rt);
    }
    for (RectTransform* rt : roots) world.Guard("layout rebuild", [&] { LayoutRebuilder::ForceRebuildLayoutImmediate(rt); });
}

}  // namespace engine
