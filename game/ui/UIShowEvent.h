#pragma once
// Opens a screen a moment after an event bound to ShowUI (in content) fires.
#include <string>
#include "engine/core/Component.h"

class UIShowEvent : public engine::Behaviour {
public:
    static constexpr float MAX_DELAY = 2.f;
    std::string resourcePath;
    float delay = 0.f;  // seconds of game time, 0 to 2

    template <class A>
    void Fields(A& a) {
        a("resourcePath", resourcePath)("delay", delay);
    }

    void ShowUI();
    void OnDisable() override;

private:
    // Bumped at every disable: a delay begun before it has given up its screen, even when
    // the component is enabled again before the delay ends (the owner's timers outlive a
    // disabled component).
    int disables = 0;
};
