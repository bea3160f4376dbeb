/*
 * Pins down the timing and the endings of routines. A routine runs inside the call up to its first
 * wait, then the world's frame steps resume it, and it ends as completed, faulted or cancelled.
 * Most tests start one, step a known number of frames and compare the frame in which it resumed.
 * Sentinel objects inside the routines show when their frames are destroyed, and captured logs
 * show which exceptions were reported.
 */
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class TaskTest : public testing_support::WorldTest {
protected:
    int64_t FrameNow() { return world.GetTime().frameCount; }
};

// Sets a flag when its routine's frame is destroyed, whichever way it ends.
struct Sentinel {
    explicit Sentinel(bool& f) : flag(f) {}
    ~Sentinel() { flag = true; }
    bool& flag;
};

// Awaits the given wait once. endedAt is written only when the wait ends normally, so a value
// still at -1 means the routine is waiting or was cut short; frameGone is set in either kind of
// ending.
Task Mark(WaitAwaiter wait, int64_t& endedAt, bool& frameGone) {
    Sentinel s(frameGone);
    co_await std::move(wait);
    endedAt = World::Current().GetTime().frameCount;
}

}  // namespace

TEST_F(TaskTest, RunsSynchronouslyUpToTheFirstWait) {
    std::vector<int> steps;
    auto routine = [&]() -> Task {
        steps.push_back(1);
        co_await Wait::NextFrame();
        steps.push_back(2);
    };
    Task t = routine();
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_TRUE(t.IsRunning());
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, ZeroDelayNeverEndsInTheStartingFrameOrCall) {
    int64_t endedAt = -1;
    bool gone = false;
    // Moving to frame 3 first separates the starting frame from the ending one: the wait begins in
    // frame 3 and must end in frame 4.
    Frames(3);
    Mark(Wait::DelayMs(0), endedAt, gone);
    EXPECT_EQ(endedAt, -1);
    Frames(1);
    EXPECT_EQ(endedAt, 4);
}

// A wait begun during the update phase (by a routine resumed there) is not checked in the
// same pass: a loop of zero waits runs once per frame.
TEST_F(TaskTest, ZeroDelayLoopRunsOncePerFrame) {
    int passes = 0;
    auto loop = [&]() -> Task {
        for (;;) {
            ++passes;
            co_await Wait::DelayMs(0);
        }
    };
    loop();
    EXPECT_EQ(passes, 1);
    Frames(5);
    // One pass runs inside the call and one in each of the five frames, 1 + 5 = 6.
    EXPECT_EQ(passes, 6);
}

struct Updater : Behaviour {
    std::function<void()> onUpdate;
    // Calling an empty std::function throws, so an updater without a hook does nothing.
    void Update() override { if (onUpdate) onUpdate(); }
};

TEST_F(TaskTest, WaitStartedInAnUpdateEndsNextFrame) {
    int64_t endedAt = -1;
    bool gone = false;
    auto* u = world.CreateObject("u")->AddComponent<Updater>();
    bool started = false;
    u->onUpdate = [&] {
        // Update runs every frame; without this latch the second frame would begin another wait.
        if (started) return;
        started = true;
        Mark(Wait::NextFrame(), endedAt, gone);
    };
    Frames(1);
    EXPECT_EQ(endedAt, -1);
    Frames(1);
    EXPECT_EQ(endedAt, 2);
}

// The wait is a factory, so the awaiter is made after the case's own World exists and its time
// scale is set.
struct TimedCase {
    const char* name;
    float timeScale;
    std::function<WaitAwaiter()> wait;
    int expectedFrames;  // at 50 frames a second; -1 = never (within 400 frames)
};

TEST_F(TaskTest, TimedWaitsFollowTheirClock) {
    // A frame lasts 0.02 s. At scale 0.5 it adds 10 ms of scaled time, so 1000 ms take 100 frames
    // and 1.5 s take 150, while unscaled waits still count 20 ms a frame and need 5 frames for 100
    // ms. Zero frames still costs one frame.
    const TimedCase cases[] = {
        {"scaled 1000 ms at 1", 1.f, [] { return Wait::DelayMs(1000); }, 50},
        {"scaled 1000 ms at 0.5", 0.5f, [] { return Wait::DelayMs(1000); }, 100},
        {"scaled 1.5 s at 0.5", 0.5f, [] { return Wait::Delay(1.5f); }, 150},
        {"scaled at 0", 0.f, [] { return Wait::DelayMs(20); }, -1},
        {"unscaled at 0.5", 0.5f, [] { return Wait::DelayUnscaled(1.f); }, 50},
        {"unscaled at 0", 0.f, [] { return Wait::DelayUnscaledMs(100); }, 5},
        {"realtime at 0", 0.f, [] { return Wait::DelayRealtime(1.f); }, 50},
        {"three frames at 0", 0.f, [] { return Wait::Frames(3); }, 3},
        {"zero frames", 1.f, [] { return Wait::Frames(0); }, 1},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world starts its frame count at zero, so endedAt is directly the number of frames
        // waited. Mark reads the frame from World::Current(), which has to be this world here.
        World w;
        w.GetTime().timeScale = c.timeScale;
        int64_t endedAt = -1;
        bool gone = false;
        Mark(c.wait(), endedAt, gone);
        // The cap ends the loop for the case that never finishes.
        for (int i = 0; i < 400 && endedAt < 0; ++i) w.Step(0.02f);
        EXPECT_EQ(endedAt, c.expectedFrames);
    }
}

