// The banner, interstitial and rewarded objects: retry waits, the interstitial cap and its
// resets, the banner's back-off, disposal, one load at a time, header bidding, and ad
// callbacks that arrive off the main thread.
#include <thread>

#include "tests/game/sdk/AdsFixture.h"

using namespace sdk_testing;
using Lumbrook::AdsManager;
using Lumbrook::AdType;

namespace {

// Seconds between the load calls recorded so far.
struct LoadTimes {
    // World clock times, one for each load in order. Five loads give four gaps, and fewer than two
    // give none.
    std::vector<double> at;
    std::vector<double> Gaps() const {
        std::vector<double> g;
        for (size_t i = 1; i < at.size(); ++i) g.push_back(at[i] - at[i - 1]);
        return g;
    }
};

// The size is asserted first so that the loop cannot read past the end of want. A failed ASSERT
// leaves this helper but not the test that called it. The tolerance of 0.26 is one frame of 0.25 s
// and a little more.
void ExpectGaps(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    // A failure is answered a frame after its load, and the wait starts there.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.26) << "gap " << i;
}

// The loadCall text must equal the recorded call in full, because CallCount compares whole
// strings.
struct RetryCase {
    const char* name;
    AdType type;
    const char* unit;
    const char* loadCall;
};

TEST_F(AdsTest, FailedLoadsRetryAfter25_50_75_75SecondsAndASuccessResetsTheWait) {
    const RetryCase cases[] = {
        {"interstitial", AdType::Interstitial, kIS, "LoadInterstitial islands-interstitial"},
        {"rewarded", AdType::Rewarded, kRV, "LoadRewardedAd islands-rewarded"},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsManager::ResetState();
        mediation->ClearCalls();
        ScriptUnit(c.unit, false);
        LoadTimes loads;
        int seen = 0;
        // Steps frame by frame and notes the time of each load not yet seen. Because seen carries
        // over between calls, a load is entered once, at the time of the frame that made it.
        auto track = [&](float seconds) {
            for (float t = 0; t < seconds; t += kStep) {
                world.Step(kStep);
                for (int n = CallCount(c.loadCall); seen < n; ++seen) loads.at.push_back(Now());
            }
        };
        // Calls Initialize directly because StartAds would step frames that track does not watch.
        // The line after it picks up a load made inside the call itself.
        AdsManager::Initialize(c.type);
        for (int n = CallCount(c.loadCall); seen < n; ++seen) loads.at.push_back(Now());
        // The loads fall at about 0, 25, 75, 150 and 225 s, which makes four gaps. The next one
        // would be due near 300 s, outside this window.
        track(230);
        ExpectGaps(loads.Gaps(), {25, 50, 75, 75});
        // The next one loads; a later failure waits 25 s again.
        ScriptUnit(c.unit, true, RW::BeforeHidden);
        // The fifth load failed near 225 s, so its 75 s wait ends near 300 s. Stepping from 230 to
        // 310 s takes in the sixth load and its answer.
        track(80);
        ASSERT_EQ(loads.at.size(), 6u);
        EXPECT_TRUE(c.type == AdType::Rewarded ? AdsManager::IsRewardedReady() : AdsManager::IsInterstitialReady());
        EXPECT_EQ(c.type == AdType::Rewarded ? AdsManager::GetRewarded()->RetryAttempt()
                                             : AdsManager::GetInterstitial()->RetryAttempt(),
                  0);
        // The ad already loaded can still be shown. It is the load asked for after its close that
        // now fails.
        ScriptUnit(c.unit, false);
        if (c.type == AdType::Rewarded) {
            ASSERT_TRUE(AdsManager::ShowRewarded([] {}));
        } else {
            ASSERT_TRUE(AdsManager::ShowInterstitial());
        }
        loads.at.clear();
        // Skips the loads recorded so far, so that at holds just the reload after the show and its
        // first retry. Those two are 25 s apart if the success did reset the wait.
        seen = CallCount(c.loadCall);
        track(30);
        ASSERT_EQ(loads.at.size(), 2u);
        EXPECT_NEAR(loads.Gaps()[0], 25, 0.26);
    }
}

TEST_F(AdsTest, AShowWhileALoadIsInFlightOrARetryWaitsStartsNoOtherLoad) {
    // With Delivery::Never the answer is held until ReleaseHeld, which keeps the first load in
    // flight through all five shows.
    ScriptUnit(kRV, true, RW::BeforeHidden, services::Delivery::Never);
    StartAds(AdType::Rewarded);
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(AdsManager::ShowRewarded([] {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Rewarded ad is not loaded yet"), 5);
    EXPECT_EQ(CallCount("LoadRewardedAd islands-rewarded"), 1);

    mediation->ReleaseHeld();
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

TEST_F(AdsTest, ShowsDuringARetryWaitStartNoLoadAndTheWaitEndsInOne) {
    ScriptUnit(kRV, false);
    StartAds(AdType::Rewarded);  // fails a frame later; a retry waits 25 s
    ASSERT_TRUE(AdsManager::GetRewarded()->IsRetryPending());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(AdsManager::ShowRewarded([] {}));
    EXPECT_EQ(CallCount("LoadRewardedAd islands-rewarded"), 1);
    // StartAds has already stepped through the 2 s delay after the rewarded object was made. With
    // 24 s more the clock stands near 26 s, past the retry at about 25 s and the frame in which it
    // fails.
    Step(24);
    EXPECT_EQ(CallCount("LoadRewardedAd islands-rewarded"), 2);
    // That one failed too: again exactly one retry waits, now 50 s.
    EXPECT_EQ(AdsManager::GetRewarded()->RetryAttempt(), 2);
    EXPECT_TRUE(AdsManager::GetRewarded()->IsRetryPending());
    EXPECT_FALSE(AdsManager::ShowRewarded([] {}));
    EXPECT_EQ(CallCount("LoadRewardedAd islands-rewarded"), 2);
}

// The record of the mediation SDK must stay at the single load of the start. A wait that outlived
// the object would add loads within the 200 s, the first of them about 25 s after the failure.
TEST_F(AdsTest, DisposingAnObjectCancelsItsRetryWait) {
    for (AdType type : {AdType::Rewarded, AdType::Interstitial}) {
        SCOPED_TRACE(int(type));
        AdsManager::ResetState();
        mediation->ClearCalls();
        ScriptUnit(kRV, false);
        ScriptUnit(kIS, false);
        StartAds(type);
        ASSERT_EQ(mediation->Calls().size(), 1u);
        AdsManager::DisableAdType(type);
        Step(200);
        EXPECT_EQ(mediation->Calls().size(), 1u);
    }
}

TEST_F(AdsTest, TheInterstitialWaitsItsIntervalFromStartUpAndFromTheLastOneHidden) {
    StartAds(AdType::Interstitial);
    ASSERT_TRUE(AdsManager::IsInterstitialReady());
    engine::LogCapture log;
    EXPECT_FALSE(AdsManager::ShowInterstitial());  // the first 30 s of the process
    EXPECT_TRUE(log.Contains("You are trying to show interstitial ad too frequently.\nPlease wait "));
    // The interval counts from the start of the process and not from the end of StartAds, so this
    // steps just what is missing until the clock reads 30.
    Step(float(30 - Now()));
    int before = 0;
    AdsManager::OnBeforeInterstitial().Add(this, [&] { ++before; });
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    // No frame has passed since the show, so the handler ran inside the ShowInterstitial call.
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(log.Contains("[OSTRANA][INFO] Show Interstitial"));
    StepFrames(1);  // hidden, and the next one loads
    StepFrames(1);
    const double hiddenAt = AdsManager::GetInterstitial()->LastInterstitialTimestamp();
    // Two frames were stepped and the stamp is one frame old, so the close came in the first of
    // them. The second gave the next load time to be answered.
    EXPECT_DOUBLE_EQ(hiddenAt, Now() - kStep);
    Step(float(hiddenAt + 10 - Now()));
    log.Clear();
    // An ad is loaded, so the refusal that follows can come from the interval alone: 10 s of 30
    // have passed, which leaves the 20 in the message.
    ASSERT_TRUE(AdsManager::IsInterstitialReady());
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_TRUE(log.Contains(
        "[OSTRANA][INFO] You are trying to show interstitial ad too frequently.\nPlease wait 20 seconds before showing another Interstitial"));
    EXPECT_FLOAT_EQ(AdsManager::GetTimeUntilNextInterstitial(), 20.f);
    // This brings the clock to 30 s after the close. The time left is then zero or just below, and
    // a show on that boundary is allowed.
    Step(20);
    EXPECT_LE(AdsManager::GetTimeUntilNextInterstitial(), 0.f);
    EXPECT_TRUE(AdsManager::ShowInterstitial());
}

TEST_F(AdsTest, WatchingARewardedVideoRestartsTheIntervalOnlyWithResetTimerOnRewarded) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        AdsManager::ResetState();
        Ads().resetTimerOnRewarded = reset;
        StartAds();
        // Goes past the 30 s interval first, so that an interstitial would be allowed if the
        // rewarded video did not restart it.
        Step(31);
        ASSERT_TRUE(AdsManager::IsRewardedReady());
        ASSERT_TRUE(AdsManager::ShowRewarded([] {}));
        // The close falls in this very frame, so no time has passed since the restart and the full
        // 30 s remain. Without the restart the value stays below zero.
        StepFrames(1);  // reward, then hidden
        const float since = AdsManager::GetTimeUntilNextInterstitial();
        if (reset) {
            EXPECT_FLOAT_EQ(since, 30.f);
            EXPECT_FALSE(AdsManager::ShowInterstitial());
        } else {
            EXPECT_LT(since, 0.f);
            EXPECT_TRUE(AdsManager::ShowInterstitial());
        }
        // With the setting on, one more handler sits on the rewarded hidden callback than without
        // it.
        EXPECT_EQ(mediation->rewarded.hidden.Count(), reset ? 2u : 1u);
        Step(1);
    }
}

TEST_F(AdsTest, AFailedBannerIsRemadeAfterTheBackOffAndShowingWaitsForIt) {
    // The failure comes once a frame after the creation and once inside the creation call itself.
    // The second way would recurse without end if a failed banner were remade at once.
    for (auto how : {services::Delivery::MainThread, services::Delivery::Synchronous}) {
        SCOPED_TRACE(int(how));
        AdsManager::ResetState();
        mediation->ClearCalls();
        Ads().showBannerOnLoad = false;
        ScriptUnit(kBN, false, RW::Never, how);
        engine::LogCapture log;
        StartAds(AdType::Banner);
        EXPECT_EQ(CallCount("CreateBanner islands-banner 7"), 1);  // no re-creation at once, no recursion
        EXPECT_EQ(CallCount("DestroyBanner islands-banner"), 1);
        EXPECT_TRUE(log.Contains("[OSTRANA][INFO] Banner ad failed to load with error code: NoFill, and message: No fill"));
        ASSERT_TRUE(AdsManager::GetBanner()->IsRecreationPending());
        // Showing while the new banner waits makes none and shows none now...
        AdsManager::ShowBanner();
        EXPECT_EQ(CallCount("CreateBanner islands-banner 7"), 1);
        EXPECT_EQ(CallCount("ShowBanner islands-banner"), 0);
        LoadTimes creates;
        // The first banner was made during StartAds, so it counts as seen and its time is entered
        // by hand below.
        int seen = 1;
        creates.at.push_back(2);  // made with the start; the wait counts from the failure
        for (float t = 0; t < 230; t += kStep) {
            world.Step(kStep);
            for (int n = CallCount("CreateBanner islands-banner 7"); seen < n; ++seen) creates.at.push_back(Now());
        }
        // ... the show comes with each new banner (one that fails inside its creation call is
        // gone before it could show), and each failure takes it down again.
        EXPECT_EQ(CallCount("ShowBanner islands-banner"),
                  how == services::Delivery::MainThread ? int(creates.at.size()) - 1 : 0);
        // The first banner and the four remade after waits of 25, 50, 75 and 75 s. The next wait
        // would end near 300 s.
        ASSERT_EQ(creates.at.size(), 5u);
        // The attempt number stops at 3, the step that waits 75 s, so the fifth failure in a row
        // does not raise it further.
        EXPECT_EQ(AdsManager::GetBanner()->RetryAttempt(), 3);
        // A banner that loads resets the back-off.
        ScriptUnit(kBN, true, RW::Never, how);
        // The wait still running is at most 75 s, so 80 s outlast it. The loop ends as soon as the
        // new banner is made, and the frame after it lets the load be answered.
        for (float t = 0; t < 80 && AdsManager::GetBanner()->IsRecreationPending(); t += kStep) world.Step(kStep);
        StepFrames(1);
        EXPECT_EQ(AdsManager::GetBanner()->RetryAttempt(), 0);
        EXPECT_TRUE(AdsManager::IsBannerDisplayed());
    }
}

TEST_F(AdsTest, TheBannerWaitsItsBackOffBetweenRemakes) {
    Ads().showBannerOnLoad = false;
    ScriptUnit(kBN, false);
    // Taken before Initialize because the first banner is made inside that call. StartAds would
    // hide its time behind the frames it steps.
    const double start = Now();
    AdsManager::Initialize(AdType::Banner);
    LoadTimes creates;
    creates.at.push_back(start);
    int seen = 1;
    for (float t = 0; t < 230; t += kStep) {
        world.Step(kStep);
        for (int n = CallCount("CreateBanner islands-banner 7"); seen < n; ++seen) creates.at.push_back(Now());
    }
    ExpectGaps(creates.Gaps(), {25, 50, 75, 75});
}

TEST_F(AdsTest, BannerShowBeforeCreationCreatesAndShowsItAndDisposalHidesAndDestroysIt) {
    Ads().showBannerOnLoad = true;
    ScriptUnit(kBN, true, RW::Never, services::Delivery::Never);  // no answer yet
    StartAds(AdType::Banner);
    // The banner counts as displayed although its load has no answer yet: the state follows the
    // show and hide calls and not the load.
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
    EXPECT_EQ(CallCount("ShowBanner islands-banner"), 1);
    AdsManager::HideBanner();
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());
    AdsManager::ShowBanner();
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
    engine::LogCapture log;
    AdsManager::DisableAdType(AdType::Banner);
    EXPECT_TRUE(log.Contains("Disposing Banner Ad"));
    EXPECT_TRUE(log.Contains("Hide Banner"));
    auto calls = mediation->Calls();
    // The last two calls fix the order of disposal: the banner is hidden first and destroyed after
    // that.
    EXPECT_EQ(calls[calls.size() - 2], "HideBanner islands-banner");
    EXPECT_EQ(calls.back(), "DestroyBanner islands-banner");
    mediation->ReleaseHeld();  // a late answer finds no banner
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());
}

TEST_F(AdsTest, TheFirstLoadOfEachTypeAsksForABidAndHandsItToTheMediationSdk) {
    Ads().AOS_HB_AppID = "hb-app";
    Ads().AOS_HB_BN_SlotID = "bn-slot";
    Ads().AOS_HB_IS_SlotID = "is-slot";
    Ads().AOS_HB_RV_SlotID = "rv-slot";
    // Only the rewarded slot gets no bid. Its load must still go out, with the error handed over
    // in place of a bid.
    services::FakeHeaderBiddingSdk::SlotScript noBid;
    noBid.bids = false;
    hb->Script("rv-slot", noBid);
    StartAds();
    // The bidding SDK is fully set up before the first request, and the bids are then asked for in
    // the order in which the types are made.
    EXPECT_EQ(hb->Calls(), (std::vector<std::string>{"Initialize hb-app", "SetAdNetwork fake_mediation", "SetUseGeolocation true",
                                                     "RequestBannerBid bn-slot 320x50", "RequestVideoBid is-slot 320x480",
                                                     "RequestVideoBid rv-slot 320x480"}));
    auto calls = mediation->Calls();
    auto index = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    EXPECT_LT(index("SetLocalExtraParameter islands-banner hb_bid_response=bid-payload"), index("CreateBanner islands-banner 7"));
    EXPECT_LT(index("SetLocalExtraParameter islands-interstitial hb_bid_response=bid-payload"),
              index("LoadInterstitial islands-interstitial"));
    EXPECT_LT(index("SetLocalExtraParameter islands-rewarded hb_bid_error=No bid"), index("LoadRewardedAd islands-rewarded"));
    // A call that is not in the record gets the index calls.size(), which would pass as the larger
    // side of the comparison above. This bound shows that the rewarded load was really made.
    EXPECT_LT(index("LoadRewardedAd islands-rewarded"), int(calls.size()));
    // Reloads go straight to the mediation SDK.
    ASSERT_TRUE(AdsManager::ShowRewarded([] {}));
    StepFrames(2);
    // Still the six calls of the start, so the reload after the show asked for no bid.
    EXPECT_EQ(hb->Calls().size(), 6u);
    EXPECT_EQ(CallCount("LoadRewardedAd islands-rewarded"), 2);
}

TEST_F(AdsTest, CallbacksFromAWorkerReachTheObjectsAndTheGamesSubscribersOnTheMainThread) {
    // The reward arrives after the close here, so paying must not depend on the ad still being
    // open.
    ScriptUnit(kRV, true, RW::AfterHidden, services::Delivery::WorkerThread);
    ScriptUnit(kIS, true, RW::Never, services::Delivery::WorkerThread);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> offMain;
    int displayed = 0, hidden = 0;
    // As the hero's manager does: straight on the mediation SDK's callbacks.
    for (auto* format : {&mediation->interstitial, &mediation->rewarded}) {
        format->displayed.Add(this, [&](const std::string& id, const services::AdInfo&) {
            ++displayed;
            if (std::this_thread::get_id() != main) offMain.push_back("displayed " + id);
        });
        format->hidden.Add(this, [&](const std::string& id, const services::AdInfo&) {
            ++hidden;
            if (std::this_thread::get_id() != main) offMain.push_back("hidden " + id);
        });
    }
    bool paidOnMain = false;
    int paid = 0;
    StartAds();
    StepFrames(2);
    ASSERT_TRUE(AdsManager::IsRewardedReady());
    ASSERT_TRUE(AdsManager::ShowRewarded([&] {
        ++paid;
        paidOnMain = std::this_thread::get_id() == main;
    }));
    // StepFrames joins the workers before each step, so what they have sent is there for the main
    // thread to deliver in that frame.
    StepFrames(3);
    Step(30);
    StepFrames(1);
    ASSERT_TRUE(AdsManager::ShowInterstitial());
    StepFrames(3);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(paidOnMain);
    // One rewarded video and one interstitial were shown, and both reach the same two counters.
    EXPECT_EQ(displayed, 2);
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(offMain.empty());
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

}  // namespace
