// The ads facade: the start sequence's order and waits, the game's ShowRewarded, the banner
// calls before the banner exists, disabling ad types, and bad settings.
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/game/sdk/AdsFixture.h"

using namespace sdk_testing;
using Lumbrook::AdInitializationOrder;
using Lumbrook::AdsManager;
using Lumbrook::AdType;

namespace {

// One order with the ids that are set and the times expected from it. Each object made is followed
// by a 2 s delay, so three objects appear at 0, 2 and 4 s and the start ends at 6.
struct StartCase {
    const char* name;
    AdInitializationOrder order;
    bool banner, interstitial, rewarded;  // ad unit id set
    // Seconds after the start at which each object appears; < 0: never.
    float bannerAt, interstitialAt, rewardedAt, initializedAt;
};

// Runs the start for each order and notes the first frame in which each object exists. With
// Reward_Inter_Banner and no banner id, rewarded comes at 0 and interstitial at 2, and the start
// ends at 4 because the banner's turn adds no delay.
TEST_F(AdsTest, TheStartCreatesTheTypesInTheirOrderWithADelayAfterEachOneMade) {
    const StartCase cases[] = {
        {"Banner_Inter_Reward", AdInitializationOrder::Banner_Inter_Reward, true, true, true, 0, 2, 4, 6},
        {"Banner_Reward_Inter", AdInitializationOrder::Banner_Reward_Inter, true, true, true, 0, 4, 2, 6},
        {"Inter_Reward_Banner", AdInitializationOrder::Inter_Reward_Banner, true, true, true, 4, 0, 2, 6},
        {"Inter_Banner_Reward", AdInitializationOrder::Inter_Banner_Reward, true, true, true, 2, 0, 4, 6},
        {"Reward_Inter_Banner", AdInitializationOrder::Reward_Inter_Banner, true, true, true, 4, 2, 0, 6},
        {"Reward_Banner_Inter", AdInitializationOrder::Reward_Banner_Inter, true, true, true, 2, 4, 0, 6},
        // A creator that makes nothing costs no wait.
        {"Reward_Inter_Banner, no banner id", AdInitializationOrder::Reward_Inter_Banner, false, true, true, -1, 2, 0, 4},
        {"Banner_Inter_Reward, no banner id", AdInitializationOrder::Banner_Inter_Reward, false, true, true, -1, 0, 2, 4},
        {"Inter_Banner_Reward, no interstitial id", AdInitializationOrder::Inter_Banner_Reward, true, false, true, 0, -1, 2, 4},
        {"Banner_Reward_Inter, no rewarded id", AdInitializationOrder::Banner_Reward_Inter, true, true, false, 0, 2, -1, 4},
        {"no ids at all", AdInitializationOrder::Banner_Inter_Reward, false, false, false, -1, -1, -1, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsManager::ResetState();
        Ads().adInitializationOrder = c.order;
        Ads().AOS_BN_AdUnitID = c.banner ? kBN : "";
        Ads().AOS_IS_AdUnitID = c.interstitial ? kIS : "";
        Ads().AOS_RV_AdUnitID = c.rewarded ? kRV : "";
        bool initialized = false;
        AdsManager::OnInitialized.Add(this, [&] { initialized = true; });
        std::map<std::string, double> seen;
        engine::LogCapture log;
        // The world clock runs on from case to case, so times are taken relative to this start.
        const double start = Now();
        AdsManager::Initialize(AdType::All);
        // 48 frames of a quarter second make 12 s, twice the longest start in the table.
        for (int i = 0; i < 48; ++i) {
            // Looks before it steps, so an object made inside Initialize is noted at 0. The count
            // check keeps the first time and ignores later frames.
            if (AdsManager::GetBanner() && !seen.count("banner")) seen["banner"] = Now() - start;
            if (AdsManager::GetInterstitial() && !seen.count("interstitial")) seen["interstitial"] = Now() - start;
            if (AdsManager::GetRewarded() && !seen.count("rewarded")) seen["rewarded"] = Now() - start;
            if (initialized && !seen.count("initialized")) seen["initialized"] = Now() - start;
            world.Step(kStep);
        }
        // Something never seen gives -1, the same value the table uses for never.
        auto at = [&](const char* what) { return seen.count(what) ? seen[what] : -1.0; };
        // An exact comparison works because 2 s is eight frames of 0.25 s, and both are exact in
        // binary.
        EXPECT_DOUBLE_EQ(at("banner"), c.bannerAt);
        EXPECT_DOUBLE_EQ(at("interstitial"), c.interstitialAt);
        EXPECT_DOUBLE_EQ(at("rewarded"), c.rewardedAt);
        EXPECT_DOUBLE_EQ(at("initialized"), c.initializedAt);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Skipping banner initialization"), c.banner ? 0 : 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Skipping intersitial initialization"), c.interstitial ? 0 : 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Skipping rewarded initialization"), c.rewarded ? 0 : 1);
        EXPECT_EQ(AdsManager::OnInitialized.Count(), 0u);  // run once, then cleared
    }
}

TEST_F(AdsTest, TheStartLogsEachCreatorByItsPlace) {
    Ads().adInitializationOrder = AdInitializationOrder::Reward_Inter_Banner;
    engine::LogCapture log;
    StartAds();
    std::vector<std::string> lines;
    // The log writes "Ad type" for the first creator and "Ad Type" for the other two, so the
    // filter has to accept both spellings.
    for (const auto& e : log.Entries())
        if (e.text.find("Ad type: ") != std::string::npos || e.text.find("Ad Type: ") != std::string::npos) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"[OSTRANA][INFO] First Ad type: CreateRewarded",
                                               "[OSTRANA][INFO] Second Ad Type: CreateInterstitial",
                                               "[OSTRANA][INFO] Third Ad Type: CreateBanner"}));
    // These texts are matched as the facade writes them, spelling included.
    EXPECT_TRUE(log.Contains("[OSTRANA][INFO] Createing Rewarded Ad"));
    EXPECT_TRUE(log.Contains("[OSTRANA][INFO] Createing Interstitial Ad"));
    EXPECT_TRUE(log.Contains("[OSTRANA][INFO] Createing Banner Ad"));
}

