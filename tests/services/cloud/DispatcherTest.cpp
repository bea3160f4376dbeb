// The main-thread continuation the cloud and the sign-in plugins deliver through, and the
// safety of an empty handle.
#include <thread>
#include <vector>

#include "CloudTestSupport.h"
#include "services/cloud/CloudDispatcher.h"

using namespace services;
using testing_support::WorldTest;

TEST_F(WorldTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInALaterFrame) {
    auto& dispatcher = world.GetSystem<CloudDispatcher>();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> order;
    std::thread worker([&] {
        // The loop variable is captured by value because the posted work runs after the loop has
        // ended; the rest is captured by reference and outlives the frame.
        for (int i = 0; i < 3; ++i)
            dispatcher.Post(7, [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                order.push_back(i);
            });
    });
    // Joining before the frame is stepped guarantees that the three posts are queued. The empty
    // list then shows that Post ran nothing on the worker.
    worker.join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// The gate is given only to the first post, yet the second post of lane 1 waits behind it, while
// lane 2 goes on. Once the gate opens, one frame runs both waiting posts in their order.
TEST_F(WorldTest, AClosedGateHoldsItsLaneUntilOpened) {
    auto& dispatcher = world.GetSystem<CloudDispatcher>();
    auto gate = std::make_shared<CloudGate>();
    std::vector<int> order;
    dispatcher.Post(1, [&] { order.push_back(1); }, 0, gate);
    dispatcher.Post(1, [&] { order.push_back(2); });
    dispatcher.Post(2, [&] { order.push_back(3); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{3}));
    gate->open = true;
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

// Both posts share a lane, so the exception must neither escape the frame nor leave the lane
// blocked behind the failed entry.
TEST_F(WorldTest, AThrowingCompletionIsLoggedAndTheOthersStillRun) {
    auto& dispatcher = world.GetSystem<CloudDispatcher>();
    bool after = false;
    engine::LogCapture log;
    dispatcher.Post(1, [] { throw std::runtime_error("boom"); });
    dispatcher.Post(1, [&] { after = true; });
    Frames(1);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("boom"));
}

// Callbacks given to an empty handle are dropped, not called with a failure, so code waiting for
// one would wait forever. The log is the only sign.
TEST_F(WorldTest, AnEmptyCloudHandleLogsAndNeverCrashes) {
    CloudApp empty;
    engine::LogCapture log;
    bool called = false;
    empty.Database().GetReference("Setting").GetValueAsync([&](const Result<DataSnapshot>&) { called = true; });
    empty.Auth().SignInAnonymouslyAsync([&](const Result<CloudUser>&) { called = true; });
    EXPECT_FALSE(empty.Auth().CurrentUser());
    EXPECT_FALSE(empty.Database().RootReference().AddValueChanged([&](const DataSnapshot&) { called = true; }));
    Frames(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Errors(), 3);
}

TEST_F(WorldTest, TheDefaultInstanceIsTheOneInstalled) {
    CloudDouble cloud;
    CloudApp::SetDefaultInstance(cloud.Client(0));
    EXPECT_EQ(CloudApp::DefaultInstance().Client(), cloud.Client(0).Client());
    // An empty handle clears the default. Asking for it then yields a usable fallback and logs one
    // error.
    CloudApp::SetDefaultInstance({});
    engine::LogCapture log;
    CloudApp fallback = CloudApp::DefaultInstance();
    EXPECT_TRUE(fallback);
    EXPECT_EQ(log.Errors(), 1);
    // The default is set through a static call, so it is cleared again to keep it from reaching
    // later tests.
    CloudApp::SetDefaultInstance({});
}
