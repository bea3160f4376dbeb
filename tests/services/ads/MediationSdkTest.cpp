#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/content/Resources.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "services/ads/MediationSdk.h"
#include "tests/support/WorldFixture.h"

using namespace services;

namespace {

// GoogleTest builds a new fixture for each test, so the double starts with no calls, scripts or
// handlers left from another test.
struct MediationTest : testing_support::WorldTest {
    FakeMediationSdk sdk;
    // Atomic because the WorkerThread delivery increments it off the test's thread while the test
    // may be reading it.
    std::atomic<int> fired{0};
    // Plain, not atomic: the handler writes it before raising the count, and the test reads it
    // after JoinWorkers, when no worker is still writing.
    std::thread::id firedOn;
};

}  // namespace

// Each delivery: when the callback has run (inside the call, after the workers are joined,
// after a frame, or only when completed by hand) and on which thread.
TEST_F(MediationTest, EachDeliveryModeHandsTheInitialisedCallbackBackItsOwnWay) {
    // The three numbers are running totals of callbacks, not new ones per step. A negative
    // afterCall means the total can't be known at that moment and is not checked.
    struct Case {
        Delivery how;
        int afterCall, afterJoin, afterFrame;
        bool onMain;
    };
    // For example, WorkerThread may or may not have fired when InitializeSdk returns (-1), has
    // fired once after the join, and stays at 1 after a frame. MainThread stays at 0 through the
    // join, which shows that joining workers does not run main-thread work.
    const Case cases[] = {
        {Delivery::Synchronous, 1, 1, 1, true},
        {Delivery::WorkerThread, -1, 1, 1, false},
        {Delivery::MainThread, 0, 0, 1, true},
        {Delivery::Never, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.how));
        // A new double per row, since initialisation completes once per SDK; the handler added
        // below goes with it, while the fixture's count is shared and has to be zeroed by hand.
        FakeMediationSdk fresh;
        fired = 0;
        fresh.onSdkInitialized.Add(this, [this](const SdkConfiguration&) {
            firedOn = std::this_thread::get_id();
            ++fired;
        });
        // Must be set before InitializeSdk, which is the call that delivers by it.
        fresh.initDelivery = c.how;
        fresh.InitializeSdk();
        if (c.afterCall >= 0) {
            EXPECT_EQ(fired.load(), c.afterCall);
        }
        fresh.JoinWorkers();
        EXPECT_EQ(fired.load(), c.afterJoin);
        Frames(1);
        EXPECT_EQ(fired.load(), c.afterFrame);
        // In a row that has not fired, firedOn would still hold the previous row's thread, so the
        // comparison is skipped.
        if (fired) {
            EXPECT_EQ(firedOn == std::this_thread::get_id(), c.onMain);
        }
        // The initialised flag must agree with the callback: it stays false under Never until the
        // test completes it by hand.
        EXPECT_EQ(fresh.IsInitialized(), c.afterFrame == 1);
        if (c.how == Delivery::Never) {
            fresh.CompleteInitialization();
            EXPECT_EQ(fired.load(), 1);
            fresh.CompleteInitialization();  // once only
            EXPECT_EQ(fired.load(), 1);
        }
    }
}

TEST_F(MediationTest, EveryCallIsRecordedInOrderAndTheKeyIsKeptApart) {
    sdk.SetSdkKey("secret-key");
    sdk.InitializeSdk();
    sdk.CreateBanner("bn", 7);
    sdk.LoadInterstitial("is");
    sdk.ShowRewardedAd("rv");
    sdk.SetLocalExtraParameter("bn", "adaptive_banner", "true");
    // The key's call is logged by name alone, while other calls carry their arguments. Putting the
    // key in this log would break the comparison.
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "CreateBanner bn 7", "LoadInterstitial is",
                                                     "ShowRewardedAd rv", "SetLocalExtraParameter bn adaptive_banner=true"}));
    EXPECT_EQ(sdk.SdkKey(), "secret-key");
}

