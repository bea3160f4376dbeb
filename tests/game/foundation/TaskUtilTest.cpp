/*
 * Tests the timers that game code ties to an owner component: a one-shot delay, a repeating while
 * loop and a counted for loop. Each call returns a handle that can be killed and asked whether it
 * is killed. Time follows the game's time scale, and by default a timer ends when its owner's
 * object is switched off, unless it was made to end on destruction alone. The tests count runs
 * while stepping frames, and the later ones check that an ended delay lets go of its action and
 * leaves no pending wait.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/TaskScheduler.h"
#include "game/foundation/TaskUtil.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {
struct Owner : Behaviour {};

struct TaskUtilTest : testing_support::WorldTest {
    Owner* owner = nullptr;
    void SetUp() override { owner = world.CreateObject("owner")->AddComponent<Owner>(); }
};
}  // namespace

TEST_F(TaskUtilTest, DelayFollowsScaledTimeAndNeverRunsInsideTheCall) {
    // Times are in real seconds, delays in game seconds. In the first case 1.5 game seconds at
    // half speed take 3 real ones, so the action has not run at 2.9 and has run at 3.05.
    struct Case {
        float delay, scale, runAfter, notBefore;
    } cases[] = {{1.5f, 0.5f, 3.05f, 2.9f}, {1.0f, 1.0f, 1.05f, 0.95f}};
    for (const auto& c : cases) {
        world.GetTime().timeScale = c.scale;
        bool ran = false;
        TaskUtil::TaskDelay(owner, c.delay, [&] { ran = true; });
        Seconds(c.notBefore, 0.01f);
        EXPECT_FALSE(ran) << c.delay;
        Seconds(c.runAfter - c.notBefore, 0.01f);
        EXPECT_TRUE(ran) << c.delay;
    }
}

TEST_F(TaskUtilTest, ZeroDelayRunsNextFrameAndTimeScaleZeroHolds) {
    bool ran = false;
    auto t = TaskUtil::TaskDelay(owner, 0.f, [&] { ran = true; });
    // Even a delay of zero waits for the next frame, so the caller can finish its own work first.
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(t->IsKill());

    world.GetTime().timeScale = 0.f;
    bool held = false;
    TaskUtil::TaskDelay(owner, 0.1f, [&] { held = true; });
    Frames(100);
    EXPECT_FALSE(held);
    world.GetTime().timeScale = 1.f;
    Seconds(0.2f);
    EXPECT_TRUE(held);
}

TEST_F(TaskUtilTest, WhileStartDelayAndConditionRules) {
    int runs = 0;
    TaskUtil::TaskWhile(owner, 0.f, 0.f, [&] { ++runs; });
    EXPECT_EQ(runs, 1);  // first pass inside the call
    Frames(3);
    // One pass inside the call and one on each of three frames make four.
    EXPECT_EQ(runs, 4);  // interval 0: once per frame

    int delayed = 0;
    // The second number is the start delay. With it set, the first pass no longer happens inside
    // the call.
    TaskUtil::TaskWhile(owner, 0.f, 0.1f, [&] { ++delayed; });
    EXPECT_EQ(delayed, 0);

    int never = 0;
    // The condition is asked before the first pass, so the action does not run and the handle
    // comes back already ended.
    auto t = TaskUtil::TaskWhile(owner, 0.f, 0.f, [&] { ++never; }, [] { return false; });
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(t->IsKill());
}

TEST_F(TaskUtilTest, KillFromInsideTheActionStopsBeforeThePauseAndTwiceIsHarmless) {
    int runs = 0;
    std::shared_ptr<TaskUtil::WhileTaskMethod> t;
    // The start delay matters here: the action uses t, which is assigned only after TaskWhile
    // returns. A first pass inside the call would find it empty.
    t = TaskUtil::TaskWhile(owner, 0.1f, 0.1f, [&] {
        ++runs;
        t->Kill();
        t->Kill();
    });
    Seconds(1.f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskUtilTest, ForRunsItsValuesAndEndsOneIntervalAfterTheLast) {
    std::vector<std::pair<int, float>> seen;
    // The end value 3 is left out, so the values 0, 1 and 2 run at 0, 1 and 2 seconds. One more
    // interval follows the last, which is why the handle is still alive at 2.5 and ended at 3.1.
    auto t = TaskUtil::TaskFor(owner, 1.f, 0, 3, 1, [&](int i) { seen.push_back({i, Time::GetTime()}); });
    Seconds(2.5f, 0.01f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, 0);
    EXPECT_NEAR(seen[1].second, 1.f, 0.02f);
    EXPECT_NEAR(seen[2].second, 2.f, 0.02f);
    EXPECT_FALSE(t->IsKill());
    Seconds(0.6f, 0.01f);
    EXPECT_TRUE(t->IsKill());

    int none = 0;
    auto empty = TaskUtil::TaskFor(owner, 1.f, 5, 5, 1, [&](int) { ++none; });
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(empty->IsKill());
}

TEST_F(TaskUtilTest, DeactivationEndsTimersForGoodUnlessOnlyDestroy) {
    int plain = 0, survivor = 0;
    TaskUtil::TaskWhile(owner, 0.f, 0.f, [&] { ++plain; });
    // The last argument lets this timer outlast deactivation. It runs once in the call, twice
    // while the owner is off and twice after, five in all, while the plain one stops at its first
    // run and does not resume.
    TaskUtil::TaskWhile(owner, 0.f, 0.f, [&] { ++survivor; }, nullptr, true);
    owner->GetSceneObject()->SetActive(false);
    Frames(2);
    owner->GetSceneObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(survivor, 5);
    world.Destroy(owner->GetSceneObject());
    Frames(3);
    EXPECT_EQ(survivor, 5);  // a destroy queued for the frame end stops it at once
}

TEST_F(TaskUtilTest, DisablingTheOwnerComponentAloneDoesNotEndTheTimer) {
    int runs = 0;
    TaskUtil::TaskWhile(owner, 0.f, 0.f, [&] { ++runs; });
    // Switches off the component but leaves its object active, and the timer depends on the
    // object. One run in the call and two frames give three.
    owner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(runs, 3);
}

TEST_F(TaskUtilTest, ATimerMadeWhileTheOwnerIsInactiveRunsUntilTheNextDeactivation) {
    owner->GetSceneObject()->SetActive(false);
    int runs = 0;
    TaskUtil::TaskWhile(owner, 0.f, 0.f, [&] { ++runs; });
    Frames(2);
    EXPECT_EQ(runs, 3);
    // The timer ends on the change from on to off, not on the state of being off, so the owner
    // must be switched on once before switching it off can stop it.
    owner->GetSceneObject()->SetActive(true);
    owner->GetSceneObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(runs, 3);
}

TEST_F(TaskUtilTest, AThrowingActionEndsOnlyItsTimerAndReachesNobody) {
    LogCapture log;
    int other = 0;
    std::shared_ptr<TaskUtil::WhileTaskMethod> bad;
    EXPECT_NO_THROW(bad = TaskUtil::TaskWhile(owner, 0.f, 0.f, [] { throw std::runtime_error("timer action failed"); }));
    TaskUtil::TaskWhile(owner, 0.f, 0.f, [&] { ++other; });
    Frames(2);
    // A timer ended by an exception does not count as killed, so IsKill cannot be used to tell
    // whether it is still running.
    EXPECT_FALSE(bad->IsKill());
    EXPECT_EQ(other, 3);
    EXPECT_GE(log.Count(LogLevel::Exception, "timer action failed"), 1);
}

TEST_F(TaskUtilTest, WaitMillisecondsRoundHalfToEven) {
    // The value lies halfway between 12 and 13 and goes to the even 12, while 13.5 in the next
    // line goes up to the even 14.
    EXPECT_EQ(TaskUtil::WaitMs(0.0125f), 12);
    EXPECT_EQ(TaskUtil::WaitMs(0.0135f), 14);
    EXPECT_EQ(TaskUtil::WaitMs(1.5f), 1500);
}

TEST_F(TaskUtilTest, FieldHoldingTheTimerIsUnsetDuringTheFirstPass) {
    std::shared_ptr<TaskUtil::WhileTaskMethod> field;
    bool sawEmpty = false;
    // With no start delay the first pass runs before the assignment, so an action must not rely on
    // the field that will hold its handle.
    field = TaskUtil::TaskWhile(owner, 1.f, 0.f, [&] { sawEmpty = field == nullptr; });
    EXPECT_TRUE(sawEmpty);
}

// Each way a one-shot delay ends: the action runs only when the delay is over, the handle
// reads killed only then, and what the action holds is let go in every case.
TEST_F(TaskUtilTest, ADelayRunsItsActionOnlyWhenDueAndLetsGoOfItEveryWay) {
    // One way for a delay to end: meanwhile acts two frames after the start, and the last two
    // fields say whether the action ran and whether the handle reads killed. A delay cut off by
    // its owner gives false for both.
    struct Case {
        const char* name;
        bool onlyDestroy;
        std::function<void(TaskUtilTest&, TaskUtil::DelayTaskMethod&)> meanwhile;
        bool runs;
        bool killed;
    };
    const Case cases[] = {
        {"due", false, [](TaskUtilTest&, TaskUtil::DelayTaskMethod&) {}, true, true},
        {"killed first", false, [](TaskUtilTest&, TaskUtil::DelayTaskMethod& m) { m.Kill(); }, false, true},
        {"owner switched off", false,
         [](TaskUtilTest& t, TaskUtil::DelayTaskMethod&) { t.owner->GetSceneObject()->SetActive(false); }, false, false},
        {"owner switched off, only destruction ends it", true,
         [](TaskUtilTest& t, TaskUtil::DelayTaskMethod&) { t.owner->GetSceneObject()->SetActive(false); }, true, true},
        {"owner destroyed", true,
         [](TaskUtilTest& t, TaskUtil::DelayTaskMethod&) { t.owner->GetWorld().Destroy(t.owner->GetSceneObject()); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new owner for each case, because some cases switch it off or destroy it.
        owner = world.CreateObject("owner")->AddComponent<Owner>();
        auto held = std::make_shared<int>(0);
        int runs = 0;
        auto m = TaskUtil::TaskDelay(owner, 0.1f, [&runs, held] { ++runs; }, c.onlyDestroy);
        // One reference is the local one and the other sits in the action. Falling back to one
        // after the wait shows that the action was released, even where it did not run.
        EXPECT_EQ(held.use_count(), 2);
        Frames(2);
        c.meanwhile(*this, *m);
        Seconds(0.5f);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        EXPECT_EQ(m->IsKill(), c.killed);
        EXPECT_EQ(held.use_count(), 1);
        EXPECT_EQ(world.GetSystem<TaskScheduler>().PendingWaits(), 0u);
    }
}

TEST_F(TaskUtilTest, ADelayMadeInItsOwnActionStartsAnew) {
    std::vector<int64_t> firedAt;
    std::function<void()> again = [&] {
        firedAt.push_back(world.GetTime().frameCount);
        // A zero delay started from inside an action waits for the next frame like any other, so
        // the three runs fall on frames 1, 2 and 3 and not all on the first.
        if (firedAt.size() < 3) TaskUtil::TaskDelay(owner, 0.f, again);
    };
    TaskUtil::TaskDelay(owner, 0.f, again);
    Frames(5);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{1, 2, 3}));
}
