#pragma once
// A callback due after a delay of scaled game time, checked by the TaskScheduler among the
// parked waits (same pass, same order, same frame rules as Wait::DelayMs) but without a
// routine frame: for the many short timers the game makes every second.
//
// The scheduler holds the call from Schedule until it hands it back through exactly one of
// Fire (the delay is over) or Drop (its token fired, or the world went); whichever runs,
// the scheduler has already let go of the call, which may free or reuse itself.
#include <cstdint>

#include "engine/tasks/Cancellation.h"

namespace engine {

class ScheduledCall {
public:
    virtual void Fire() = 0;
    virtual void Drop() = 0;

protected:
    ~ScheduledCall() = default;
};

}  // namespace engine
