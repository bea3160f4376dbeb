/*
 * Follows the event tracker from its first queued event to the point where it is ready or gives
 * up. Events logged early wait in a queue while the tracker waits for the SDK, or for ten seconds
 * of real time, and then has the analytics service check its dependencies. That answer arrives on
 * a worker thread and takes effect in a later frame, which is why the tests join workers, run
 * frames or call Settle() before they look. A good answer sends app_open and then the queue in
 * order; a bad one, or none within ten seconds, makes the tracker give up.
 */
#include <gtest/gtest.h>

#include "game/sdk/AnalyticsManager.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::Ostrana;
using Lumbrook::EventTracker;
using Lumbrook::EventParameters;
using sdk_testing::SdkTest;
using services::AnalyticsEvent;
using services::AnalyticsParameter;

namespace {
// Flattens an event into name, value, name, value, so one comparison covers both content and
// order. A value that is not a string adds its name alone.
std::vector<std::string> Texts(const AnalyticsEvent& e) {
    std::vector<std::string> out;
    for (const AnalyticsParameter& p : e.parameters) {
        out.push_back(p.name);
        if (auto* s = std::get_if<std::string>(&p.value)) out.push_back(*s);
    }
    return out;
}
int CountOf(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }
}  // namespace

TEST_F(SdkTest, EventsAskedForBeforeReadyFollowTheAppOpenEventInOrder) {
    RunLoadHooks();
    EventTracker::LogCustomEvent("first", EventParameters{{"a", "1"}, {"b", "2"}});
    EventTracker::TryStage(5, "Stage");
    EventTracker::LogCustomEvent("bare");
    EventTracker::ClearStage(7, "Stage");
    EXPECT_EQ(EventTracker::QueuedCount(), 4u);
    EXPECT_TRUE(analytics->Events().empty());
    // The loop ends as soon as the tracker is ready and after 400 rounds at the latest, so a
    // tracker that hangs fails the assertion below instead of blocking the run.
    for (int i = 0; i < 400 && !EventTracker::IsInitialized(); ++i) Settle();
    ASSERT_TRUE(EventTracker::IsInitialized());
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"app_open", "first", "Try", "bare", "Clear"}));
    auto events = analytics->Events();
    // Index 0 is app_open, so the four queued events sit at 1 to 4 in the order they were logged.
    EXPECT_EQ(Texts(events[1]), (std::vector<std::string>{"a", "1", "b", "2"}));
    EXPECT_EQ(Texts(events[2]), (std::vector<std::string>{"Stage", "Stage 005"}));
    EXPECT_TRUE(events[3].parameters.empty());
    EXPECT_EQ(Texts(events[4]), (std::vector<std::string>{"Stage", "Stage 007"}));
    EXPECT_EQ(EventTracker::QueuedCount(), 0u);
    // The check's answer came on a worker; the service was asked for its app on the main thread.
    EXPECT_EQ(analytics->Calls().front(), "CheckAndFixDependencies");
    EXPECT_EQ(analytics->Calls()[1], "DefaultInstance");
    EXPECT_TRUE(EventTracker::App());
}

TEST_F(SdkTest, TheTrackerWaitsForTheSdkBeforeCheckingTheService) {
    mediation->initDelivery = services::Delivery::Synchronous;
    RunLoadHooks();
    // Still short of the SDK's two-second delay, so the service must not have been checked yet.
    Seconds(1.9f);
    EXPECT_EQ(analytics->Checks(), 0);
    // Goes frame by frame and stops at the one in which the SDK becomes ready, to show that the
    // check has started by then.
    for (int i = 0; i < 30 && !Ostrana::isInitialized(); ++i) Frames(1);
    ASSERT_TRUE(Ostrana::isInitialized());
    EXPECT_EQ(analytics->Checks(), 1);
    // The answer comes on a worker and is handled in a later drain.
    EXPECT_FALSE(EventTracker::IsInitialized());
    // Makes sure the worker has delivered its answer before the single frame that handles it;
    // otherwise that frame could come too early.
    analytics->JoinWorkers();
    Frames(1);
    EXPECT_TRUE(EventTracker::IsInitialized());
}

