/*
 * Checks the queue that carries actions to the main thread, where a frame drains them in order.
 * Each test enqueues actions, steps the world with Frames or Seconds, and then looks at what ran.
 * All of them go through the one dispatcher that Instance returns, so SetUp creates it and empties
 * it first. Actions capture test locals by reference, so they have to run, or be dropped with the
 * dispatcher, before the test body ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/tasks/Wait.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "tests/support/WorldFixture.h"

using Lumbrook::MainThreadDispatcher;
using namespace engine;

struct DispatcherTest : testing_support::WorldTest {
    void SetUp() override {
        MainThreadDispatcher::Instance();
        Frames(1);  // drains anything a previous test left
    }
};

TEST_F(DispatcherTest, DrainsInArrivalOrderAndRunsNestedEnqueuesInTheSameDrain) {
    std::vector<int> order;
    MainThreadDispatcher::Enqueue([&] {
        order.push_back(1);
        // Queued while action 1 runs, so it lands behind the waiting action 2. The drain goes on
        // until the queue is empty, which gives 1, 2, 3 within one frame.
        MainThreadDispatcher::Enqueue([&] { order.push_back(3); });
    });
    MainThreadDispatcher::Enqueue([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());  // nothing runs inside Enqueue
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DispatcherTest, AnExceptionEndsTheDrainAndTheRestRunsNextFrame) {
    LogCapture log;
    std::vector<int> order;
    MainThreadDispatcher::Enqueue([&] { order.push_back(1); });
    // The throwing action is consumed and logged once, not retried. It ends the first frame's
    // drain at {1}, and action 2 stays queued for the second frame.
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("bad action"); });
    MainThreadDispatcher::Enqueue([&] { order.push_back(2); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "bad action"), 1);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, EnqueuesFromOtherThreadsAllArriveOnTheMainThread) {
    std::atomic<int> ran{0};
    std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                MainThreadDispatcher::Enqueue([&] {
                    // The &= keeps a single false, so one action on a wrong thread fails the test
                    // whatever runs after it.
                    allOnMain &= std::this_thread::get_id() == mainId;
                    ++ran;
                });
        });
    // Joining before the frame puts all 4 * 250 = 1000 actions in the queue, so one drain has to
    // run every one.
    for (auto& t : threads) t.join();
    Frames(1);
    EXPECT_EQ(ran.load(), 1000);
    EXPECT_TRUE(allOnMain);
}

TEST_F(DispatcherTest, OneDispatcherSurvivesSceneLoadsAndASecondDestroysItself) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    EXPECT_EQ(d->GetSceneObject()->GetName(), "LumbrookMainThreadDispatcher");
    EXPECT_TRUE(world.IsDontDestroyOnLoad(d->GetSceneObject()));
    SceneObject* extra = world.CreateObject("extra");
    extra->AddComponent<MainThreadDispatcher>();
    // The second component marks its whole object for destruction as soon as it is added, and
    // Instance keeps returning the first.
    EXPECT_TRUE(extra->IsDestroying());
    EXPECT_EQ(MainThreadDispatcher::Instance(), d);
}

TEST_F(DispatcherTest, AnEnqueueFromAnotherThreadDuringADrainRunsInThatDrainOrTheNext) {
    std::atomic<int> ran{0};
    std::thread other;
    MainThreadDispatcher::Enqueue([&] {
        // The other thread waits for the lock this drain holds.
        other = std::thread([&] { MainThreadDispatcher::Enqueue([&] { ++ran; }); });
    });
    Frames(1);
    // The join has to come after the frame. Inside the action it would wait for a thread that is
    // itself waiting for the drain's lock.
    other.join();
    // Picks up an enqueue that got the lock only after the first drain ended. Either way the
    // action runs exactly once.
    Frames(1);
    EXPECT_EQ(ran.load(), 1);
}

namespace {
// The coroutine keeps a reference to steps across its wait, so the caller's variable must outlive
// both steps.
Task TwoSteps(int& steps) {
    ++steps;
    co_await Wait::Delay(0.5f);
    ++steps;
}
}  // namespace

TEST_F(DispatcherTest, ACoroutineStartsAtTheNextDrainOnTheDispatcher) {
    int steps = 0;
    // What is queued is a function that makes the coroutine, so steps stays 0 until the drain
    // calls it. The drain brings it to 1, and 0.6 s then outlasts the 0.5 s delay and brings it to
    // 2.
    MainThreadDispatcher::EnqueueCoroutine([&steps] { return TwoSteps(steps); });
    EXPECT_EQ(steps, 0);
    Frames(1);
    EXPECT_EQ(steps, 1);
    Seconds(0.6f);
    EXPECT_EQ(steps, 2);
}

TEST_F(DispatcherTest, ADestroyedDispatcherIsMadeAgainAndItsQueueGoesWithIt) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    bool ran = false;
    MainThreadDispatcher::Enqueue([&] { ran = true; });
    world.DestroyImmediate(d->GetSceneObject());
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    // Instance makes a new dispatcher here. It is tested for null and not against d, since d no
    // longer points to a live object and its address may be used again.
    MainThreadDispatcher* again = MainThreadDispatcher::Instance();
    EXPECT_NE(again, nullptr);
    Frames(1);
    EXPECT_FALSE(ran);
}