TEST_F(AdsTest, AnOrderOutsideTheTableIsOneWarningAndTheDefaultOrder) {
    // None of these numbers is a valid order. Each must give one warning, and all three objects
    // must still be made.
    for (unsigned bad : {448u, 0u, 2u}) {
        SCOPED_TRACE(bad);
        AdsManager::ResetState();
        Ads().adInitializationOrder = AdInitializationOrder(bad);
        engine::LogCapture log;
        StartAds();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "adInitializationOrder " + std::to_string(bad) + " is not one of"), 1);
        EXPECT_NE(AdsManager::GetBanner(), nullptr);
        EXPECT_NE(AdsManager::GetInterstitial(), nullptr);
        EXPECT_NE(AdsManager::GetRewarded(), nullptr);
        // First and third place are enough to fix the default order: banner, interstitial,
        // rewarded.
        EXPECT_TRUE(log.Contains("First Ad type: CreateBanner"));
        EXPECT_TRUE(log.Contains("Third Ad Type: CreateRewarded"));
    }
    // The numbers stand for the creators: 0 banner, 1 interstitial, 2 rewarded.
    // Inter_Reward_Banner therefore gives 1, 2, 0.
    EXPECT_EQ(AdsManager::CreatorOrder(AdInitializationOrder::Inter_Reward_Banner), (std::vector<int>{1, 2, 0}));
}

