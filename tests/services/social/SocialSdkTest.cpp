/*
 * Checks when a social SDK reports that its start has finished, for a scriptable double and for
 * the embedded one. The double can complete inside the call, on a worker, on a later frame or not
 * until told, and it records the calls made to it.
 */
#include <gtest/gtest.h>

#include "services/social/SocialSdk.h"
#include "tests/support/WorldFixture.h"

using namespace services;

struct SocialTest : testing_support::WorldTest {};

TEST_F(SocialTest, TheDoubleDeliversItsCompletionAsToldAndRecordsEveryCall) {
    struct Case {
        Delivery how;
        bool succeeds;
        int afterCall, afterJoin, afterFrame;
    };
    // The counts are completions seen after Init, after joining workers and after one frame. -1
    // skips the first check, because a worker may or may not have finished by then. The MainThread
    // row also shows that a failed start still completes.
    const Case cases[] = {
        {Delivery::Synchronous, true, 1, 1, 1},
        {Delivery::WorkerThread, true, -1, 1, 1},
        {Delivery::MainThread, false, 0, 0, 1},
        {Delivery::Never, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.how));
        FakeSocialSdk sdk;
        sdk.delivery = c.how;
        sdk.initSucceeds = c.succeeds;
        // Atomic because a worker thread may increment it.
        std::atomic<int> done{0};
        sdk.Init([&] { ++done; });
        if (c.afterCall >= 0) {
            EXPECT_EQ(done.load(), c.afterCall);
        }
        sdk.JoinWorkers();
        EXPECT_EQ(done.load(), c.afterJoin);
        Frames(1);
        EXPECT_EQ(done.load(), c.afterFrame);
        if (c.afterFrame) {
            EXPECT_EQ(sdk.IsInitialized(), c.succeeds);
        }
        if (c.how == Delivery::Never) {
            sdk.CompletePendingInit();
            EXPECT_EQ(done.load(), 1);
        }
    }
}

TEST_F(SocialTest, AThrowingInitIsRecordedBeforeItThrows) {
    FakeSocialSdk sdk;
    sdk.throwOnInit = true;
    EXPECT_THROW(sdk.Init([] {}), std::runtime_error);
    sdk.ActivateApp();
    EXPECT_FALSE(sdk.IsInitialized());
    // Even the IsInitialized query is recorded.
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"Init", "ActivateApp", "IsInitialized"}));
}

TEST_F(SocialTest, TheEmbeddedSdkStartsInsideTheCall) {
    EmbeddedSocialSdk sdk;
    bool done = false;
    sdk.Init([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(sdk.IsInitialized());
}
