#pragma once
// One vibration of a kind at a time: a kind played less than MIN_TIME ago (game time) is
// skipped. Only while the haptics option is on.
#include <map>

#include "game/foundation/Singleton.h"
#include "services/haptics/IHaptics.h"

class HapticManager : public SingletonStatic<HapticManager> {
public:
    static constexpr float MIN_TIME = 0.1f;
    static void LoadInit();
    void Haptic(services::HapticType type);

private:
    std::map<services::HapticType, bool> hapticReady;
};