TEST_F(AdsTest, ASecondInitializeOnlyWarnsAndWaitsForTheMediationSdk) {
    // While the mediation SDK is not ready, Initialize can only note what was asked for. Nothing
    // may be made yet.
    mediation->initialized = false;
    engine::LogCapture log;
    AdsManager::Initialize(AdType::All);
    AdsManager::Initialize(AdType::Rewarded);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AdsManager is already initializing or initialized!"), 1);
    // In any of the six orders the banner is made after 4 s at the latest, so its absence after 5
    // s shows that the start is held back.
    Step(5);
    EXPECT_EQ(AdsManager::GetBanner(), nullptr);
    mediation->initialized = true;
    // Sets the waiting start going now that the SDK is ready. The loop below allows 10 s, more
    // than the 6 s a full start takes.
    AdsManager::PrepareManager();
    for (int i = 0; i < 40 && AdsManager::IsInitializingAdTypes(); ++i) StepFrames(1);
    EXPECT_NE(AdsManager::GetRewarded(), nullptr);
    // All types are active, so the second call, which named Rewarded alone, did not narrow the
    // first request.
    EXPECT_TRUE(AdsManager::IsAdTypeActive(AdType::All));
}

TEST_F(AdsTest, ShowRewardedBeforeTheRewardedObjectExistsIsFalseAndStoresNothing) {
    engine::LogCapture log;
    int paid = 0;
    // A refused show must also drop its callback. The reward raised further down would otherwise
    // pay it.
    EXPECT_FALSE(AdsManager::ShowRewarded([&] { ++paid; }));
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "ShowRewarded is called but rewarded ad is not created or has been destroyed! - AD UNIT ID: islands-rewarded"),
              1);
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    StartAds();
    StepFrames(2);
    ASSERT_TRUE(AdsManager::IsRewardedReady());
    // Raises the reward by hand with no show before it. The count stays at 0 because no callback
    // is stored.
    mediation->rewarded.rewardReceived.Invoke(kRV, services::Reward{}, services::AdInfo{});
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(AdsManager::ShowRewarded(nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Rewarding callback is not set properly!"), 1);
    // The ad was loaded and ready, so it was the missing callback that kept the show from reaching
    // the SDK.
    EXPECT_EQ(CallCount("ShowRewardedAd islands-rewarded"), 0);
}

// Goes through the moments at which the SDK can grant a reward. The callback is dropped once it
// has paid, so a reward given twice still pays once, while an ad closed without a reward pays
// nothing.
TEST_F(AdsTest, ALoadedAdPaysOnceOnTheRewardWhetherItComesBeforeOrAfterTheCloseAndNeverOnAnEarlyClose) {
    struct Case {
        RW when;
        int paid;
    };
    for (Case c : {Case{RW::BeforeHidden, 1}, Case{RW::AfterHidden, 1}, Case{RW::Twice, 1}, Case{RW::Never, 0}}) {
        SCOPED_TRACE(int(c.when));
        AdsManager::ResetState();
        ScriptUnit(kRV, true, c.when);
        StartAds(AdType::Rewarded);
        StepFrames(2);
        ASSERT_TRUE(AdsManager::IsRewardedReady());
        int paid = 0, after = 0;
        // Counts closes and not rewards: it must reach 1 in the case that pays nothing too.
        AdsManager::OnAfterRewarded().Add(this, [&] { ++after; });
        engine::LogCapture log;
        EXPECT_TRUE(AdsManager::ShowRewarded([&] { ++paid; }));
        EXPECT_TRUE(log.Contains("[OSTRANA][INFO] Show Rewarded"));
        EXPECT_EQ(paid, 0);  // not before the SDK says so
        // One frame brings the end of the shown ad, and the other gives the next load time to be
        // answered before the last check.
        StepFrames(2);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(after, 1);
        // An early close keeps the callback until the next ShowRewarded replaces it.
        EXPECT_EQ(AdsManager::GetRewarded()->HasReward(), c.paid == 0);
        // The next ad is asked for after the close.
        EXPECT_TRUE(AdsManager::IsRewardedReady());
    }
}

TEST_F(AdsTest, ASecondShowBeforeThePayReplacesTheCallbackAndAFailedShowStoresNothing) {
    // Answers are held until ReleaseHeld, so the test can place a second show between the start of
    // an ad and its reward.
    ScriptUnit(kRV, true, RW::BeforeHidden, services::Delivery::Never);
    StartAds(AdType::Rewarded);
    mediation->ReleaseHeld();  // the first load
    ASSERT_TRUE(AdsManager::IsRewardedReady());
    std::vector<std::string> paid;
    EXPECT_TRUE(AdsManager::ShowRewarded([&] { paid.push_back("first"); }));
    // Nothing is loaded while the first ad shows: this offer was told there is no ad, and
    // must not take the first ad's reward.
    EXPECT_FALSE(AdsManager::ShowRewarded([&] { paid.push_back("no ad"); }));
    // The first ad pays and closes, and the load the failed show asked for answers.
    mediation->ReleaseHeld();
    EXPECT_EQ(paid, (std::vector<std::string>{"first"}));
    ASSERT_TRUE(AdsManager::IsRewardedReady());
    EXPECT_TRUE(AdsManager::ShowRewarded([&] { paid.push_back("second"); }));
    // Makes the SDK report a loaded ad while the answers of the second show are still held. The
    // third show then goes through and replaces the callback before it was paid.
    mediation->SetReady(kRV, true);
    EXPECT_TRUE(AdsManager::ShowRewarded([&] { paid.push_back("third"); }));
    mediation->ReleaseHeld();  // both shows answer: one reward each, but only the last callback was kept
    // The first of the two rewards takes "third" and leaves nothing for the other, so "second" is
    // never paid.
    EXPECT_EQ(paid, (std::vector<std::string>{"first", "third"}));
}

TEST_F(AdsTest, ShowAndHideBannerBeforeTheBannerExistsDecideWhetherItShowsOnCreation) {
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        AdsManager::ResetState();
        mediation->ClearCalls();
        // The setting is the opposite of the early call, so the result shows that the call wins
        // over the setting.
        Ads().showBannerOnLoad = !show;
        engine::LogCapture log;
        if (show) {
            AdsManager::ShowBanner();
            EXPECT_TRUE(log.Contains("ShowBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: islands-banner"));
        } else {
            AdsManager::HideBanner();
            EXPECT_TRUE(log.Contains("HideBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: islands-banner"));
        }
        // Before the creation nothing is displayed in either case. The wish is kept and takes
        // effect when StartAds makes the banner.
        EXPECT_FALSE(AdsManager::IsBannerDisplayed());
        StartAds(AdType::Banner);
        EXPECT_EQ(AdsManager::IsBannerDisplayed(), show);
        EXPECT_EQ(CallCount("ShowBanner islands-banner"), show ? 1 : 0);
        EXPECT_TRUE(AdsManager::IsBannerReady());
    }
}

