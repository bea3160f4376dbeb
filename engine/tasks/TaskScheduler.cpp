/*
 * Keeps parked routines and scheduled calls in one array of entries and works out, once per
 * OnUpdate, which of them are due. A co_await on a WaitAwaiter passes through await_ready and
 * await_suspend to Add; a due entry is detached, then its routine resumed or its call fired, while
 * a cancelled token destroys or drops it instead. Emptied entries stay in place as tombstones
 * until Compact runs after the pass, so the indices held by awaiters stay valid while outside code
 * runs. Behaviour-owned routines sit in a second list, polled before the waits.
 */
#include "engine/tasks/TaskScheduler.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tasks/Wait.h"

namespace engine {

// ---- waits ----

WaitAwaiter::~WaitAwaiter() {
    // Detach sets index to -1, so this acts when the frame dies with its wait still listed.
    if (index >= 0 && scheduler) scheduler->Remove(index);
}

bool WaitAwaiter::await_ready() noexcept {
    // A bad wait is "ready" so that await_resume can throw it into the routine, which logs
    // it the way it logs any exception.
    bool timed = kind != Kind::Until && kind != Kind::While;
    // The form !(amount >= 0) also catches NaN, which amount < 0 would let through.
    if ((timed && !(amount >= 0)) || (!timed && !cond) || !World::HasCurrent()) bad = true;
    return bad;
}

void WaitAwaiter::await_suspend(TaskHandle h) {
    // This awaiter lives in the routine's frame, so once the frame is gone no member may be
    // touched.
    if (detail::StopIfRequested(h)) return;
    state = h.promise().state;
    state->parked = true;
    scheduler = &World::Current().GetSystem<TaskScheduler>();
    scheduler->Add(this, h);
}

void WaitAwaiter::await_resume() {
    // state is null for a bad wait, which never reached await_suspend.
    if (state) state->parked = false;
    if (!bad) return;
    if (!World::HasCurrent()) throw std::logic_error("wait started with no world");
    if (kind == Kind::Until || kind == Kind::While) throw std::invalid_argument("wait on an empty condition");
    if (kind == Kind::Frames) throw std::invalid_argument(fmt::format("negative frame count: {}", amount));
    throw std::invalid_argument(fmt::format("negative delay: {} {}", amount, kind == Kind::Realtime ? "s" : "ms"));
}

int Wait::SecondsToMs(float seconds) {
    float product = seconds * 1000.f;
    return static_cast<int>(std::nearbyintf(product));
}

// ---- scheduler ----

TaskScheduler::~TaskScheduler() { DestroyAll(); }

void TaskScheduler::OnWorldShutdown() { DestroyAll(); }

void TaskScheduler::Add(WaitAwaiter* w, std::coroutine_handle<> h) {
    Entry e;
    e.waiter = w;
    e.call = nullptr;
    e.elapsed = 0;
    e.startFrame = static_cast<uint32_t>(world.GetTime().frameCount);
    w->handle = h;
    e.kind = static_cast<uint8_t>(w->kind);
    e.token = w->token;
    switch (w->kind) {
        case WaitAwaiter::Kind::Realtime:
            // A point on the clock, not a span: this kind leaves elapsed unused.
            e.target = world.GetTime().realtimeSinceStartup + w->amount;
            break;
        case WaitAwaiter::Kind::Frames:
            e.target = std::max(1.0, w->amount);
            break;
        default:
            e.target = w->amount;
    }
    w->index = static_cast<int32_t>(entries.size());
    entries.push_back(e);
}

void TaskScheduler::Schedule(ScheduledCall* call, int ms, CancellationToken token) {
    Entry e;
    e.waiter = nullptr;
    e.call = call;
    e.elapsed = 0;
    e.target = ms;
    e.startFrame = static_cast<uint32_t>(world.GetTime().frameCount);
    e.kind = static_cast<uint8_t>(WaitAwaiter::Kind::ScaledMs);
    e.token = std::move(token);
    entries.push_back(std::move(e));
}

void TaskScheduler::Remove(int32_t index) {
    // The slot is blanked, not erased: erasing would shift the indices other awaiters hold.
    entries[index].waiter = nullptr;
    entries[index].token = {};
    ++tombstones;
}

void TaskScheduler::Detach(size_t i) {
    // With -1 the awaiter's destructor skips Remove, which would count this slot in tombstones
    // twice.
    if (entries[i].waiter) entries[i].waiter->index = -1;
    entries[i].waiter = nullptr;
    entries[i].call = nullptr;
    entries[i].token = {};
    ++tombstones;
}

void TaskScheduler::Cut(size_t i) {
    if (ScheduledCall* c = entries[i].call) {
        Detach(i);
        c->Drop();
        return;
    }
    // Read the handle before Detach clears waiter, and detach before destroy(), whose destructors
    // may add entries and move the array.
    std::coroutine_handle<> h = entries[i].waiter->handle;
    Detach(i);
    h.destroy();
}

// Slides live entries down in order and tells each moved awaiter its new index: with slots live,
// dead, live, the third moves to slot 1 and the array shrinks to 2. Refused during a pass, which
// walks by index.
void TaskScheduler::Compact() {
    if (tombstones == 0 || inPass) return;
    size_t j = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].waiter && !entries[i].call) continue;
        if (i != j) {
            entries[j] = std::move(entries[i]);
            if (entries[j].waiter) entries[j].waiter->index = static_cast<int32_t>(j);
        }
        ++j;
    }
    entries.resize(j);
    tombstones = 0;
}

