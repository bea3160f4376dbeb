/*
 * Combines the settings of the enabled groups on an object and its ancestors, and tells the
 * selectables below when a change may affect them. The static queries share one upward walk and
 * cache nothing, so each call sees the current groups. Changes to interactability or to the ignore
 * flag notify at once, while alpha and raycast blocking are simply read on demand.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.f, 1.f); }

void CanvasGroup::SetInteractable(bool v) {
    if (v == interactable) return;
    interactable = v;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == ignoreParentGroups) return;
    ignoreParentGroups = v;
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    for (Selectable* s : GetSceneObject()->GetComponentsInChildren<Selectable>(true)) s->OnCanvasGroupChanged();
}

namespace {
// Walks the groups from `o` up; `visit` returns false to stop.
template <class F>
void ForEachGroup(const SceneObject* o, F&& visit) {
    for (Transform* t = o ? o->GetTransform() : nullptr; t; t = t->GetParent()) {
        bool stop = false;
        for (const auto& c : t->GetSceneObject()->Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->GetEnabled()) continue;
            if (!visit(*g)) return;
            // Acted on only after the whole object is scanned, so the ignoring group and any
            // others beside it still count.
            stop |= g->GetIgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const SceneObject* o) {
    float a = 1.f;
    ForEachGroup(o, [&](const CanvasGroup& g) {
        // Alpha 0.5 on both child and parent gives 0.25; with no group the result is 1.
        a *= g.GetAlpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableFor(const SceneObject* o) {
    bool ok = true;
    ForEachGroup(o, [&](const CanvasGroup& g) {
        if (!g.GetInteractable()) ok = false;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const SceneObject* o) {
    bool ok = true;
    ForEachGroup(o, [&](const CanvasGroup& g) {
        if (!g.GetBlocksRaycasts()) ok = false;
        return ok;
    });
    return ok;
}

}  // namespace engine