TEST_F(AdsTest, DisableAllDisposesTheThreeObjectsAndUnhooksThem) {
    StartAds();
    StepFrames(2);
    // Taken before the disable, since the later check asks only that this number has gone down.
    const size_t hiddenBefore = mediation->rewarded.hidden.Count();
    engine::LogCapture log;
    AdsManager::DisableAdType(AdType::All);
    EXPECT_EQ(AdsManager::GetBanner(), nullptr);
    EXPECT_EQ(AdsManager::GetInterstitial(), nullptr);
    EXPECT_EQ(AdsManager::GetRewarded(), nullptr);
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Rewarded));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Banner));
    EXPECT_FALSE(AdsManager::ShowRewarded([] {}));
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    // Without an interstitial object the time left is 0, although showing one is refused.
    EXPECT_FLOAT_EQ(AdsManager::GetTimeUntilNextInterstitial(), 0.f);
    std::vector<std::string> disposing;
    for (const auto& e : log.Entries())
        if (e.text.find("Disposing") != std::string::npos) disposing.push_back(e.text);
    // Disposal has an order of its own, with rewarded before interstitial, whatever order the
    // objects were made in.
    EXPECT_EQ(disposing, (std::vector<std::string>{"[OSTRANA][INFO] Disposing Banner Ad", "[OSTRANA][INFO] Disposing Rewarded Ad",
                                                   "[OSTRANA][INFO] Disposing Interstitial Ad"}));
    EXPECT_EQ(CallCount("DestroyBanner islands-banner"), 1);
    // Every handler of the objects and the facade's loaded hook are gone.
    EXPECT_EQ(mediation->rewarded.loaded.Count(), 0u);
    EXPECT_EQ(mediation->rewarded.rewardReceived.Count(), 0u);
    EXPECT_EQ(mediation->interstitial.hidden.Count(), 0u);
    EXPECT_EQ(mediation->banner.loadFailed.Count(), 0u);
    EXPECT_LT(mediation->rewarded.hidden.Count(), hiddenBefore);
    // A second disable finds nothing and changes nothing.
    AdsManager::DisableAdType(AdType::All);
}

