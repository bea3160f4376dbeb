#include "engine/tasks/Task.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
void Retain(TaskState* s) { ++s->refs; }
void Release(TaskState* s) {
    if (--s->refs == 0) delete s;
}

bool StopIfRequested(TaskHandle h) {
    if (!h.promise().state->stopRequested) return false;
    h.destroy();
    return true;
}
}  // namespace detail

Task::promise_type::promise_type() : state(new detail::TaskState) { state->refs = 1; }

// Runs whenever the frame goes away: after completing (the final awaiter has already handed
// the continuation on) or cut short (cancelled, stopped, faulted). A routine cut short takes
// the routine awaiting it down with it, without resuming it.
Task::promise_type::~promise_type() {
    detail::TaskState* s = state;
    s->frame = {};
    s->parked = false;
    if (s->status == TaskStatus::Running) s->status = returned ? TaskStatus::Completed : TaskStatus::Canceled;
    std::coroutine_handle<> cont = s->continuation;
    s->continuation = {};
    detail::Release(s);
    if (cont) cont.destroy();
}

void Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    std::coroutine_handle<> cont;
    if (p.returned) {
        p.state->status = TaskStatus::Completed;
        cont = p.state->continuation;
        p.state->continuation = {};
    }
    // The frame is not touched after this; a faulted routine's awaiter ends in the
    // destructor, a completed one's is resumed here.
    h.destroy();
    if (cont) cont.resume();
}

void Task::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const detail::TaskAborted&) {
        state->status = TaskStatus::Canceled;
    } catch (const std::exception& e) {
        state->status = TaskStatus::Faulted;
        Log::Exception("Task", e);
    } catch (...) {
        state->status = TaskStatus::Faulted;
        Log::Exception("Task");
    }
}

void Task::Stop() {
    if (!state || state->status != TaskStatus::Running || !state->frame) return;
    if (state->parked)
        state->frame.destroy();
    else
        state->stopRequested = true;
}

Task::Awaiter::~Awaiter() {
    // Our routine was destroyed while waiting: the awaited one runs on, with no one to resume.
    if (self && child && child->continuation) child->continuation = {};
    if (child) detail::Release(child);
}

void Task::Awaiter::await_suspend(TaskHandle h) {
    if (detail::StopIfRequested(h)) return;
    self = h.promise().state;
    self->parked = true;
    child->continuation = h;
}

void Task::Awaiter::await_resume() {
    if (self) {
        self->parked = false;
        self = nullptr;
    }
    if (child && child->status != TaskStatus::Completed) throw detail::TaskAborted{};
}

}  // namespace engine
