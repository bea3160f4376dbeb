#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    // Shown while on (its tint alpha goes to 1, else 0).
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;

    bool GetIsOn() const { return isOn; }
    void SetIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }

    void OnPointerClick(PointerEventData& e) override;

    template <class Archive>
    void Fields(Archive& a) {
        Selectable::Fields(a);
        a("isOn", isOn)("graphic", graphic)("group", group)("onValueChanged", onValueChanged);
    }

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool v, bool notify);
    void ShowGraphic(bool instant);
    bool isOn = true;
};

// At most one toggle of a group is on; with allowSwitchOff, none may be.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;
    // Toggles that name this group, on or off.
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

    template <class Archive>
    void Fields(Archive& a) {
        a("allowSwitchOff", allowSwitchOff);
    }

private:
    friend class Toggle;
    void NotifyToggleOn(Toggle* t, bool notify);
};

}  // namespace engine