TEST_F(SdkTest, StageTextsPadTheNumberToThreeDigitsAfterTheSign) {
    struct Case {
        int n;
        const char* text;
    };
    // The sign is not counted in the width: -5 gives "-005", where printf's %03d would give "-05".
    // Numbers with more than three digits stay whole, as 1234 shows.
    const Case cases[] = {{5, "Stage 005"}, {0, "Stage 000"}, {42, "Stage 042"}, {1234, "Stage 1234"}, {-5, "Stage -005"}};
    for (const Case& c : cases) EXPECT_EQ(EventTracker::StageText(c.n, "Stage"), c.text);
}

TEST_F(SdkTest, ClearStageSendsTheAttributionEventAtOnceAndOnlyOnce) {
    RunLoadHooks();
    // Stage 15 is the odd one out: it gets a "Clear" event like the others but no attribution
    // event.
    for (int n : {10, 15, 20, 30}) EventTracker::ClearStage(n, "Stage");
    EXPECT_EQ(attribution->CustomEvents(), (std::vector<std::string>{"Stage_10", "Stage_20", "Stage_30"}));
    for (int i = 0; i < 400 && !EventTracker::IsInitialized(); ++i) Settle();
    ASSERT_TRUE(EventTracker::IsInitialized());
    // The same list as before the tracker was ready: sending the queued "Clear" events must not
    // send the attribution events a second time.
    EXPECT_EQ(attribution->CustomEvents(), (std::vector<std::string>{"Stage_10", "Stage_20", "Stage_30"}));
    EXPECT_EQ(CountOf(analytics->EventNames(), "Clear"), 4);
    // Once means once per call, not once per stage: clearing stage 10 again raises its count to 2
    // and the "Clear" count from 4 to 5.
    EventTracker::ClearStage(10, "Stage");
    EXPECT_EQ(CountOf(attribution->CustomEvents(), "Stage_10"), 2);
    EXPECT_EQ(CountOf(analytics->EventNames(), "Clear"), 5);
}

TEST_F(SdkTest, ASecondInitializeAfterReadyOnlyWarns) {
    StartSdk();
    LogCapture log;
    EventTracker::Initialize();
    EXPECT_EQ(log.Count(LogLevel::Warning, "[OSTRANA][WARN] The analytics service is already initialized."), 1);
    // Still the one check from the normal start, so the second call did not begin another.
    EXPECT_EQ(analytics->Checks(), 1);
}

