// The SDK test panel on the shipped "OstranaTest" scene: its shipped input script drives every
// button on the embedded mediation and audio ads, and the panel keeps its texts, its overlay
// and the SDK's log level as it should.
#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sdk/AudioAd.h"
#include "game/sdk/CPButton.h"
#include "game/sdk/OstranaTestScript.h"
#include "game/sdk/Review.h"
#include "services/ads/EmbeddedMediationSdk.h"
#include "services/audioad/AudioAdSdk.h"
#include "services/ingamead/InGameAdSdk.h"
#include "services/review/StoreReview.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::AdsManager;
using Lumbrook::OstranaTestScript;

namespace {

struct TestPanelTest : sdk_testing::SdkTest {
    std::shared_ptr<services::EmbeddedMediationSdk> embedded = std::make_shared<services::EmbeddedMediationSdk>(
        services::EmbeddedAdTimings{1.0f, 3.0f, 3.0f});
    std::shared_ptr<services::EmbeddedAudioAdSdk> audio = std::make_shared<services::EmbeddedAudioAdSdk>();
    std::shared_ptr<services::FakeInGameAdSdk> inGame = std::make_shared<services::FakeInGameAdSdk>();
    std::shared_ptr<services::FakeStoreReview> store = std::make_shared<services::FakeStoreReview>();

    void SetUp() override {
        SdkTest::SetUp();
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        Lumbrook::OstranaSettings::ResetCache();
        Lumbrook::Keys::Reload();
        services::IMediationSdk::SetCurrent(embedded);
        services::IAudioAdSdk::SetCurrent(audio);
        services::IInGameAdSdk::SetCurrent(inGame);
        services::IStoreReview::SetCurrent(store);
        Lumbrook::Review::SetPollSleep([](std::chrono::milliseconds) {});
        Application::SetIdentifier("com.islands.game");
        Lumbrook::OstranaSettings::SetLogLevel(Lumbrook::LogLevel::Info);
    }
    void TearDown() override {
        AdsManager::ResetState();
        Lumbrook::Review::ResetState();
        Lumbrook::Review::SetPollSleep(nullptr);
        services::IMediationSdk::SetCurrent(nullptr);
        services::IAudioAdSdk::SetCurrent(nullptr);
        services::IInGameAdSdk::SetCurrent(nullptr);
        services::IStoreReview::SetCurrent(nullptr);
        Application::Reset();
        SdkTest::TearDown();
    }
    void Step() {
        Lumbrook::Review::JoinWorkers();
        Settle();
    }
    OstranaTestScript* Panel() {
        SceneObject* canvas = world.Find("Test Canvas");
        return canvas ? canvas->GetComponent<OstranaTestScript>() : nullptr;
    }
    static std::string Label(const Ref<Button>& b) { return b->GetSceneObject()->GetComponentInChildren<Text>()->GetText(); }
    SceneObject* Overlay() { return Panel()->_bigBadCanvas.Get(); }
};

}  // namespace

