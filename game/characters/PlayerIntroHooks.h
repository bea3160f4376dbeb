#pragma once
// What the hero's first-run intro reaches above the characters layer. The touch-to-start
// screens fill `hideTouchPrevention`; the quest panel fills `headQuestToggle`. While a hook
// is empty the intro skips that step.
#include <functional>

struct PlayerIntroHooks {
    // Takes down the touch blocker that the tap on "Touch to start" put up.
    static inline std::function<void()> hideTouchPrevention;
    // The quest panel's head toggle button; false when the scene has no quest panel.
    static inline std::function<bool()> headQuestToggle;

    static void Reset() {
        hideTouchPrevention = nullptr;
        headQuestToggle = nullptr;
    }
};
