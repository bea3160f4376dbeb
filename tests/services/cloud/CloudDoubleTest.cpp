// What a test can script on the cloud double.
#include <string>
#include <vector>

#include "CloudTestSupport.h"

using namespace services;
using cloud_test::CloudTest;

TEST_F(CloudTest, RulesFailCancelOrPassByOperationAndPathPattern) {
    SignIn();
    cloud.Fail(CloudOp::Write, "User/*/DeviceID", "disk full");
    // The trailing star also runs across a slash: "Player*" takes in both "Players" and
    // "Player/Max HP". The rule covers reads only, so the write to "Player" in the table still
    // succeeds.
    cloud.Cancel(CloudOp::Read, "User/*/Player*");
    struct Case {
        bool write;
        std::string rest;
        CompletionStatus status;
    } cases[] = {
        {true, "DeviceID", CompletionStatus::Failed},
        {true, "Player", CompletionStatus::Succeeded},
        {false, "DeviceID", CompletionStatus::Succeeded},
        {false, "Player/Max HP", CompletionStatus::Cancelled},
        {false, "Players", CompletionStatus::Cancelled},
        {false, "World", CompletionStatus::Succeeded},
    };
    for (const Case& c : cases) {
        Completion done = c.write ? cloud_test::Write(world, app, UserPath(c.rest), "{\"Value\":1}")
                                  : static_cast<Completion>(cloud_test::Read(world, app, UserPath(c.rest)));
        EXPECT_EQ(done.status, c.status) << c.rest;
        // Only a failed call carries the scripted text; for the other outcomes the status alone is
        // compared.
        if (c.status == CompletionStatus::Failed) {
            EXPECT_EQ(done.error, "disk full");
        }
    }
    // A scripted failure changes nothing.
    EXPECT_FALSE(cloud.Peek(UserPath("DeviceID")).Exists());
}

TEST_F(CloudTest, TheNewestMatchingRuleWinsAndLimitedRulesRunOut) {
    SignIn();
    cloud.Fail(CloudOp::Write, "", "old");
    CloudRule once{CloudOp::Write, "", CloudRule::Kind::Fail, "new"};
    // The rule serves one call. The first write meets "new" and uses it up, the second falls back
    // to the older rule, which has no such limit set here.
    once.times = 1;
    cloud.AddRule(once);
    EXPECT_EQ(cloud_test::Write(world, app, UserPath("A"), "1").error, "new");
    EXPECT_EQ(cloud_test::Write(world, app, UserPath("A"), "1").error, "old");
    cloud.ClearRules();
    EXPECT_TRUE(cloud_test::Write(world, app, UserPath("A"), "1").IsCompletedSuccessfully());
}

TEST_F(CloudTest, HeldCallsWaitUntilReleased) {
    SignIn();
    // The returned number identifies this rule and is what Release needs later.
    int hold = cloud.Hold(CloudOp::Read, "Setting/*");
    bool read = false;
    app.Database().GetReference("Setting/Version/AOS").GetValueAsync([&](const Result<DataSnapshot>&) { read = true; });
    // An unheld read would be answered after one frame, so 30 frames without an answer show that
    // the call is really waiting.
    Frames(30);
    EXPECT_FALSE(read);
    cloud.Release(hold);
    EXPECT_FALSE(read);  // released calls still come in a frame
    Frames(1);
    EXPECT_TRUE(read);
    // The rule has ended with its release.
    EXPECT_TRUE(cloud_test::Read(world, app, "Setting/A").IsCompletedSuccessfully());
}

TEST_F(CloudTest, DelayedCallsCompleteAfterTheirFrames) {
    SignIn();
    cloud.Delay(CloudOp::Write, "", 4);
    int64_t called = 0;
    const int64_t start = engine::Time::FrameCount();
    app.Database().GetReference(UserPath("A")).SetRawJsonValueAsync("1", [&](const Completion&) { called = engine::Time::FrameCount(); });
    Frames(10);
    // The delay comes on top of the one frame a completion takes anyway: 4 + 1 = 5 frames after
    // the call. Running 10 frames leaves room to notice a late one.
    EXPECT_EQ(called, start + 5);
}

TEST_F(CloudTest, OfflineEveryReadWriteAndSignInFails) {
    SignIn();
    cloud.SetOffline(true);
    EXPECT_EQ(cloud_test::Write(world, app, UserPath("A"), "1").error, CloudDouble::kOfflineText);
    EXPECT_EQ(cloud_test::Read(world, app, "Setting/Version").error, CloudDouble::kOfflineText);
    // A failed guest sign-in gives back an empty id. Another client is used because the fixture's
    // own already has a guest.
    EXPECT_TRUE(cloud_test::SignInGuest(world, cloud.Client(1)).empty());
    cloud.SetOffline(false);
    EXPECT_TRUE(cloud_test::Write(world, app, UserPath("A"), "1").IsCompletedSuccessfully());
}

TEST_F(CloudTest, DependencyStatusIsWhatTheTestSets) {
    for (DependencyStatus s : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        cloud.SetDependencyStatus(s);
        // A fresh optional for each status, so an answer from the previous round cannot pass for
        // this one.
        std::optional<DependencyStatus> got;
        app.CheckAndFixDependenciesAsync([&](DependencyStatus r) { got = r; });
        EXPECT_FALSE(got);
        Frames(1);
        EXPECT_EQ(got, s);
    }
}

TEST_F(CloudTest, EveryCallIsRecordedInOrderWithItsClient) {
    SignIn();
    // Drops what SignIn recorded, so the indexes below start at the first write.
    cloud.ClearCalls();
    app.Database().GetReference(UserPath("A")).SetRawJsonValueAsync("{\"Value\":1}");
    cloud.Client(1).Database().GetReference("Setting/Version/AOS").GetValueAsync({});
    app.Database().GetReference(UserPath("A")).RemoveValueAsync();
    // No frame has run since the calls were made: they are recorded when issued, not when they
    // complete.
    const auto& calls = cloud.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, CloudOp::Write);
    EXPECT_EQ(calls[0].path, UserPath("A"));
    EXPECT_EQ(calls[0].detail, "{\"Value\":1}");
    EXPECT_EQ(calls[1].client, 1);
    EXPECT_EQ(calls[1].op, CloudOp::Read);
    // Removing a value is recorded as a write of null, which is why two writes are counted below.
    EXPECT_EQ(calls[2].detail, "null");
    EXPECT_EQ(cloud.CallsOf(CloudOp::Write).size(), 2u);
}

TEST_F(CloudTest, ACompletionForADroppedClientIsNeverDelivered) {
    SignIn();
    bool called = false;
    app.Database().GetReference(UserPath("A")).SetRawJsonValueAsync("1", [&](const Completion&) { called = true; });
    // The restart replaces client 0 while its write is still pending, and assigning the result
    // lets go of the fixture's old handle. The callback must not run for a client that is gone.
    app = cloud.Restart(0);
    // One frame would normally deliver the completion; the second catches one that comes late.
    Frames(2);
    EXPECT_FALSE(called);
}