TEST_F(TaskTest, RaisingTheTimeScaleFromZeroLetsADelayEnd) {
    Time::SetTimeScale(0);
    int64_t endedAt = -1;
    bool gone = false;
    Mark(Wait::DelayMs(100), endedAt, gone);
    // These frames add no scaled time, so the whole 100 ms remain: 5 more frames of 20 ms end the
    // wait in frame 105.
    Frames(100);
    EXPECT_EQ(endedAt, -1);
    Time::SetTimeScale(1);
    world.StepFrames(5, 0.02f);
    EXPECT_EQ(endedAt, 105);
}

TEST_F(TaskTest, ConditionIsPolledOncePerFrameFromTheNextFrame) {
    int polls = 0;
    bool ready = true;
    int64_t endedAt = -1;
    bool gone = false;
    Mark(Wait::Until([&] { ++polls; return ready; }), endedAt, gone);
    EXPECT_EQ(polls, 0);  // never inside the call, even when already true
    Frames(1);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(endedAt, 1);

    polls = 0;
    int count = 0;
    // This wait begins in frame 1 and is polled in frames 2 to 5. count goes 1, 2, 3, 4 and the
    // fourth poll returns false, so the wait ends in frame 5 and the remaining frames add no
    // polls.
    Mark(Wait::While([&] { ++polls; return ++count < 4; }), endedAt, gone);
    Frames(10);
    EXPECT_EQ(polls, 4);
    EXPECT_EQ(endedAt, 5);
}

TEST_F(TaskTest, SecondsToMsRoundsTheFloatProductHalfToEven) {
    // The product must be taken in float: 0.0125f lies slightly above 0.0125, yet times 1000 it
    // rounds to exactly 12.5 and then to the even 12, where a double product would give 13.
    // Negative seconds convert too; refusing them is left to the wait.
    struct { float s; int ms; } cases[] = {
        {0.0125f, 12}, {0.0135f, 14}, {0.1f, 100}, {1.5f, 1500}, {0.0005f, 0}, {0.0015f, 2}, {0.f, 0}, {-0.25f, -250},
    };
    for (auto c : cases) EXPECT_EQ(Wait::SecondsToMs(c.s), c.ms) << c.s;
}

// ---- exceptions ----

TEST_F(TaskTest, ExceptionBeforeTheFirstWaitIsLoggedAndStaysInside) {
    LogCapture log;
    // The unreachable co_return is what makes this lambda a coroutine. Without it the throw would
    // leave the call as an ordinary exception.
    auto bad = []() -> Task {
        throw std::runtime_error("boom");
        co_return;
    };
    Task t;
    EXPECT_NO_THROW(t = bad());
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_EQ(log.Count(LogLevel::Exception, "boom"), 1);
}

TEST_F(TaskTest, ExceptionAfterAWaitEndsOnlyThatRoutine) {
    LogCapture log;
    int otherPasses = 0;
    bool after = false;
    auto bad = [&]() -> Task {
        co_await Wait::NextFrame();
        throw std::runtime_error("late boom");
        after = true;
    };
    auto other = [&]() -> Task {
        for (;;) {
            ++otherPasses;
            co_await Wait::NextFrame();
        }
    };
    Task t = bad();
    // This routine counts one pass in the call and one in each of three frames, 4 in all, which
    // shows that the other's exception in frame 1 did not disturb the pass over the waits.
    other();
    Frames(3);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_FALSE(after);
    EXPECT_EQ(otherPasses, 4);
    EXPECT_EQ(log.Count(LogLevel::Exception, "late boom"), 1);
}

TEST_F(TaskTest, BadWaitsAreLoggedAndEndTheRoutine) {
    const std::function<WaitAwaiter()> cases[] = {
        [] { return Wait::DelayMs(-1); },
        [] { return Wait::Delay(-0.5f); },
        [] { return Wait::DelayRealtime(-1.f); },
        [] { return Wait::Frames(-2); },
        [] { return Wait::Until(nullptr); },
    };
    for (const auto& make : cases) {
        LogCapture log;
        int64_t endedAt = -1;
        bool gone = false;
        // make() runs here as an argument, outside the routine, so an exception from it would
        // escape into the test. The error has to surface when Mark awaits the result.
        Task t = Mark(make(), endedAt, gone);
        Frames(2);
        EXPECT_TRUE(t.IsFaulted());
        EXPECT_TRUE(gone);
        EXPECT_EQ(endedAt, -1);
        EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    }
}

