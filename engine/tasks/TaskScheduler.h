#pragma once
// The world system that checks parked waits once per frame (OnUpdate) and owns the routines
// started for behaviours. Made on first use through World::GetSystem.
#include <coroutine>
#include <vector>

#include "engine/core/World.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/ScheduledCall.h"
#include "engine/tasks/Task.h"

namespace engine {

class WaitAwaiter;

class TaskScheduler final : public WorldSystem {
public:
    explicit TaskScheduler(World& w) : WorldSystem(w) {}
    ~TaskScheduler() override;

    void OnUpdate() override;
    void OnWorldShutdown() override;

    // Waits parked right now.
    size_t PendingWaits() const { return entries.size() - tombstones; }
    // Behaviour-owned routines still running.
    size_t OwnedRoutines() const { return owned.size(); }

    // Fires `call` once `ms` (>= 0) milliseconds of scaled time have been checked, from the
    // next frame on, unless `token` fires first. Counted among the pending waits.
    void Schedule(ScheduledCall* call, int ms, CancellationToken token);

    // See Coroutines.h.
    void Adopt(Behaviour* owner, const Task& routine);
    void StopOwned(Behaviour* owner, const Task* routine);  // all of owner's when null

private:
    friend class WaitAwaiter;
    struct Entry {
        WaitAwaiter* waiter;  // null once resumed, cancelled or gone
        ScheduledCall* call;  // instead of a waiter: a scheduled call
        double elapsed;
        double target;
        uint32_t startFrame;  // low bits of the frame count; only compared for equality
        uint8_t kind;
        CancellationToken token;  // a copy, so the check stays within the entry array
    };
    struct Owned {
        Ref<Behaviour> owner;
        CancellationToken token;
        Task routine;
    };

    void Add(WaitAwaiter* w, std::coroutine_handle<> h);
    void Remove(int32_t index);
    void Detach(size_t i);
    // Hands an entry's waiter or call out of the scheduler: destroys the waiting routine,
    // or drops the call.
    void Cut(size_t i);
    void Compact();
    void PollOwned();
    void DestroyAll();

    std::vector<Entry> entries;
    size_t tombstones = 0;
    bool inPass = false;
    std::vector<Owned> owned;
};

}  // namespace engine
