#pragma once
// What the hero's first-run intro reaches above the characters layer: the touch-to-start
// screens fill `hideTouchPrevention`; while it is empty the intro skips that step.
#include <functional>

struct PlayerIntroHooks {
    // Takes down the touch blocker that the tap on "Touch to start" put up.
    static inline std::function<void()> hideTouchPrevention;

    static void Reset() {
        hideTouchPrevention = nullptr;
    }
};