TEST_F(TaskTest, ThrowingConditionIsLoggedAndEndsTheRoutine) {
    LogCapture log;
    int64_t endedAt = -1;
    bool gone = false;
    // The condition is first polled from a frame step, not from the routine's own code, yet its
    // exception must still fault the routine that waits on it.
    Task t = Mark(Wait::Until([]() -> bool { throw std::runtime_error("bad condition"); }), endedAt, gone);
    Frames(2);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_TRUE(gone);
    EXPECT_EQ(endedAt, -1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "bad condition"), 1);
}

// ---- awaiting tasks, stopping ----

TEST_F(TaskTest, AwaitingARoutineResumesInTheFrameItEnds) {
    int64_t childEnd = -1, parentEnd = -1;
    auto child = [&]() -> Task {
        co_await Wait::Frames(2);
        childEnd = FrameNow();
    };
    auto parent = [&]() -> Task {
        co_await child();
        parentEnd = FrameNow();
    };
    Task p = parent();
    Frames(3);
    EXPECT_EQ(childEnd, 2);
    // The parent goes on in frame 2 together with its child; awaiting a routine costs no extra
    // frame.
    EXPECT_EQ(parentEnd, 2);
    EXPECT_TRUE(p.IsCompleted());
}

TEST_F(TaskTest, AwaitingAnEndedRoutineGoesOnAtOnce) {
    bool after = false;
    auto done = []() -> Task { co_return; };
    auto parent = [&]() -> Task {
        co_await done();
        after = true;
    };
    parent();
    // No frame is stepped, so the parent must have passed its await inside the call.
    EXPECT_TRUE(after);
}

// The awaiting routine is cancelled whether its child was cancelled or faulted. Its code after the
// await does not run, but its locals are destroyed.
TEST_F(TaskTest, RoutineAwaitingACutShortRoutineEndsWithoutResuming) {
    struct Case { const char* name; bool throws; };
    for (Case c : {Case{"cancelled", false}, Case{"faulted", true}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        CancellationSource src;
        bool parentGone = false, parentResumed = false;
        auto child = [&]() -> Task {
            co_await Wait::NextFrame(src.Token());
            if (c.throws) throw std::runtime_error("child");
        };
        auto parent = [&]() -> Task {
            Sentinel s(parentGone);
            co_await child();
            parentResumed = true;
        };
        Task p = parent();
        if (!c.throws) src.Cancel();
        Frames(2);
        EXPECT_FALSE(parentResumed);
        EXPECT_TRUE(parentGone);
        EXPECT_TRUE(p.IsCanceled());
        // Only the child's own exception is logged; the parent's ending adds no second entry.
        EXPECT_EQ(log.Errors(), c.throws ? 1 : 0);
    }
}

TEST_F(TaskTest, StopEndsAWaitingRoutineAtOnce) {
    int64_t endedAt = -1;
    bool gone = false;
    Task t = Mark(Wait::DelayMs(1000), endedAt, gone);
    EXPECT_EQ(world.GetSystem<TaskScheduler>().PendingWaits(), 1u);
    t.Stop();
    // Checked before any frame is stepped: Stop itself destroys the routine's frame and removes
    // its wait from the scheduler.
    EXPECT_TRUE(gone);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(world.GetSystem<TaskScheduler>().PendingWaits(), 0u);
    Frames(100);
    EXPECT_EQ(endedAt, -1);
}

TEST_F(TaskTest, StopFromInsideEndsAtTheNextWait) {
    Task self;
    int passes = 0;
    auto routine = [&]() -> Task {
        // self is assigned only when the call returns, so the routine must wait once before it can
        // stop itself through that handle.
        co_await Wait::NextFrame();
        ++passes;
        self.Stop();
        ++passes;  // still runs: the routine is inside its step
        co_await Wait::NextFrame();
        ++passes;
    };
    self = routine();
    Frames(3);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(self.IsCanceled());
}

TEST_F(TaskTest, DroppedRoutineKeepsRunningUntilDone) {
    auto counted = [](int& passes) -> Task {
        for (int i = 0; i < 3; ++i) {
            co_await Wait::NextFrame();
            ++passes;
        }
    };
    int passes = 0;
    // The returned Task is discarded, which must not cancel the routine. It needs three frames;
    // the two extra ones show that it stops there.
    counted(passes);
    Frames(5);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(world.GetSystem<TaskScheduler>().PendingWaits(), 0u);
}

// Uses no fixture, so the world under test is the local one and shuts down at the end of the inner
// block.
TEST(TaskShutdown, WorldShutdownDestroysWaitingRoutines) {
    // Declared outside the world's block because the sentinels write to the flags while the world
    // is being destroyed.
    bool gone = false, awaiterGone = false;
    int64_t endedAt = -1;
    {
        World w;
        // Covers a routine that waits on another routine and not on the scheduler directly; its
        // frame must be destroyed as well.
        auto parent = [&]() -> Task {
            Sentinel s(awaiterGone);
            bool inner = false;
            co_await Mark(Wait::DelayMs(10000), endedAt, inner);
        };
        Mark(Wait::DelayMs(10000), endedAt, gone);
        parent();
        w.StepFrames(2);
    }
    EXPECT_TRUE(gone);
    EXPECT_TRUE(awaiterGone);
    EXPECT_EQ(endedAt, -1);
}
