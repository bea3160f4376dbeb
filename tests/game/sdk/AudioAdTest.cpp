// The audio logo ad: the automatic show after hidden interstitials, consent, revenue, pause
// forwarding, and every operation before the ad unit exists.
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/sdk/AudioAd.h"
#include "game/sdk/Privacy.h"
#include "services/audioad/AudioAdSdk.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::AudioAd;
using services::Delivery;

namespace {

// Runs the ad against a fake audio SDK that records each call as text. The fixture keeps its own
// shared pointer to the fake, so tests can steer it and read its calls after the ad is gone.
struct AudioAdTest : sdk_testing::SdkTest {
    std::shared_ptr<services::FakeAudioAdSdk> audio = std::make_shared<services::FakeAudioAdSdk>();
    std::unique_ptr<AudioAd> ad;

    void SetUp() override {
        SdkTest::SetUp();
        services::IAudioAdSdk::SetCurrent(audio);
        Preferences::DeleteAll();
        Lumbrook::Privacy::HAS_ATT_CONSENT = true;
        Lumbrook::Privacy::CCPA_STRING = "1YNN";
    }
    void TearDown() override {
        // The ad is destroyed while the fake is still the current SDK. The fake's workers are
        // joined next, before it is replaced, so that no work of theirs runs on into the next
        // test.
        ad.reset();
        audio->JoinWorkers();
        services::IAudioAdSdk::SetCurrent(nullptr);
        Preferences::DeleteAll();
        Lumbrook::Privacy::CCPA_STRING = "";
        SdkTest::TearDown();
    }
    Lumbrook::AdSettings& Settings() { return Lumbrook::OstranaSettings::MutableAdSettings(); }
    // An audio ad whose SDK has reported ready.
    void Start() {
        // The ready report does not arrive inside Initialize, so two frames are run before the ad
        // unit is expected. Tests that need a start without a ready ad unit build the ad
        // themselves.
        ad = std::make_unique<AudioAd>();
        ad->Initialize();
        Frames(2);
        ASSERT_TRUE(ad->HasAdUnit());
    }
    void HideInterstitial() { mediation->interstitial.hidden.Invoke("islands-interstitial", services::AdInfo{}); }
    // The hidden interstitials (1-based) after which the audio ad showed, of the first `n`.
    std::vector<int> ShowsOver(int n, int unavailableAt = 0) {
        // Finds a show by comparing the number of "Show" calls before and after each hidden
        // interstitial. Counting starts at 1, so the default of 0 for unavailableAt never matches
        // and the ad stays available throughout.
        std::vector<int> shows;
        for (int i = 1; i <= n; ++i) {
            audio->adAvailable = i != unavailableAt;
            const int before = audio->CountOf("Show");
            HideInterstitial();
            if (audio->CountOf("Show") > before) shows.push_back(i);
        }
        return shows;
    }
};

}  // namespace

TEST_F(AudioAdTest, WithCountTwoItFollowsInterstitialsOneThreeFive) {
    // The first hidden interstitial shows the ad at once; the count is the distance to the next
    // show, giving 1, 1 + 2 = 3 and 3 + 2 = 5.
    Settings().audioAdInterstitialCount = 2;
    Start();
    EXPECT_EQ(ShowsOver(6), (std::vector<int>{1, 3, 5}));
}

TEST_F(AudioAdTest, WithCountThreeAnUnavailableAdAtFourMovesTheTryToFiveThenEight) {
    // After the show at 1 the next is due at 1 + 3 = 4. The ad is unavailable there, so the try
    // moves to 5, and the distance is then counted from the real show: 5 + 3 = 8, not 7.
    Settings().audioAdInterstitialCount = 3;
    Lumbrook::OstranaSettings::SetLogLevel(Lumbrook::LogLevel::Info);
    Start();
    LogCapture log;
    EXPECT_EQ(ShowsOver(8, 4), (std::vector<int>{1, 5, 8}));
    EXPECT_EQ(log.Count(LogLevel::Info, "Audio Ad unit is not available yet"), 1);
}

TEST_F(AudioAdTest, AnInterstitialHiddenBeforeTheAdUnitExistsWaitsForIt) {
    // Holds back the ready report until CompleteInitialization is called, which leaves a stretch
    // where the ad exists without an ad unit.
    audio->initDelivery = Delivery::Never;
    ad = std::make_unique<AudioAd>();
    ad->Initialize();
    HideInterstitial();  // before the SDK is ready: nothing to show, the count is kept
    EXPECT_EQ(ad->ShownCount(), 0);
    EXPECT_FALSE(ad->IsReady());
    EXPECT_FALSE(ad->Show());
    ad->Hide();
    audio->CompleteInitialization();
    ASSERT_TRUE(ad->HasAdUnit());
    // The early interstitial did not use up the turn. With a distance of 2, a turn spent there
    // would have made this second one pass without a show.
    HideInterstitial();
    EXPECT_EQ(audio->CountOf("Show"), 1);
}