TEST_F(SdkTest, AdRevenueIsReportedOnlyOnceReadyAndFromTheMainThread) {
    // Holds the tracker between asking and being ready, the state in which revenue must not be
    // reported yet.
    analytics->delivery = services::Delivery::Never;
    RunLoadHooks();
    Seconds(2.1f);
    Settle();
    ASSERT_EQ(analytics->Checks(), 1);
    mediation->revenueDelivery = services::Delivery::WorkerThread;
    services::AdInfo info{"unit-rv", "REWARDED", "NetworkA", "Placement1", 0.0125};
    // Revenue is offered in two ways, by a direct call and by the mediation SDK's paid event.
    // Neither may produce an event before the tracker is ready.
    EventTracker::TrackAdRevenue("unit-rv", info);
    mediation->PayRevenue(info);
    Settle();
    EXPECT_TRUE(analytics->Events().empty());
    analytics->CompletePendingCheck();
    Frames(1);
    ASSERT_TRUE(EventTracker::IsInitialized());
    // Removes what was sent on becoming ready, so the size check below counts the next payment
    // alone.
    analytics->Clear();
    mediation->PayRevenue(info);
    // After the join the worker's callback is over, yet nothing has been sent. The event appears
    // with the next frame, on the main thread.
    mediation->JoinWorkers();
    EXPECT_TRUE(analytics->Events().empty());
    Frames(1);
    auto events = analytics->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    std::vector<std::string> names;
    for (auto& p : events[0].parameters) names.push_back(p.name);
    // Fixes the order of the parameters, which the lookups by index below depend on.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "fake_mediation");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[1].value), "NetworkA");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[2].value), "unit-rv");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[3].value), "REWARDED");
    EXPECT_DOUBLE_EQ(std::get<double>(events[0].parameters[4].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(events[0].parameters[5].value), "USD");
}

TEST_F(SdkTest, AnUnavailableServiceIsOneErrorAndTheTrackerGivesUp) {
    analytics->status = services::AnalyticsDependencyStatus::UnavailableMissing;
    LogCapture log;
    RunLoadHooks();
    EventTracker::LogCustomEvent("queued");
    for (int i = 0; i < 400 && !EventTracker::HasGivenUp(); ++i) Settle();
    EXPECT_TRUE(EventTracker::HasGivenUp());
    EXPECT_FALSE(EventTracker::IsInitialized());
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not resolve all analytics service dependencies: UnavailableMissing"), 1);
    // No second error of any other wording may come with the failed check.
    EXPECT_EQ(log.Errors(), 1);
    // Three more events by three different routes, and still one warning in total: the tracker
    // reports the dropping once, not per event.
    EventTracker::LogCustomEvent("late");
    EventTracker::TryStage(1, "Stage");
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::UI, "Inventory", true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "events are dropped"), 1);
    EXPECT_TRUE(analytics->Events().empty());
    // The event queued before the failure is dropped as well, not kept for a later attempt.
    EXPECT_EQ(EventTracker::QueuedCount(), 0u);
}

TEST_F(SdkTest, ACheckThatNeverAnswersGivesUpTenSecondsAfterItStarted) {
    analytics->delivery = services::Delivery::Never;
    mediation->initDelivery = services::Delivery::Synchronous;
    RunLoadHooks();
    Seconds(2.1f);
    ASSERT_EQ(analytics->Checks(), 1);
    // The check starts with the SDK at about 2 s, so its limit falls at about 12 s. This step
    // reaches 11.9 s and the next one 12.2 s.
    Seconds(9.8f);
    EXPECT_FALSE(EventTracker::HasGivenUp());
    LogCapture log;
    Seconds(0.3f);
    EXPECT_TRUE(EventTracker::HasGivenUp());
    EXPECT_EQ(log.Count(LogLevel::Error, "has not completed in 10 s"), 1);
    // A late answer changes nothing.
    analytics->CompletePendingCheck();
    Frames(2);
    EXPECT_FALSE(EventTracker::IsInitialized());
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(SdkTest, AnSdkThatNeverStartsLetsTheCheckStartAfterTenSecondsOfRealTime) {
    mediation->initDelivery = services::Delivery::Never;
    Time::SetTimeScale(0.5f);  // real time, not game time, decides
    RunLoadHooks();
    // At half scale this is 4.95 s of game time, enough for the two-second delay, so InitializeSdk
    // has been called but stays unanswered.
    Seconds(9.9f);
    EXPECT_EQ(CountOf(mediation->Calls(), "InitializeSdk"), 1);
    EXPECT_EQ(analytics->Checks(), 0);
    // 10.1 s of real time but 5.05 s of game time, so a limit counted in game time would not have
    // let the check start yet.
    Seconds(0.2f);
    EXPECT_EQ(analytics->Checks(), 1);
    Settle();
    EXPECT_TRUE(EventTracker::IsInitialized());
    // The tracker can be ready while the SDK is not; the two states are separate.
    EXPECT_FALSE(Ostrana::isInitialized());
    Time::SetTimeScale(1.f);
    // The SDK starting later does not check again.
    mediation->CompleteInitialization();
    Settle(2);
    EXPECT_TRUE(Ostrana::isInitialized());
    EXPECT_EQ(analytics->Checks(), 1);
}