// The handlers dispose of the object whose code is running at that moment. The step under way must
// still finish: the reward is paid, and the interstitial goes to the SDK.
TEST_F(AdsTest, AHandlerThatDisablesItsAdTypeMidShowEndsThatStepSafely) {
    StartAds();
    StepFrames(2);
    // Runs after the close, at the point where the next rewarded ad would be loaded. With the
    // object gone the load count has to stay at 1.
    AdsManager::OnAfterRewarded().Add(this, [] { AdsManager::DisableAdType(AdType::Rewarded); });
    AdsManager::OnBeforeInterstitial().Add(this, [] { AdsManager::DisableAdType(AdType::Interstitial); });
    int paid = 0;
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++paid; }));
    StepFrames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(AdsManager::GetRewarded(), nullptr);
    EXPECT_EQ(CallCount("LoadRewardedAd islands-rewarded"), 1);  // nothing loads for a disposed object
    // Steps past the 30 s interval, so that the show gets as far as the handler that disables
    // interstitials.
    Step(31);
    // The show still counts as done although its object was disposed of on the way, and the SDK
    // gets exactly one show call.
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    EXPECT_EQ(AdsManager::GetInterstitial(), nullptr);
    EXPECT_EQ(CallCount("ShowInterstitial islands-interstitial"), 1);
    // Lets the callbacks of the shown interstitial arrive now that no object is left to take them.
    StepFrames(2);
}

TEST_F(AdsTest, OnRewardedAdLoadedRunsForEveryLoadedRewardedAd) {
    int loaded = 0;
    AdsManager::OnRewardedAdLoaded.Add(this, [&] { ++loaded; });
    ScriptUnit(kRV, true, RW::BeforeHidden);
    StartAds(AdType::Rewarded);
    StepFrames(1);
    EXPECT_EQ(loaded, 1);
    AdsManager::ShowRewarded([] {});
    // Time for the first ad to close and for the load after it to be answered, which is the second
    // run of the handler.
    StepFrames(3);
    EXPECT_EQ(loaded, 2);
}

