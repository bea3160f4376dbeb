#pragma once
// The device's local date and time as the game sees it. By default it reads the system clock;
// tests and the runner may pin it to a date and move it on or back, and then it stays where it
// was put (nothing else moves it), so runs are repeatable.
#include "engine/platform/DateTime.h"

namespace engine {

class LocalClock {
public:
    static DateTime Now();
    // Pins the clock at `now`.
    static void Set(DateTime now);
    // Moves the clock by `seconds` (negative moves it back). A clock on the system time is
    // pinned first at its present reading.
    static void Advance(double seconds);
    // Back to the system clock.
    static void UseSystemClock();
    static bool IsPinned();
};

}  // namespace engine
