/*
 * Compares the real time since each type's last accepted run with the interval the caller passes.
 */
#include "game/foundation/IntervalManager.h"

using namespace engine;

void IntervalManager::LoadInit() { Instance(); }

void IntervalManager::Awake() {
    double now = GetWorld().GetTime().realtimeSinceStartup;
    for (IntervalType t : kAllIntervalTypes) lastTime[t] = now;
}

bool IntervalManager::Run(IntervalType type, float interval, const std::function<void()>& action) {
    double now = GetWorld().GetTime().realtimeSinceStartup;
    if (now - lastTime[type] < interval) return false;
    // Stamped before the action runs, so a nested Run of the same type within the action is
    // refused when the interval is positive.
    lastTime[type] = now;
    if (action) action();
    return true;
}