// The keys are set but the fixture cleared the makers and this test registers none. A key alone
// must therefore make nothing, and each facade call must cope with the missing object.
TEST_F(AdsTest, AudioAndInGameCallsAnswerAsNeverCreatedUntilTheirMakersRegister) {
    Ads().AOS_AudioAdApiKey = "audio-key";
    Ads().AOS_InGameAdApiKey = "in-game-key";
    engine::LogCapture log;
    StartAds();
    EXPECT_EQ(AdsManager::GetAudioAd(), nullptr);
    EXPECT_EQ(AdsManager::GetInGameAd(), nullptr);
    EXPECT_FALSE(AdsManager::ShowAudioAd());
    EXPECT_FALSE(AdsManager::IsAudioAdReady());
    AdsManager::HideAudioAd();
    EXPECT_FALSE(AdsManager::LinkLogoToRectTransform(0, nullptr, nullptr));
    EXPECT_FALSE(AdsManager::InitializeInGameAds(nullptr));  // started on load already
    AdsManager::ChangeInGameAdCamera(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ChangeInGameAdCamera"), 1);
}

// What the start sequence asks of the audio and in-game ads once their makers register.
struct FakeAudioAd : Lumbrook::IAudioAd {
    // Not owned. It points into the test that made the ad, so the ad must be disposed of while
    // that vector still exists.
    std::vector<std::string>* log;
    explicit FakeAudioAd(std::vector<std::string>* l) : log(l) {}
    void Initialize() override { log->push_back("audio Initialize"); }
    bool IsReady() override { return true; }
    bool Show() override {
        log->push_back("audio Show");
        return true;
    }
    void Hide() override { log->push_back("audio Hide"); }
    bool LinkLogoToRectTransform(int, engine::RectTransform*, engine::Canvas*) override { return true; }
    void Dispose() override { log->push_back("audio Dispose"); }
};
// Records nothing, because the test takes the time of creation in the maker itself.
struct FakeInGameAd : Lumbrook::IInGameAd {
    void Dispose() override {}
};

TEST_F(AdsTest, RegisteredAudioAndInGameAdsAreMadeAfterTheThreeObjectsWithOneMoreWait) {
    std::vector<std::string> calls;
    double audioAt = -1, inGameAt = -1;
    const double start = Now();
    Lumbrook::AdExtensions::RegisterAudioAd([&] {
        // Noted inside the maker, so it is the exact frame of creation and not the first frame in
        // which the object is seen.
        audioAt = Now() - start;
        return std::make_unique<FakeAudioAd>(&calls);
    });
    Lumbrook::AdExtensions::RegisterInGameAds(
        [&](engine::Camera*) {
            inGameAt = Now() - start;
            return std::make_unique<FakeInGameAd>();
        },
        [](engine::Camera&) {});
    Ads().AOS_AudioAdApiKey = "audio-key";
    Ads().AOS_InGameAdApiKey = "in-game-key";
    StartAds();
    // The three objects are made at 0, 2 and 4 s and each is followed by the 2 s delay. That puts
    // the audio ad at 6 and, one more delay later, the in-game ads at 8.
    EXPECT_DOUBLE_EQ(audioAt, 6);
    EXPECT_DOUBLE_EQ(inGameAt, 8);
    EXPECT_EQ(calls, (std::vector<std::string>{"audio Initialize"}));
    EXPECT_TRUE(AdsManager::ShowAudioAd());
    AdsManager::HideAudioAd();
    EXPECT_EQ(calls, (std::vector<std::string>{"audio Initialize", "audio Show", "audio Hide"}));
    // Resets here instead of leaving it to TearDown: the audio ad writes its Dispose into calls, a
    // local that no longer exists by then.
    AdsManager::ResetState();
    EXPECT_EQ(calls.back(), "audio Dispose");
}

TEST_F(AdsTest, AnUnknownBannerPositionOrANegativeIntervalIsOneErrorNamingTheFieldAndItsDefault) {
    // Starts from the good settings and spoils three fields, so any error logged must come from
    // one of those three.
    std::ifstream in(Fixtures("good") + "/OstranaSettings.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    doc["adSettings"]["bannerPosition"] = 12;
    doc["adSettings"]["interstitialInterval"] = -5.0;
    doc["adSettings"]["adInitializationDelay"] = -1.0;
    const std::string dir = ::testing::TempDir() + "/ads_bad_settings";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/OstranaSettings.json") << doc.dump(2);
    engine::Resources::SetRoot(dir);
    // The settings are kept once read. Without this the facade would go on using the good ones and
    // never open the new file.
    Lumbrook::OstranaSettings::ResetCache();
    // Must be in place before the next line, because that first access reads the file and logs the
    // errors.
    engine::LogCapture log;
    const Lumbrook::AdSettings& ads = Lumbrook::OstranaSettings::AdSettings();
    EXPECT_EQ(ads.bannerPosition, 7);
    EXPECT_FLOAT_EQ(ads.interstitialInterval, 30.f);
    EXPECT_FLOAT_EQ(ads.adInitializationDelay, 2.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/adSettings/bannerPosition: unknown banner position 12"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/adSettings/interstitialInterval"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/adSettings/adInitializationDelay"), 1);
    // One error for each bad field and no others, so a bad value is replaced by its default
    // without upsetting the rest of the file.
    EXPECT_EQ(log.Errors(), 3);
}

}  // namespace
