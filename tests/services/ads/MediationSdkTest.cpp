#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "services/ads/MediationSdk.h"
#include "tests/support/WorldFixture.h"

using namespace services;

namespace {

struct MediationTest : testing_support::WorldTest {
    FakeMediationSdk sdk;
    std::atomic<int> fired{0};
    std::thread::id firedOn;
};

}  // namespace

// Each delivery: when the callback has run (inside the call, after the workers are joined,
// after a frame, or only when completed by hand) and on which thread.
TEST_F(MediationTest, EachDeliveryModeHandsTheInitialisedCallbackBackItsOwnWay) {
    struct Case {
        Delivery how;
        int afterCall, afterJoin, afterFrame;
        bool onMain;
    };
    const Case cases[] = {
        {Delivery::Synchronous, 1, 1, 1, true},
        {Delivery::WorkerThread, -1, 1, 1, false},
        {Delivery::MainThread, 0, 0, 1, true},
        {Delivery::Never, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.how));
        FakeMediationSdk fresh;
        fired = 0;
        fresh.onSdkInitialized.Add(this, [this](const SdkConfiguration&) {
            firedOn = std::this_thread::get_id();
            ++fired;
        });
        fresh.initDelivery = c.how;
        fresh.InitializeSdk();
        if (c.afterCall >= 0) {
            EXPECT_EQ(fired.load(), c.afterCall);
        }
        fresh.JoinWorkers();
        EXPECT_EQ(fired.load(), c.afterJoin);
        Frames(1);
        EXPECT_EQ(fired.load(), c.afterFrame);
        if (fired) {
            EXPECT_EQ(firedOn == std::this_thread::get_id(), c.onMain);
        }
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
    sdk.PayRevenue({"a", "INTER", "n", "p", 1});
    sdk.PayRevenue({"b", "REWARDED", "n", "p", 1});
    sdk.PayRevenue({"c", "BANNER", "n", "p", 1});
    EXPECT_EQ(got, (std::vector<std::string>{"IS a", "RV b", "BN c"}));
}

TEST(CallbacksTest, RemoveThenAddKeepsOneHandlerPerIdentity) {
    Callbacks<int> cb;
    int a = 0, b = 0;
    const char idA = 0, idB = 0;
    for (int i = 0; i < 3; ++i) {
        cb.Remove(&idA);
        cb.Add(&idA, [&](int v) { a += v; });
    }
    cb.Add(&idB, [&](int v) { b += v; });
    cb.Invoke(2);
    EXPECT_EQ(cb.Count(), 2u);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    cb.Remove(&idA);
    cb.Invoke(1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
}

TEST_F(MediationTest, TheEmbeddedSdkInitialisesAFrameLaterAndShowsWhatItLoaded) {
    EmbeddedMediationSdk embedded;
    int inits = 0, rewards = 0, revenue = 0;
    embedded.onSdkInitialized.Add(this, [&](const SdkConfiguration&) { ++inits; });
    embedded.rewarded.rewardReceived.Add(this, [&](const std::string&, const Reward&, const AdInfo&) { ++rewards; });
    embedded.rewarded.revenuePaid.Add(this, [&](const std::string&, const AdInfo&) { ++revenue; });
    embedded.InitializeSdk();
    EXPECT_FALSE(embedded.IsInitialized());
    Frames(1);
    EXPECT_TRUE(embedded.IsInitialized());
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(embedded.IsRewardedAdReady("rv"));
    embedded.LoadRewardedAd("rv");
    EXPECT_TRUE(embedded.IsRewardedAdReady("rv"));
    embedded.ShowRewardedAd("rv");
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(revenue, 1);
    EXPECT_FALSE(embedded.IsRewardedAdReady("rv"));
}
