// The review flow: one at a time, error codes by name, polling on workers with the hand-back
// on the main thread, and a store that never answers.
#include <atomic>

#include "game/sdk/Review.h"
#include "services/review/StoreReview.h"
#include "tests/game/sdk/SdkFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using Lumbrook::Review;
using services::Delivery;
using services::ReviewErrorCode;

namespace {

struct ReviewTest : sdk_testing::SdkTest {
    std::shared_ptr<services::FakeStoreReview> store = std::make_shared<services::FakeStoreReview>();
    std::atomic<int> polls{0};

    void SetUp() override {
        SdkTest::SetUp();
        services::IStoreReview::SetCurrent(store);
        // The tests count the Info lines written while waiting, which a higher threshold would
        // drop.
        Lumbrook::OstranaSettings::SetLogLevel(Lumbrook::LogLevel::Info);
        // Each poll counts instead of sleeping.
        Review::SetPollSleep([this](std::chrono::milliseconds interval) {
            EXPECT_EQ(interval.count(), 200);
            // Runs on the polling thread while the test reads it on the main thread, hence the
            // atomic.
            ++polls;
        });
    }
    void TearDown() override {
        Review::ResetState();
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        Review::SetPollSleep(nullptr);
        services::IStoreReview::SetCurrent(nullptr);
        SdkTest::TearDown();
    }
    // The pollers finish and their hand-back runs on the main thread.
    void Land() {
        // The request and the launch need a round each, because the frame that hands back the
        // first is what starts the second. The third round leaves slack. Pollers are joined before
        // the frame so that their hand-back is already queued when it drains.
        for (int i = 0; i < 3; ++i) {
            Review::JoinWorkers();
            store->JoinWorkers();
            Frames(1);
        }
    }
};

}  // namespace

TEST_F(ReviewTest, ASecondRequestWhileTheFirstPollsOnlyWarns) {
    store->requestDelivery = Delivery::Never;
    LogCapture log;
    Review::RequestReview();
    Review::RequestReview();
    // Still true even if the poller has already used up its polls, since the hook doesn't sleep.
    // The state is cleared by the hand-back, which needs a frame.
    EXPECT_TRUE(Review::IsWorking());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Review is already working"), 1);
    Land();
    // The second call never reached the store.
    EXPECT_EQ(store->Calls(), std::vector<std::string>{"RequestReviewFlow"});
}

TEST_F(ReviewTest, AStoreThatNeverAnswersIsGivenUpAfterThirtySecondsOfPolling) {
    store->requestDelivery = Delivery::Never;
    LogCapture log;
    Review::RequestReview();
    Land();
    // 30000 ms at 200 ms a poll is 150 polls, with one waiting line logged for each.
    EXPECT_EQ(polls * Review::kPollInterval.count(), 30000);
    EXPECT_EQ(log.Count(LogLevel::Info, "Waiting for review flow operation to finish"), Review::kGiveUpPolls);
    EXPECT_EQ(log.Count(LogLevel::Error, "did not finish in 30 seconds"), 1);
    EXPECT_FALSE(Review::IsWorking());
    // A later request starts a new flow.
    store->requestDelivery = Delivery::Synchronous;
    Review::RequestReview();
    Land();
    // The first entry is the abandoned request. The new flow adds its own request and a launch
    // with the review info that the request returned.
    EXPECT_EQ(store->Calls(), (std::vector<std::string>{"RequestReviewFlow", "RequestReviewFlow", "LaunchReviewFlow fake-review"}));
    EXPECT_FALSE(Review::IsWorking());
}

TEST_F(ReviewTest, ARequestErrorLogsItsNameAndAllowsARetryAtOnce) {
    store->requestResult = ReviewErrorCode::ErrorRequestingFlow;
    LogCapture log;
    Review::RequestReview();
    Land();
    EXPECT_EQ(log.Count(LogLevel::Error, "ErrorRequestingFlow"), 1);
    EXPECT_FALSE(Review::IsWorking());
    // A failed request ends the flow, so no launch follows.
    EXPECT_EQ(store->Calls(), std::vector<std::string>{"RequestReviewFlow"});
    store->requestResult = ReviewErrorCode::NoError;
    Review::RequestReview();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Review is already working"), 0);
    Land();
    // One call from the failed try plus a request and a launch from the retry.
    EXPECT_EQ(store->Calls().size(), 3u);
    // Still the one error from the first try, so the retry added none.
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(ReviewTest, EachOperationIsPolledUntilDoneThenTheLaunchErrorIsNamed) {
    store->requestDelivery = Delivery::Never;
    store->launchDelivery = Delivery::Never;
    store->launchResult = ReviewErrorCode::ErrorLaunchingFlow;
    // The store finishes the request at the third look and the launch at the second.
    Review::SetPollSleep([this](std::chrono::milliseconds) {
        // Both operations share this counter. Polls 1 to 3 belong to the request and 4 to 5 to the
        // launch, which gives the 3 and 2 waiting lines below. The local n gives each look its own
        // number.
        const int n = ++polls;
        if (n == 3) store->CompleteRequest();
        if (n == 5) store->CompleteLaunch();
    });
    LogCapture log;
    Review::RequestReview();
    Land();
    EXPECT_EQ(log.Count(LogLevel::Info, "Waiting for review flow operation to finish"), 3);
    EXPECT_EQ(log.Count(LogLevel::Info, "Waiting for launch flow operation to finish"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "ErrorLaunchingFlow"), 1);
    // A launch error ends the flow just as a success does, so a later request isn't blocked.
    EXPECT_FALSE(Review::IsWorking());
}

TEST_F(ReviewTest, OperationsFinishedOnAWorkerThreadResumeOnTheMainThread) {
    store->requestDelivery = Delivery::WorkerThread;
    store->launchDelivery = Delivery::WorkerThread;
    // A look waits for the store's thread, so the poll never outruns it.
    Review::SetPollSleep([this](std::chrono::milliseconds) { store->JoinWorkers(); });
    LogCapture log;
    Review::RequestReview();
    // The store may already have answered on its own thread, but the flow can't end before a frame
    // runs on this one.
    EXPECT_TRUE(Review::IsWorking());
    Land();
    EXPECT_FALSE(Review::IsWorking());
    EXPECT_EQ(store->Calls(), (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow fake-review"}));
    EXPECT_EQ(log.Errors(), 0);
}
