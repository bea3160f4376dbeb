/*
 * Holds a static queue of actions that any thread may fill and that one scene component empties
 * from its Update(). Both coroutine overloads wrap their routine in a plain action, so everything
 * goes through Enqueue() and keeps its order. The queue exists without a dispatcher: actions wait
 * in it until Instance() has created one.
 */
#include "game/sdk/MainThreadDispatcher.h"

#include "engine/tasks/Coroutines.h"

using namespace engine;

namespace Lumbrook {

std::recursive_mutex& MainThreadDispatcher::Lock() {
    // Recursive because Drain() holds it while actions run, and an action may call Enqueue() on
    // the same thread; a plain mutex does not allow that second lock.
    static std::recursive_mutex m;
    return m;
}

std::deque<std::function<void()>>& MainThreadDispatcher::Commands() {
    static std::deque<std::function<void()>> q;
    return q;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* d = _instance.Get(); d && !d->IsDestroying()) return d;
    World& world = World::Current();
    SceneObject* o = world.CreateObject("LumbrookMainThreadDispatcher");
    auto* d = o->AddComponent<MainThreadDispatcher>();
    world.DontDestroyOnLoad(o);
    return d;
}

void MainThreadDispatcher::Awake() {
    MainThreadDispatcher* cached = _instance.Get();
    // A second dispatcher removes its whole scene object; the first stays the one in use.
    if (cached && cached != this && !cached->IsDestroying()) {
        GetWorld().Destroy(GetSceneObject());
        return;
    }
    _instance = Ref<MainThreadDispatcher>(this);
}

void MainThreadDispatcher::OnDestroy() {
    // A duplicate being destroyed must not empty the queue of the live dispatcher.
    if (_instance.Get() != this) return;
    _instance.Reset();
    // The queue belongs to the dispatcher: work queued for a world that is going would
    // otherwise run in the next one.
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Commands().clear();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Commands().push_back(std::move(action));
}

void MainThreadDispatcher::EnqueueCoroutine(std::function<void(MainThreadDispatcher&)> routine) {
    if (!routine) return;
    Enqueue([routine = std::move(routine)] {
        // Looked up when the action runs, not when it is queued; without a dispatcher the routine
        // is dropped.
        if (MainThreadDispatcher* d = _instance.Get()) routine(*d);
    });
}

void MainThreadDispatcher::EnqueueCoroutine(std::function<engine::Task()> makeRoutine) {
    if (!makeRoutine) return;
    Enqueue([makeRoutine = std::move(makeRoutine)] {
        if (MainThreadDispatcher* d = _instance.Get()) StartCoroutine(d, makeRoutine());
    });
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    return Commands().size();
}

void MainThreadDispatcher::Update() { Drain(); }

void MainThreadDispatcher::Drain() {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    auto& q = Commands();
    while (!q.empty()) {
        // Taken off the queue before it runs, so an action that throws is not tried again next
        // frame.
        std::function<void()> action = std::move(q.front());
        q.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception("MainThreadDispatcher", e);
            return;
        } catch (...) {
            Log::Exception("MainThreadDispatcher");
            return;
        }
    }
}

}  // namespace Lumbrook
