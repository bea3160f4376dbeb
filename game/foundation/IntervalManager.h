#pragma once
// A rate limiter in real time (unaffected by the time scale): at most one run per interval
// for each IntervalType.
#include <functional>
#include <map>

#include "game/foundation/IntervalType.h"
#include "game/foundation/Singleton.h"

class IntervalManager : public SingletonStatic<IntervalManager> {
public:
    // A load hook: the first run of each type is allowed only one interval after start.
    static void LoadInit();
    bool Run(IntervalType type, float interval, const std::function<void()>& action);

    void Awake() override;

private:
    std::map<IntervalType, double> lastTime;
};
