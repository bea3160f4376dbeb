#pragma once
// The waits a Task can await. Each takes an optional token: once it fires, the wait ends at
// its next check without resuming the routine.
//
//   co_await Wait::DelayMs(250, ct);               // 250 ms of scaled game time
//   co_await Wait::DelayRealtime(2.f);             // 2 s whatever the time scale
//   co_await Wait::Until([&] { return ready; });   // polled once a frame
//
// Scaled delays add each checked frame's scaled frame time (milliseconds) and end when the
// sum reaches the target, so they stop while the time scale is 0. A negative delay or frame
// count is an error: the routine ends and the error is logged like an exception.
#include <functional>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {

class TaskScheduler;

class WaitAwaiter {
public:
    enum class Kind : uint8_t { ScaledMs, UnscaledMs, Realtime, Frames, Until, While };

    WaitAwaiter(Kind kind, double amount, CancellationToken token, std::function<bool()> cond = {})
        : kind(kind), amount(amount), token(std::move(token)), cond(std::move(cond)) {}
    // Movable until awaited (a parked wait is pinned in its routine's frame).
    WaitAwaiter(WaitAwaiter&& o) noexcept
        : kind(o.kind), amount(o.amount), token(std::move(o.token)), cond(std::move(o.cond)) {}
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter();

    bool await_ready() noexcept;
    void await_suspend(TaskHandle h);
    void await_resume();

private:
    friend class TaskScheduler;
    Kind kind;
    bool bad = false;
    int32_t index = -1;  // entry in the scheduler while parked
    double amount;
    CancellationToken token;
    std::function<bool()> cond;
    TaskScheduler* scheduler = nullptr;
    detail::TaskState* state = nullptr;
    std::coroutine_handle<> handle;
};

struct Wait {
    // Scaled game time.
    static WaitAwaiter Delay(float seconds, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::ScaledMs, double(seconds) * 1000.0, std::move(ct)};
    }
    static WaitAwaiter DelayMs(int ms, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::ScaledMs, double(ms), std::move(ct)};
    }
    // Unscaled frame time, summed per check like a scaled delay.
    static WaitAwaiter DelayUnscaled(float seconds, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::UnscaledMs, double(seconds) * 1000.0, std::move(ct)};
    }
    static WaitAwaiter DelayUnscaledMs(int ms, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::UnscaledMs, double(ms), std::move(ct)};
    }
    // Real time since start-up, read at each check.
    static WaitAwaiter DelayRealtime(float seconds, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::Realtime, double(seconds), std::move(ct)};
    }
    static WaitAwaiter NextFrame(CancellationToken ct = {}) { return Frames(1, std::move(ct)); }
    // Ends at the `frames`-th check (0 counts as 1: never in the starting frame).
    static WaitAwaiter Frames(int frames, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::Frames, double(frames), std::move(ct)};
    }
    // Polled once a frame from the next frame on; a throwing condition ends the routine.
    static WaitAwaiter Until(std::function<bool()> cond, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::Until, 0, std::move(ct), std::move(cond)};
    }
    static WaitAwaiter While(std::function<bool()> cond, CancellationToken ct = {}) {
        return {WaitAwaiter::Kind::While, 0, std::move(ct), std::move(cond)};
    }

    // Seconds to whole milliseconds: the product taken in single precision, rounded to the
    // nearest with ties to even (0.0125 s -> 12 ms, 0.0135 s -> 14 ms).
    static int SecondsToMs(float seconds);
};

}  // namespace engine