TEST_F(TestPanelTest, TheShippedScriptDrivesEveryButtonOfTheShippedScene) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::Get().LoadScene("OstranaTest"));
    ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/OstranaTest.json"));
    OstranaTestScript* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Step();
    // The in-game SDK takes the scene's camera at once, before it is started.
    ASSERT_FALSE(inGame->Calls().empty());
    EXPECT_EQ(inGame->Calls().front(), "SetMainCamera Main Camera");
    EXPECT_EQ(Label(panel->_showInterstitialButton), "Loading Interstitial..");

    int overlayOn = 0;
    bool overlayWas = false, sawCountdown = false;
    const int frames = 60 * 60 - 1;
    for (int i = 0; i < frames; ++i) {
        Step();
        const bool on = Overlay()->ActiveSelf();
        if (on && !overlayWas) ++overlayOn;
        overlayWas = on;
        if (i == 60 * 10) {
            // A loaded interstitial in the first 30 s of the process counts down.
            const std::string text = Label(panel->_showInterstitialButton);
            sawCountdown = text.rfind("Waiting for ", 0) == 0 && text.find(" seconds..") != std::string::npos;
            EXPECT_FALSE(panel->_showInterstitialButton->GetInteractable()) << text;
            EXPECT_EQ(Label(panel->_showRewardedButton), "Show Rewarded");
            EXPECT_TRUE(panel->_showRewardedButton->GetInteractable());
        }
    }
    EXPECT_TRUE(sawCountdown);
    EXPECT_EQ(world.GetActiveScene().name, "OstranaTest");

    // The initialise button, pressed first, then told the manager is ready.
    EXPECT_EQ(Label(panel->_initializeAdsManagerButton), "Ads Manager Initialized");
    EXPECT_FALSE(panel->_initializeAdsManagerButton->GetInteractable());
    EXPECT_EQ(AdsManager::Calls().at(0), "Initialize All");

    // The rewarded ad and the interstitial each covered the screen while they showed.
    EXPECT_EQ(overlayOn, 2);
    EXPECT_FALSE(Overlay()->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Info, "SHOW LOADING CANVAS"), 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "HIDE LOADING CANVAS AFTER AD"), 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "-- Your Reward --"), 1);
    EXPECT_GE(log.Count(LogLevel::Info, "REWARED IS READY"), 1);

    // Stage events, the review, the debugger.
    const auto names = analytics->EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Try"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Clear"), 1);
    EXPECT_EQ(store->Calls(), (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow fake-review"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "mediation debugger:"), 1);

    // The audio logo: linked by the anchor and by its button; a manual show refused (the
    // automatic show is on), and the automatic one after the hidden interstitial, paid.
    EXPECT_EQ(log.Count(LogLevel::Debug, "audio ad: logo linked to Audio Ad Anchor at 4"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Do you really want to show it manually?"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "audio ad: playing an audio advert"), 1);
    bool audioPaid = false;
    for (const auto& r : attribution->Revenues())
        audioPaid |= r.platform == Lumbrook::AudioAd::kPlatformName && r.amount == 0.001 && r.currency == "USD";
    EXPECT_TRUE(audioPaid);

    // The disable buttons, last.
    EXPECT_FALSE(AdsManager::IsAdTypeActive(Lumbrook::AdType::Banner));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(Lumbrook::AdType::Interstitial));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(Lumbrook::AdType::Rewarded));
    EXPECT_EQ(Label(panel->_showRewardedButton), "Loading Rewarded..");
    EXPECT_FALSE(panel->_showBannerButton->GetInteractable());
    EXPECT_FALSE(panel->_hideBannerButton->GetInteractable());

    // The cross-promotion button plays another of the makers' apps, never this one.
    auto* cp = world.Find("CP Button")->GetComponent<Lumbrook::CPButton>();
    EXPECT_TRUE(world.Find("CP Button")->GetComponent<VideoPlayer>()->IsPlaying());
    EXPECT_NE((*cp->_videoList)[cp->_mediaIndex].name, "Islands");

    EXPECT_EQ(Lumbrook::OstranaSettings::GetLogLevel(), Lumbrook::LogLevel::Info);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(TestPanelTest, TheBannerButtonsFollowTheBannerAndAFrameLeavesTheLogLevel) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("OstranaTest"));
    OstranaTestScript* panel = Panel();
    Step();  // its start: the banner asked for
    for (auto level : {Lumbrook::LogLevel::Debug, Lumbrook::LogLevel::Error, Lumbrook::LogLevel::Info}) {
        Lumbrook::OstranaSettings::SetLogLevel(level);
        LogCapture log;
        Step();
        EXPECT_EQ(Lumbrook::OstranaSettings::GetLogLevel(), level);
        // The polling of objects that do not exist yet writes nothing.
        EXPECT_EQ(log.Count(LogLevel::Info, "is not created or has been destroyed"), 0);
    }
    EXPECT_FALSE(panel->_showBannerButton->GetInteractable());
    for (int i = 0; i < 60 * 5 && !AdsManager::IsBannerReady(); ++i) Step();
    ASSERT_TRUE(AdsManager::IsBannerReady());
    Step();
    // The panel showed the banner at start: only hiding is offered.
    EXPECT_FALSE(panel->_showBannerButton->GetInteractable());
    EXPECT_TRUE(panel->_hideBannerButton->GetInteractable());
    panel->Ads_HideBN();
    Step();
    EXPECT_TRUE(panel->_showBannerButton->GetInteractable());
    EXPECT_FALSE(panel->_hideBannerButton->GetInteractable());
}
