/*
 * Checks that a routine started on behalf of a component is bound to that component and its
 * object. The fixture builds a parent, a child and a ticking component on the child. Most tests
 * start its endless routine, stop or disturb it, step the world and compare the tick count with
 * the time that passed, while the returned Task tells whether the routine was cancelled.
 */
#include "engine/core/Log.h"
#include "engine/tasks/Coroutines.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class Ticker : public Behaviour {
public:
    int ticks = 0;
    // Never returns by itself, so it can only be cut short. The count rises after the wait, so it
    // equals the number of full intervals that have passed.
    Task Tick(float interval, bool realtime) {
        for (;;) {
            if (realtime)
                co_await Wait::DelayRealtime(interval);
            else
                co_await Wait::Delay(interval);
            ++ticks;
        }
    }
};

class CoroutinesTest : public testing_support::WorldTest {
protected:
    // The ticker sits on a child so that a test can also make it inactive through its parent.
    void SetUp() override {
        parent = world.CreateObject("parent");
        obj = world.CreateObject("ticker", parent->GetTransform());
        ticker = obj->AddComponent<Ticker>();
    }
    SceneObject* parent = nullptr;
    SceneObject* obj = nullptr;
    Ticker* ticker = nullptr;
};

}  // namespace

TEST_F(CoroutinesTest, OwnedRoutineEndsWithItsOwnersObject) {
    enum class End { DeactivateSelf, DeactivateParent, DestroyObject, DestroyBehaviour };
    for (End end : {End::DeactivateSelf, End::DeactivateParent, End::DestroyObject, End::DestroyBehaviour}) {
        SCOPED_TRACE(int(end));
        // The framework has already run SetUp once, so this builds a fresh set for the pass and
        // moves the pointers to it.
        SetUp();
        Task t = StartCoroutine(ticker, ticker->Tick(0.1f, false));
        Seconds(0.35f);
        const int before = ticker->ticks;
        EXPECT_EQ(before, 3);
        // Two of the endings destroy the ticker, so the checks below go through this Ref and not
        // the raw pointer.
        Ref<Ticker> keep(ticker);
        switch (end) {
            case End::DeactivateSelf: obj->SetActive(false); break;
            case End::DeactivateParent: parent->SetActive(false); break;
            case End::DestroyObject: world.Destroy(obj); break;
            case End::DestroyBehaviour: world.Destroy(ticker); break;
        }
        Seconds(1.f);
        EXPECT_TRUE(t.IsCanceled());
        if (keep) {
            EXPECT_EQ(keep->ticks, before);
            obj->SetActive(true);
            parent->SetActive(true);
            Seconds(1.f);
            EXPECT_EQ(keep->ticks, before);  // reactivation does not resume it
        }
        world.DestroyImmediate(parent);
    }
}

TEST_F(CoroutinesTest, DisablingOnlyTheBehaviourKeepsItRunning) {
    StartCoroutine(ticker, ticker->Tick(0.1f, false));
    ticker->SetEnabled(false);
    Seconds(1.f);
    EXPECT_EQ(ticker->ticks, 10);
}

TEST_F(CoroutinesTest, RealtimeWaitsIgnoreTheTimeScale) {
    Time::SetTimeScale(0.f);
    Task real = StartCoroutine(ticker, ticker->Tick(0.1f, true));
    Seconds(1.f);
    EXPECT_EQ(ticker->ticks, 10);
    // With the realtime routine gone, only the scaled one started next could still move the count
    // past 10.
    StopCoroutine(ticker, real);
    EXPECT_TRUE(real.IsCanceled());
    StartCoroutine(ticker, ticker->Tick(0.1f, false));
    Seconds(1.f);
    EXPECT_EQ(ticker->ticks, 10);  // scaled waits stand still at scale 0
}

TEST_F(CoroutinesTest, StopCoroutineAndStopAll) {
    auto* other = world.CreateObject("other")->AddComponent<Ticker>();
    Task a = StartCoroutine(ticker, ticker->Tick(0.1f, false));
    Task b = StartCoroutine(ticker, ticker->Tick(0.1f, false));
    Task c = StartCoroutine(other, other->Tick(0.1f, false));
    StopCoroutine(ticker, a);
    StopCoroutine(other, b);  // not other's: ignored
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(b.IsRunning());
    StopAllCoroutines(ticker);
    EXPECT_TRUE(b.IsCanceled());
    EXPECT_TRUE(c.IsRunning());
    Seconds(0.5f);
    EXPECT_EQ(ticker->ticks, 0);
    EXPECT_EQ(other->ticks, 5);
}

TEST_F(CoroutinesTest, InactiveOwnerRefusesTheRoutine) {
    LogCapture log;
    obj->SetActive(false);
    // Tick has already run to its first wait when StartCoroutine receives it, so refusing means
    // cancelling a routine that is waiting.
    Task t = StartCoroutine(ticker, ticker->Tick(0.1f, false));
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(log.Count(LogLevel::Warning, "StartCoroutine"), 1);
}

TEST_F(CoroutinesTest, FinishedRoutinesAreReleased) {
    auto once = []() -> Task { co_await Wait::NextFrame(); };
    StartCoroutine(ticker, once());
    EXPECT_EQ(world.GetSystem<TaskScheduler>().OwnedRoutines(), 1u);
    Frames(3);
    EXPECT_EQ(world.GetSystem<TaskScheduler>().OwnedRoutines(), 0u);
}
