#pragma once
// The world system that checks parked waits once per frame (OnUpdate) and owns the routines
// started for behaviours. Made on first use through World::GetSystem.
#include <coroutine>
#include <vector>

#include "engine/core/World.h"
#include "engine/tasks/Cancellation.h"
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

    // See Coroutines.h.
    void Adopt(Behaviour* owner, const Task& routine);
    void StopOwned(Behaviour* owner, const Task* routine);  // all of owner's when null

private:
    friend class WaitAwaiter;
    struct Entry {
        WaitAwaiter* waiter;  // null once resumed, cancelled or gone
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
    void Compact();
    void PollOwned();
    void DestroyAll();

    std::vector<Entry> entries;
    size_t tombstones = 0;
    bool inPass = false;
    std::vector<Owned> owned;
};

}  // namespace engine
