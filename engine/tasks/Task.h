#pragma once
// Task: the game's asynchronous routine (a C++20 coroutine returning Task).
//
//   Task Blink(Ref<SceneObject> lamp, CancellationToken ct) {
//       while (true) {
//           co_await Wait::Delay(0.5f, ct);    // ends the routine silently once ct fires
//           if (auto* o = lamp.Get()) o->SetActive(!o->ActiveSelf());
//       }
//   }
//   Blink(lamp, CancellationToken::OnDestroyed(owner));   // fire and forget
//
// Rules:
// - A routine starts eagerly: calling it runs its body up to the first wait, inside the call.
// - Waits are checked once per frame in the update phase (after behaviours' Update) by the
//   world's TaskScheduler, starting with the frame after the one that began them; a wait
//   never ends in the frame or the call that started it.
// - Dropping the Task does not stop the routine: it keeps itself alive until it ends.
// - A routine may be awaited by one routine at a time (co_await on a Task).
// - A cancelled wait ends at its next check without resuming the routine: the coroutine
//   frame is destroyed (locals' destructors run) and a routine awaiting it ends the same way.
// - An exception escaping a routine, or a bad wait (negative delay), is logged as an
//   exception and ends that routine only; it never reaches the caller.
// - A lambda's captures live in the lambda object, not in the routine's frame: a capturing
//   lambda coroutine must outlive its routine. Pass what the routine needs as parameters.
#include <coroutine>
#include <cstdint>

namespace engine {

enum class TaskStatus : uint8_t { Running, Completed, Canceled, Faulted };

class Task;

namespace detail {
struct TaskState {
    uint32_t refs = 0;
    TaskStatus status = TaskStatus::Running;
    bool parked = false;         // suspended at an await and safe to destroy from outside
    bool stopRequested = false;  // Stop() while running: honoured at the next await
    std::coroutine_handle<> frame;
    std::coroutine_handle<> continuation;  // the routine awaiting this one
};
void Retain(TaskState* s);
void Release(TaskState* s);
// Thrown into an awaiting routine whose awaited task ended without completing, when that
// is known before it suspends. Ends the routine silently.
struct TaskAborted {};
}  // namespace detail

class Task {
public:
    struct promise_type;

    Task() = default;
    Task(const Task& o) : state(o.state) { if (state) detail::Retain(state); }
    Task(Task&& o) noexcept : state(o.state) { o.state = nullptr; }
    Task& operator=(Task o) noexcept {
        std::swap(state, o.state);
        return *this;
    }
    ~Task() { if (state) detail::Release(state); }

    // False for a default-made Task.
    bool IsValid() const { return state != nullptr; }
    TaskStatus Status() const { return state ? state->status : TaskStatus::Completed; }
    bool IsRunning() const { return Status() == TaskStatus::Running; }
    bool IsDone() const { return !IsRunning(); }
    bool IsCompleted() const { return Status() == TaskStatus::Completed; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }

    // Ends the routine without resuming it: at once when it is waiting, at its next wait
    // when called from inside it. Silent; a routine awaiting it ends too.
    void Stop();
    // Documents a fire-and-forget call; the routine runs on either way.
    void Forget() const {}

    struct Awaiter;
    Awaiter operator co_await() const noexcept;

    bool operator==(const Task& o) const { return state == o.state; }

private:
    explicit Task(detail::TaskState* s) : state(s) { detail::Retain(state); }
    detail::TaskState* state = nullptr;
};

struct Task::promise_type {
    detail::TaskState* state;
    bool returned = false;

    promise_type();
    ~promise_type();
    promise_type(const promise_type&) = delete;

    Task get_return_object() {
        state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
        return Task(state);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept { returned = true; }
    void unhandled_exception() noexcept;
};

using TaskHandle = std::coroutine_handle<Task::promise_type>;

namespace detail {
// Called by awaiters about to park h: destroys the routine instead when a Stop() came in
// while it ran. Returns true when h is gone.
bool StopIfRequested(TaskHandle h);
}  // namespace detail

struct Task::Awaiter {
    explicit Awaiter(detail::TaskState* c) : child(c) { if (child) detail::Retain(child); }
    Awaiter(const Awaiter&) = delete;
    ~Awaiter();

    bool await_ready() const noexcept { return !child || child->status != TaskStatus::Running; }
    void await_suspend(TaskHandle h);
    void await_resume();

    detail::TaskState* child;
    detail::TaskState* self = nullptr;  // set while parked
};

inline Task::Awaiter Task::operator co_await() const noexcept { return Awaiter(state); }

}  // namespace engine
