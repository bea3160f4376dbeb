#pragma once
// Takes work from any thread back to the main thread. One lock guards the queue; the drain
// runs once a frame on the main thread with the lock held, in arrival order, until the queue
// is empty, so an action enqueued by a running action runs in the same drain, and enqueuers
// on other threads wait for the drain to end. An action that throws ends that drain; the
// rest runs next frame.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/World.h"
#include "engine/tasks/Task.h"

namespace Lumbrook {

class MainThreadDispatcher : public engine::Behaviour {
public:
    // The single dispatcher, made (and kept across scene loads) on first use. Main thread only.
    static MainThreadDispatcher* Instance();

    // Any thread.
    static void Enqueue(std::function<void()> action);
    // Starts `routine` on the dispatcher's scene object at the next drain; the routine gets
    // that object's dispatcher as its owner for timers.
    static void EnqueueCoroutine(std::function<void(MainThreadDispatcher&)> routine);
    // Makes the routine at the next drain and runs it as a coroutine of the dispatcher, so it
    // lives as long as the dispatcher does (across scene loads). The maker is gone by the
    // routine's first wait: it returns a coroutine taking its values as parameters, and is
    // never a capturing coroutine lambda itself.
    static void EnqueueCoroutine(std::function<engine::Task()> makeRoutine);
    static size_t PendingCount();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Drain();

private:
    static std::recursive_mutex& Lock();
    static std::deque<std::function<void()>>& Commands();
    static inline engine::Ref<MainThreadDispatcher> _instance;
};

}  // namespace Lumbrook
