#pragma once
// The HUD's hunger and stamina bars as the hero sees them. The HUD fills these when its bars
// exist; while a hook is empty the hero skips that bar.
#include <functional>

struct PlayerStatusBars {
    static inline std::function<void(int)> setMaxHunger;
    static inline std::function<void(int)> setCurrentHunger;
    static inline std::function<void(int)> setMaxStamina;
    static inline std::function<void(int)> setStamina;

    static void MaxHunger(int v) {
        if (setMaxHunger) setMaxHunger(v);
    }
    static void CurrentHunger(int v) {
        if (setCurrentHunger) setCurrentHunger(v);
    }
    static void MaxStamina(int v) {
        if (setMaxStamina) setMaxStamina(v);
    }
    static void Stamina(int v) {
        if (setStamina) setStamina(v);
    }
    static void Reset() {
        setMaxHunger = setCurrentHunger = setMaxStamina = setStamina = nullptr;
    }
};