TEST_F(AudioAdTest, AFailedStartIsOneErrorAndLeavesEveryOperationSafe) {
    // The fake reports a failed start, and its code and text must reach the log in a single error.
    audio->initSucceeds = false;
    LogCapture log;
    ad = std::make_unique<AudioAd>();
    ad->Initialize();
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "error code 7: no fill for this app"), 1);
    EXPECT_FALSE(ad->HasAdUnit());
    EXPECT_FALSE(ad->IsReady());
    HideInterstitial();
    // Linking the logo is refused with a result of false. The count of one also covers IsReady and
    // the hidden interstitial above, so these calls together may log the error just once.
    EXPECT_FALSE(ad->LinkLogoToRectTransform(4, nullptr, nullptr));
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio Ad is not initialized"), 1);
    ad->Dispose();
    EXPECT_EQ(audio->CountOf("Show"), 0);
}

TEST_F(AudioAdTest, RevenueIsReportedPerImpressionInDollars) {
    Start();
    // The SDK gives revenue per thousand impressions, so 2.0 becomes 2.0 / 1000 = 0.002 dollars
    // for this one. The names cross over: the third field is reported as the ad unit id and the
    // first as the placement.
    audio->Impression({"AudioLogoAd", 2.0, "placement-7"});
    // The revenue is read after a frame has run, not straight after the impression.
    Frames(1);
    const auto revenues = attribution->Revenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_DOUBLE_EQ(revenues[0].amount, 0.002);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].platform, AudioAd::kPlatformName);
    EXPECT_EQ(revenues[0].adUnitId, "placement-7");
    EXPECT_EQ(revenues[0].placement, "AudioLogoAd");
}

TEST_F(AudioAdTest, ConsentFollowsTheStoredPrivacyValues) {
    struct Case {
        int gdprApplies;
        bool attConsent;
        std::vector<std::string> expected;
    };
    // Without GDPR no GDPR call is made at all, not even one with false. Do-not-sell is the
    // reverse of the tracking consent: consent true gives "SetDoNotSell false". The order of the
    // calls is checked too.
    const Case cases[] = {
        {0, true, {"SetDoNotSell false 1YNN", "SetIsChildDirected false"}},
        {1, true, {"SetGdprConsent true TC-1", "SetDoNotSell false 1YNN", "SetIsChildDirected false"}},
        {1, false, {"SetGdprConsent false TC-1", "SetDoNotSell true 1YNN", "SetIsChildDirected false"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new fake, made current before the ad is created, so its call list holds
        // the calls of that case alone.
        auto fresh = std::make_shared<services::FakeAudioAdSdk>();
        services::IAudioAdSdk::SetCurrent(fresh);
        Preferences::SetInt("IABTCF_gdprApplies", c.gdprApplies);
        Preferences::SetString("IABTCF_TCString", "TC-1");
        Lumbrook::Privacy::HAS_ATT_CONSENT = c.attConsent;
        AudioAd a;
        a.Initialize();
        Frames(2);
        std::vector<std::string> consent;
        // rfind with position 0 matches at the start of the text, so this keeps the consent calls
        // in their order and leaves out the other setup calls.
        for (const auto& call : fresh->Calls())
            if (call.rfind("SetGdpr", 0) == 0 || call.rfind("SetDoNotSell", 0) == 0 || call.rfind("SetIsChild", 0) == 0)
                consent.push_back(call);
        EXPECT_EQ(consent, c.expected) << c.gdprApplies << " " << c.attConsent;
        a.Dispose();
    }
    services::IAudioAdSdk::SetCurrent(audio);
}

TEST_F(AudioAdTest, TheLogoIsSetFromTheSettingsAndPauseIsForwarded) {
    Start();
    const auto calls = audio->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetLogo 0 0 150 64"), calls.end());
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(audio->CountOf("ApplicationPause true"), 1);
    EXPECT_EQ(audio->CountOf("ApplicationPause false"), 1);
    Application::Reset();
}

// Three calls, one show: the first is refused because the automatic show is on, the second goes
// through once the setting is off, and the third fails for lack of an ad. The setting is changed
// after the start, so Show must read it on each call.
TEST_F(AudioAdTest, AManualShowIsRefusedWhileTheAutomaticShowIsConfigured) {
    Start();
    LogCapture log;
    EXPECT_FALSE(ad->Show());
    EXPECT_EQ(log.Count(LogLevel::Warning, "set to show after every 2 interstitials"), 1);
    Settings().showAudioAdAfterInterstitial = false;
    EXPECT_TRUE(ad->Show());
    audio->adAvailable = false;
    EXPECT_FALSE(ad->Show());
    EXPECT_EQ(audio->CountOf("Show"), 1);
}

TEST_F(AudioAdTest, DisposeUnhooksTheInterstitialsAndTheUnit) {
    Start();
    ad->Dispose();
    EXPECT_EQ(audio->CountOf("Dispose"), 1);
    HideInterstitial();
    EXPECT_EQ(audio->CountOf("Show"), 0);
    EXPECT_FALSE(ad->HasAdUnit());
    // A second Dispose must do nothing: the ad unit is released once, and the count stays at 1.
    ad->Dispose();
    EXPECT_EQ(audio->CountOf("Dispose"), 1);
}