void TaskScheduler::OnUpdate() {
    PollOwned();

    const TimeState& t = world.GetTime();
    const uint32_t frame = static_cast<uint32_t>(t.frameCount);
    const double scaledMs = double(t.deltaTime) * 1000.0;
    const double unscaledMs = double(t.unscaledDeltaTime) * 1000.0;
    const double now = t.realtimeSinceStartup;
    using K = WaitAwaiter::Kind;
    // Frame times are floats (0.02f is a hair under 20 ms); a sum that falls short of the
    // target by less than a microsecond has reached it.
    constexpr double kSlackMs = 1e-3;
    const double nowSlack = now + kSlackMs / 1000.0;

    inPass = true;
    // Waits added during the pass start this frame and are skipped; walk up to the end
    // recorded now, by index, since resumed routines may add entries.
    const size_t end = entries.size();
    for (size_t i = 0; i < end; ++i) {
        // Token states live apart from the entries; fetch a few ahead.
        if (i + 8 < end) {
            if (const void* p = entries[i + 8].token.StatePointer()) __builtin_prefetch(p);
        }
        Entry& e = entries[i];
        // Also skips waits begun earlier in this same frame, before the pass.
        if ((!e.waiter && !e.call) || e.startFrame == frame) continue;
        // Tested before any time is added, so a wait that is both cancelled and due this frame is
        // cancelled.
        if (e.token.CanBeCancelled() && e.token.IsCancellationRequested()) {
            Cut(i);
            continue;
        }
        bool done = false;
        switch (static_cast<K>(e.kind)) {
            // At 0.02f a frame, a 500 ms delay sums to about 499.99999 after 25 checks; the slack
            // ends it there instead of one frame later.
            case K::ScaledMs: done = (e.elapsed += scaledMs) + kSlackMs >= e.target; break;
            case K::UnscaledMs: done = (e.elapsed += unscaledMs) + kSlackMs >= e.target; break;
            case K::Realtime: done = nowSlack >= e.target; break;
            case K::Frames: done = (e.elapsed += 1) >= e.target; break;
            case K::Until:
            case K::While: {
                WaitAwaiter* w = e.waiter;
                bool failed = false;
                try {
                    // Until ends on true, While on false.
                    done = w->cond() == (w->kind == K::Until);
                } catch (const std::exception& ex) {
                    Log::Exception("Task condition", ex);
                    failed = true;
                } catch (...) {
                    Log::Exception("Task condition");
                    failed = true;
                }
                // The condition may have added waits (moving the entries) or even ended
                // its own routine; look the entry up again.
                if (entries[i].waiter != w) continue;
                if (failed) {
                    // Set before destroy(), because w lies inside the frame being freed.
                    w->state->status = TaskStatus::Faulted;
                    std::coroutine_handle<> h = entries[i].waiter->handle;
                    Detach(i);
                    h.destroy();
                    continue;
                }
                break;
            }
        }
        if (done && entries[i].call) {
            ScheduledCall* c = entries[i].call;
            // Emptied first, so the slot is already free whatever Fire does to the scheduler.
            Detach(i);
            c->Fire();
        } else if (done) {
            std::coroutine_handle<> h = entries[i].waiter->handle;
            // Must precede resume(): the routine may finish and free its awaiter, or park again in
            // a new entry.
            Detach(i);
            h.resume();
        }
    }
    // Cleared before Compact, which returns at once while it is set.
    inPass = false;
    Compact();
}

void TaskScheduler::DestroyAll() {
    owned.clear();
    // Destroying one frame may end others (routines awaiting it) or park new waits from
    // destructors; repeat until nothing is left.
    bool any = true;
    while (any) {
        any = false;
        // size() is read afresh on each step because Cut can append entries.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].waiter && !entries[i].call) continue;
            Cut(i);
            any = true;
        }
    }
    entries.clear();
    tombstones = 0;
}

// ---- behaviour-owned routines ----

void TaskScheduler::Adopt(Behaviour* owner, const Task& routine) {
    // A routine that has already ended is accepted too; the next PollOwned drops it.
    owned.push_back(Owned{Ref<Behaviour>(owner), CancellationToken::OnDeactivated(owner), routine});
}

void TaskScheduler::StopOwned(Behaviour* owner, const Task* routine) {
    Ref<Behaviour> key(owner);
    // Stopping may end other routines or start new ones; walk a snapshot.
    std::vector<Task> victims;
    // The copied Tasks keep their states alive through Stop(). Entries stay in owned until
    // PollOwned finds them done.
    for (const Owned& o : owned)
        if (o.owner == key && (!routine || o.routine == *routine)) victims.push_back(o.routine);
    for (Task& t : victims) t.Stop();
}

void TaskScheduler::PollOwned() {
    if (owned.empty()) return;
    std::vector<Task> victims;
    for (size_t i = 0; i < owned.size();) {
        Owned& o = owned[i];
        if (o.routine.IsDone()) {
            // Fills the gap with the last element, so order is not kept; i stays put so that the
            // moved element is examined next. The test avoids moving an element onto itself.
            if (i + 1 != owned.size()) owned[i] = std::move(owned.back());
            owned.pop_back();
            continue;
        }
        if (!o.owner || o.token.IsCancellationRequested()) victims.push_back(o.routine);
        ++i;
    }
    // Stopped after the walk, since destructors run by Stop() could adopt routines and reallocate
    // owned.
    for (Task& t : victims) t.Stop();
}

}  // namespace engine