TEST_F(MediationTest, RevenueGoesToTheCallbacksOfItsFormat) {
    std::vector<std::string> got;
    sdk.revenueDelivery = Delivery::Synchronous;
    sdk.interstitial.revenuePaid.Add(this, [&](const std::string& id, const AdInfo&) { got.push_back("IS " + id); });
    sdk.rewarded.revenuePaid.Add(this, [&](const std::string& id, const AdInfo&) { got.push_back("RV " + id); });
    sdk.banner.revenuePaid.Add(this, [&](const std::string& id, const AdInfo&) { got.push_back("BN " + id); });
    // The second field picks the callbacks: "INTER" reaches the interstitial handler, which
    // records "IS a". With synchronous delivery the list can be compared straight after the calls.
    sdk.PayRevenue({"a", "INTER", "n", "p", 1});
    sdk.PayRevenue({"b", "REWARDED", "n", "p", 1});
    sdk.PayRevenue({"c", "BANNER", "n", "p", 1});
    EXPECT_EQ(got, (std::vector<std::string>{"IS a", "RV b", "BN c"}));
}

TEST(CallbacksTest, RemoveThenAddKeepsOneHandlerPerIdentity) {
    Callbacks<int> cb;
    int a = 0, b = 0;
    // The addresses are the identities, not the values: both hold 0 and still count as two owners.
    const char idA = 0, idB = 0;
    // The first round removes an identity that was not added yet, which must do no harm. If the
    // three rounds left three handlers, Invoke(2) would bring a to 6 instead of 2.
    for (int i = 0; i < 3; ++i) {
        cb.Remove(&idA);
        cb.Add(&idA, [&](int v) { a += v; });
    }
    cb.Add(&idB, [&](int v) { b += v; });
    cb.Invoke(2);
    EXPECT_EQ(cb.Count(), 2u);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    // After this, Invoke(1) leaves a at 2 and takes b from 2 to 3, so removing one identity leaves
    // the other's handler in place.
    cb.Remove(&idA);
    cb.Invoke(1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
}


namespace {

// Keeps two lists in step: onMain[i] tells whether got[i] arrived on the thread that built the
// recorder. Hooked handlers hold its address, so it must stay in place while the SDK can raise
// events, and since Add takes no lock, events must not arrive at the same time.
struct Recorder {
    std::vector<std::string> got;
    std::vector<bool> onMain;
    std::thread::id main = std::this_thread::get_id();
    void Add(std::string what) {
        got.push_back(std::move(what));
        onMain.push_back(std::this_thread::get_id() == main);
    }
    void Hook(IMediationSdk& sdk) {
        // Both full-screen formats get the same handlers, the reward one included, so a reward
        // wrongly raised for an interstitial would show up as "IS reward".
        for (auto [name, f] : {std::pair{"IS", &sdk.interstitial}, std::pair{"RV", &sdk.rewarded}}) {
            std::string n = name;
            f->loaded.Add(this, [this, n](const std::string& id, const AdInfo&) { Add(n + " loaded " + id); });
            f->loadFailed.Add(this, [this, n](const std::string& id, const AdError& e) {
                Add(n + " failed " + id + " " + std::string(ErrorCodeName(e.code)));
            });
            f->displayed.Add(this, [this, n](const std::string& id, const AdInfo&) { Add(n + " displayed " + id); });
            f->displayFailed.Add(this, [this, n](const std::string& id, const AdError& e, const AdInfo&) {
                Add(n + " displayFailed " + id + " " + std::string(ErrorCodeName(e.code)));
            });
            f->hidden.Add(this, [this, n](const std::string& id, const AdInfo&) { Add(n + " hidden " + id); });
            f->rewardReceived.Add(this, [this, n](const std::string& id, const Reward&, const AdInfo&) { Add(n + " reward " + id); });
        }
        sdk.banner.loaded.Add(this, [this](const std::string& id, const AdInfo&) { Add("BN loaded " + id); });
        sdk.banner.loadFailed.Add(this, [this](const std::string& id, const AdError& e) {
            Add("BN failed " + id + " " + std::string(ErrorCodeName(e.code)));
        });
    }
};

using Strings = std::vector<std::string>;

}  // namespace

// Runs the reward timings through load and show, with the unit id choosing the script. "twice"
// gives reward, hidden, reward, so code under test can meet a reward on either side of the close.
TEST_F(MediationTest, TheDoubleAnswersEachUnitAsScripted) {
    Recorder r;
    r.Hook(sdk);
    using RW = FakeMediationSdk::RewardWhen;
    sdk.Script("before", {true, {}, false, RW::BeforeHidden, Delivery::Synchronous});
    sdk.Script("after", {true, {}, false, RW::AfterHidden, Delivery::Synchronous});
    sdk.Script("twice", {true, {}, false, RW::Twice, Delivery::Synchronous});
    sdk.Script("never", {true, {}, false, RW::Never, Delivery::Synchronous});
    sdk.Script("broken", {false, {ErrorCode::NoNetwork, "offline"}, false, RW::Never, Delivery::Synchronous});
    for (const char* id : {"before", "after", "twice", "never"}) {
        sdk.LoadRewardedAd(id);
        EXPECT_TRUE(sdk.IsRewardedAdReady(id)) << id;
        sdk.ShowRewardedAd(id);
        // Showing uses up the loaded ad; another show would need another load.
        EXPECT_FALSE(sdk.IsRewardedAdReady(id)) << id;
    }
    sdk.LoadRewardedAd("broken");
    // Shown although its load failed: the answer is displayFailed with FullscreenAdNotReady, not
    // the scripted NoNetwork, which belongs to the load.
    sdk.ShowRewardedAd("broken");
    // The same script, now asked for as an interstitial: its BeforeHidden reward is not raised, as
    // the last three expected entries show.
    sdk.LoadInterstitial("before");
    sdk.ShowInterstitial("before");
    EXPECT_EQ(r.got, (Strings{"RV loaded before", "RV displayed before", "RV reward before", "RV hidden before",
                              "RV loaded after", "RV displayed after", "RV hidden after", "RV reward after",
                              "RV loaded twice", "RV displayed twice", "RV reward twice", "RV hidden twice",
                              "RV reward twice", "RV loaded never", "RV displayed never", "RV hidden never",
                              "RV failed broken NoNetwork", "RV displayFailed broken FullscreenAdNotReady",
                              "IS loaded before", "IS displayed before", "IS hidden before"}));
}

TEST_F(MediationTest, HeldAnswersWaitForTheTestAndOffThreadOnesReachThePoster) {
    Recorder r;
    r.Hook(sdk);
    sdk.Script("held", {true, {}, false, FakeMediationSdk::RewardWhen::BeforeHidden, Delivery::Never});
    sdk.LoadRewardedAd("held");
    // Frames alone must not let a held answer out; it waits in the count until ReleaseHeld.
    Frames(2);
    EXPECT_TRUE(r.got.empty());
    EXPECT_EQ(sdk.HeldCount(), 1u);
    sdk.ReleaseHeld();
    EXPECT_EQ(r.got, (Strings{"RV loaded held"}));

    // With a poster named, answers raised on a worker are handed to it and run where it runs
    // them; answers raised on the naming thread run at once.
    std::vector<std::function<void()>> posted;
    // The poster is called on the worker's thread, so the push is guarded. The test reads the list
    // without the lock only after JoinWorkers.
    std::mutex m;
    sdk.DeliverAdCallbacksThrough([&](std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(m);
        posted.push_back(std::move(fn));
    });
    sdk.Script("worker", {true, {}, false, FakeMediationSdk::RewardWhen::BeforeHidden, Delivery::WorkerThread});
    sdk.LoadInterstitial("worker");
    sdk.JoinWorkers();
    // Still just the "held" entry: the worker's answer has been queued, not run. Calling posted[0]
    // here is what makes it arrive on the main thread.
    EXPECT_EQ(r.got.size(), 1u);
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(r.got.back(), "IS loaded worker");
    EXPECT_TRUE(r.onMain.back());
    EXPECT_TRUE(sdk.IsInterstitialReady("worker"));
    sdk.Script("sync", {true, {}, false, FakeMediationSdk::RewardWhen::BeforeHidden, Delivery::Synchronous});
    sdk.LoadInterstitial("sync");
    EXPECT_EQ(r.got.back(), "IS loaded sync");
    // Unchanged at 1, so the synchronous answer went straight to the recorder without passing
    // through the poster.
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(MediationTest, TheEmbeddedSdkLoadsAfterASecondAndShowsAStandInWithACloseButton) {
    EmbeddedMediationSdk embedded{EmbeddedAdTimings{1.f, 3.f, 3.f}};
    Recorder r;
    r.Hook(embedded);
    int inits = 0;
    embedded.onSdkInitialized.Add(this, [&](const SdkConfiguration&) { ++inits; });
    embedded.InitializeSdk();
    // Initialisation is not finished inside the call; it takes the next frame.
    EXPECT_FALSE(embedded.IsInitialized());
    Frames(1);
    EXPECT_TRUE(embedded.IsInitialized());
    EXPECT_EQ(inits, 1);

    embedded.LoadRewardedAd("rv");
    // The load takes 1 second: 0.9 is just short of it, and the further 0.2 makes 1.1, just past
    // it.
    world.StepSeconds(0.9f);
    EXPECT_FALSE(embedded.IsRewardedAdReady("rv"));
    world.StepSeconds(0.2f);
    EXPECT_TRUE(embedded.IsRewardedAdReady("rv"));
    embedded.ShowRewardedAd("rv");
    ASSERT_NE(embedded.ShowingAd(), nullptr);
    EXPECT_EQ(embedded.ShowingAd()->GetName(), "MediationAd");
    EXPECT_TRUE(world.IsDontDestroyOnLoad(embedded.ShowingAd()));
    // The same bracketing for the 3 second reward: nothing new at 2.5, then reward and hidden
    // together by 3.1.
    world.StepSeconds(2.5f);
    EXPECT_EQ(r.got, (Strings{"RV loaded rv", "RV displayed rv"}));
    world.StepSeconds(0.6f);
    EXPECT_EQ(r.got, (Strings{"RV loaded rv", "RV displayed rv", "RV reward rv", "RV hidden rv"}));
    Frames(1);
    EXPECT_EQ(embedded.ShowingAd(), nullptr);

    // The close button: hidden at once, no reward.
    embedded.LoadRewardedAd("rv");
    world.StepSeconds(1.1f);
    embedded.ShowRewardedAd("rv");
    Frames(1);
    // Drops the load and display entries, so what follows can come only from pressing the button.
    r.got.clear();
    engine::SceneObject* ad = embedded.ShowingAd();
    ASSERT_NE(ad, nullptr);
    engine::Button* close = ad->GetComponentInChildren<engine::Button>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetSceneObject()->GetName(), "CloseButton");
    EXPECT_TRUE(close->Press());
    EXPECT_EQ(r.got, (Strings{"RV hidden rv"}));
    // Longer than the 3 second reward time, so a countdown that survived the close would have
    // added a reward by now.
    world.StepSeconds(4.f);
    EXPECT_EQ(r.got, (Strings{"RV hidden rv"}));
    EXPECT_EQ(embedded.ShowingAd(), nullptr);
}

TEST_F(MediationTest, OfflineTheEmbeddedLoadsFailWithANamedCode) {
    EmbeddedMediationSdk embedded{EmbeddedAdTimings{1.f, 3.f, 3.f}};
    Recorder r;
    r.Hook(embedded);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    embedded.LoadInterstitial("is");
    embedded.LoadInterstitial("is");  // one answer per load in progress
    embedded.CreateBanner("bn", 7);
    world.StepSeconds(1.1f);
    // Put back before the checks, so the offline state does not carry over into later tests.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Two interstitial loads give one failure. The banner fails without a load call of its own, as
    // creating it starts the load.
    EXPECT_EQ(r.got, (Strings{"IS failed is NoNetwork", "BN failed bn NoNetwork"}));
    EXPECT_FALSE(embedded.IsInterstitialReady("is"));
    embedded.ShowInterstitial("is");
    Frames(1);
    EXPECT_EQ(r.got.back(), "IS displayFailed is FullscreenAdNotReady");
    EXPECT_EQ(embedded.ShowingAd(), nullptr);
}

TEST_F(MediationTest, EmbeddedTimingsComeFromTheSettingsFileAndBadOnesKeepTheirDefaults) {
    std::string dir = ::testing::TempDir() + "/embedded_ads_timings";
    std::filesystem::create_directories(dir + "/Settings");
    {
        std::ofstream f(dir + "/Settings/EmbeddedAds.json");
        // One good value, one out of range and one of the wrong type: the bad two fall back to 3
        // while 0.5 is kept, so a bad field does not discard the rest.
        f << R"({"loadSeconds": 0.5, "rewardSeconds": -2, "interstitialSeconds": "long"})";
    }
    engine::Resources::SetRoot(dir);
    engine::LogCapture log;
    EmbeddedAdTimings t = EmbeddedAdTimings::Read();
    EXPECT_FLOAT_EQ(t.loadSeconds, 0.5f);
    EXPECT_FLOAT_EQ(t.rewardSeconds, 3.f);
    EXPECT_FLOAT_EQ(t.interstitialSeconds, 3.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/rewardSeconds"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/interstitialSeconds"), 1);
    // With one error matched to each bad field, a total of 2 leaves no room for a complaint about
    // the good one.
    EXPECT_EQ(log.Errors(), 2);
    // Returns the root to the repository's content for later tests. loadSeconds then going from
    // 0.5 to 1 shows that Read takes its values from the current root.
    engine::Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    t = EmbeddedAdTimings::Read();
    EXPECT_FLOAT_EQ(t.loadSeconds, 1.f);
    EXPECT_FLOAT_EQ(t.rewardSeconds, 3.f);
}

