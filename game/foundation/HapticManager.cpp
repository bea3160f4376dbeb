/*
 * Plays a vibration, then holds that kind back with a flag that a delayed task sets again;
 * requests in between are dropped, not queued.
 */
#include "game/foundation/HapticManager.h"

#include "game/foundation/PlayerOptions.h"
#include "game/foundation/TaskUtil.h"

void HapticManager::LoadInit() { Instance(); }

void HapticManager::Haptic(services::HapticType type) {
    if (!PlayerOptions::Haptics()) return;
    // Inserts true only for a kind not seen before, so its first request plays.
    auto [it, added] = hapticReady.try_emplace(type, true);
    if (!it->second) return;
    services::Haptics().Play(type);
    it->second = false;
    TaskUtil::TaskDelay(this, MIN_TIME, [this, type] { hapticReady[type] = true; });
}
