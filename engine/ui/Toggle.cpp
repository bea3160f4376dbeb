/*
 * Keeps an on/off flag, fades a graphic to match it and lets a group switch off the other members.
 * Toggles and groups call each other: Set asks the group whether the last toggle may go off, and
 * the group changes the flags of its members directly. Membership is not stored in the group but
 * found by searching the world for toggles that refer to it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/World.h"

namespace engine {

void Toggle::Set(bool v, bool notify) {
    if (v == isOn) return;
    // Written before the group is asked, since AnyTogglesOn looks at this toggle as well and would
    // otherwise still find it on.
    isOn = v;
    ToggleGroup* g = group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group that may not be empty keeps this one on when it is the last.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic(false);
    // Passes isOn rather than v, as the group may have turned the toggle back on.
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : GetWorld().FindObjectsOfType<Toggle>(true))
        if (t->group.Get() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->GetIsOn()) return true;
    return false;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : Toggles())
        if (t != on && t->GetIsOn()) {
            // The flag is written directly, not through Set, so switching a member off does not go
            // through the group's rules again.
            t->isOn = false;
            t->ShowGraphic(false);
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, otherwise the last toggle would turn itself back on in Set; the setting
    // is restored afterwards.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}

}  // namespace engine
