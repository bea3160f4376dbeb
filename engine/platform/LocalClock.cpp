/*
 * Answers with the system's local time until Set or Advance pins a DateTime, which is then
 * returned unchanged until one of them is called again or UseSystemClock drops it.
 */
#include "engine/platform/LocalClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

struct ClockState {
    bool pinned = false;
    DateTime at;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
    if (sub < 0) sub += 1'000'000'000;
    // tm counts years from 1900 and months from 0. A leap second, reported as 60, is held at 59
    // because the DateTime constructor refuses 60.
    DateTime whole(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec > 59 ? 59 : local.tm_sec);
    return DateTime::FromTicks(whole.Ticks() + sub / 100);
}

}  // namespace

DateTime LocalClock::Now() { return State().pinned ? State().at : SystemNow(); }

void LocalClock::Set(DateTime now) {
    State().pinned = true;
    State().at = now;
}

void LocalClock::Advance(double seconds) { Set(Now().AddSeconds(seconds)); }

void LocalClock::UseSystemClock() { State() = ClockState{}; }

bool LocalClock::IsPinned() { return State().pinned; }

}  // namespace engine