TEST_F(MediationTest, HeaderBiddingDoubleRecordsAndAnswersEachSlotAsScripted) {
    FakeHeaderBiddingSdk hb;
    hb.Script("bad", {false, {}, {204, "No bid"}, Delivery::Synchronous});
    hb.Script("good", {true, {"", 2.0, "p"}, {}, Delivery::Synchronous});
    std::vector<std::string> got;
    hb.Initialize("app");
    hb.SetAdNetwork("fake_mediation");
    hb.SetUseGeolocation(true);
    hb.RequestBannerBid("good", 320, 50, [&](const BidResponse& b) { got.push_back("bid " + b.slotId + " " + b.payload); },
                        [&](const BidError&) { got.push_back("error"); });
    hb.RequestVideoBid("bad", 320, 480, [&](const BidResponse&) { got.push_back("bid"); },
                       [&](const BidError& e) { got.push_back("error " + e.message); });
    // Both answers came inside the request calls, so the order is that of the requests, and the
    // scripted error's message reaches the error callback.
    EXPECT_EQ(got, (Strings{"bid good p", "error No bid"}));
    EXPECT_EQ(hb.Calls(), (Strings{"Initialize app", "SetAdNetwork fake_mediation", "SetUseGeolocation true",
                                   "RequestBannerBid good 320x50", "RequestVideoBid bad 320x480"}));

    EmbeddedHeaderBiddingSdk embedded;
    embedded.Initialize("app");
    embedded.RequestVideoBid("slot", 320, 480, [&](const BidResponse& b) { got.push_back("embedded " + b.slotId); },
                             [&](const BidError&) { got.push_back("embedded error"); });
    // Still the two earlier entries: the embedded SDK does not answer inside the request but by
    // the next frame, with a bid that needed no script.
    EXPECT_EQ(got.size(), 2u);
    Frames(1);
    EXPECT_EQ(got.back(), "embedded slot");
}
