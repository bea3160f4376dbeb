/*
 * Gathers the tintable graphics below the button once, then fades them all on each state change.
 */
#include "game/foundation/MultipleTargetButton.h"

using namespace engine;

void MultipleTargetButton::Awake() {
    Button::Awake();
    RefreshTargetGraphics();
}

void MultipleTargetButton::RefreshTargetGraphics() {
    // Starting from empty allows a repeat call after children were added or removed.
    childGraphics.clear();
    for (TargetGraphic* t : GetComponentsInChildren<TargetGraphic>(true)) childGraphics.emplace_back(t);
    collected = true;
}

void MultipleTargetButton::DoStateTransition(SelectionState state, bool instant) {
    // State changes that arrive before the graphics are gathered do nothing.
    if (!collected) return;
    Color tint = colors.ForState(state) * colors.colorMultiplier;
    float duration = instant ? 0.f : colors.fadeDuration;
    for (auto& ref : childGraphics) {
        TargetGraphic* t = ref.Get();
        // A graphic destroyed since the last gathering is skipped.
        if (!t) continue;
        if (Graphic* g = t->Graphic()) g->CrossFadeColor(tint, duration, true, true);
    }
}
