// Completions come on the main thread in a later frame, never inside the call, and one
// client's completions keep the order of its calls whatever kind of call they are.
#include <string>
#include <vector>

#include "CloudTestSupport.h"

using namespace services;
using cloud_test::CloudTest;

// The flag inCall is true while the five requests are made, so a callback run from within a
// request would fail the check. The five are a write, a read, a sign-in, a dependency check and a
// listener's first value; one frame is enough to deliver them.
TEST_F(CloudTest, NoCompletionRunsInsideTheCall) {
    SignIn();
    bool inCall = true;
    int ran = 0;
    auto check = [&](const Completion&) {
        EXPECT_FALSE(inCall);
        ++ran;
    };
    DatabaseReference ref = app.Database().GetReference(UserPath("A"));
    ref.SetRawJsonValueAsync("1", check);
    ref.GetValueAsync([&](const Result<DataSnapshot>& r) { check(r); });
    app.Auth().SignInAnonymouslyAsync([&](const Result<CloudUser>& r) { check(r); });
    app.CheckAndFixDependenciesAsync([&](DependencyStatus) { check(Completion::Success()); });
    ref.AddValueChanged([&](const DataSnapshot&) { check(Completion::Success()); });
    inCall = false;
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 5);
}

// The calls stay in one queue although they differ in kind and path. The first read sees the write
// queued before it but not the removal queued after it, and the last read finds the node gone, all
// within one frame.
TEST_F(CloudTest, CompletionsComeInCallOrderAcrossKinds) {
    SignIn();
    std::vector<std::string> order;
    DatabaseReference node = app.Database().GetReference(UserPath("Node"));
    node.SetRawJsonValueAsync("{\"a\":1}", [&](const Completion&) { order.push_back("write1"); });
    node.GetValueAsync([&](const Result<DataSnapshot>& r) {
        order.push_back("read:" + r.value.GetRawJsonValue());
    });
    app.Database().GetReference("Setting/X").GetValueAsync([&](const Result<DataSnapshot>&) { order.push_back("setting"); });
    node.SetValueAsync(nullptr, [&](const Completion&) { order.push_back("remove"); });
    node.GetValueAsync([&](const Result<DataSnapshot>& r) { order.push_back(r.value.Exists() ? "exists" : "gone"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"write1", "read:{\"a\":1}", "setting", "remove", "gone"}));
}

TEST_F(CloudTest, ACompletionPostedFromACompletionWaitsForTheNextFrame) {
    SignIn();
    DatabaseReference ref = app.Database().GetReference(UserPath("A"));
    int64_t first = 0, second = 0;
    ref.SetRawJsonValueAsync("1", [&](const Completion&) {
        // The frame number is taken inside the callback. The nested write is posted while this
        // frame is delivering, so it must come exactly one frame later and not be picked up by the
        // same pass.
        first = engine::Time::FrameCount();
        ref.SetRawJsonValueAsync("2", [&](const Completion&) { second = engine::Time::FrameCount(); });
    });
    Frames(3);
    ASSERT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
}

TEST_F(CloudTest, ADelayedCallHoldsBackLaterCallsOfItsClientOnly) {
    SignIn();
    auto device2 = cloud.Client(1);
    // Both clients act as the same user, which shows that the order is kept per client and not per
    // user.
    cloud.SignInAs(1, uid);
    cloud.Delay(CloudOp::Write, UserPath("Slow"), 3);
    std::vector<std::string> order;
    app.Database().GetReference(UserPath("Slow")).SetRawJsonValueAsync("1", [&](const Completion&) { order.push_back("slow"); });
    app.Database().GetReference(UserPath("Fast")).SetRawJsonValueAsync("1", [&](const Completion&) { order.push_back("fast"); });
    device2.Database().GetReference(UserPath("Other")).SetRawJsonValueAsync("1", [&](const Completion&) { order.push_back("other"); });
    Frames(1);
    // "fast" has no delay of its own but waits behind "slow" in the queue of client 0. After one
    // frame only client 1 has completed; three more frames bring "slow", then "fast" in the same
    // pass.
    EXPECT_EQ(order, (std::vector<std::string>{"other"}));
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"other", "slow", "fast"}));
}

TEST_F(CloudTest, ACallTakesEffectWhenItCompletesNotWhenItIsMade) {
    SignIn();
    int hold = cloud.Hold(CloudOp::Write);
    app.Database().GetReference(UserPath("A")).SetRawJsonValueAsync("5");
    Frames(2);
    // Two frames have passed with writes held and the tree still lacks the value, so it is stored
    // on completion. Code that looks at the tree right after a call sees the old state.
    EXPECT_FALSE(cloud.Peek(UserPath("A")).Exists());
    cloud.Release(hold);
    Frames(1);
    EXPECT_EQ(cloud.Peek(UserPath("A")).Value(), 5);
}
