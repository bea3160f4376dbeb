/*
 * Starts the SDK against the fixture's fake services and checks what each fake was asked, in what
 * order and at what moment. A test first sets how the fakes answer (at once, from a worker thread
 * or not at all), then calls RunLoadHooks() and moves time on with Seconds(), Frames() or Settle()
 * past the two-second delay. The answer from the mediation SDK lets the social SDK, attribution,
 * the finish step and the ads manager follow in turn. Results are read from the fakes' call lists,
 * the SDK status and a LogCapture, which has to exist before the lines it should hold are written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::Ostrana;
using Lumbrook::EventTracker;
using Lumbrook::InitializationStatus;
using Lumbrook::OstranaSettings;
using Lumbrook::AdType;
using Lumbrook::AdsManager;
using Lumbrook::Keys;
using sdk_testing::SdkTest;

namespace {

// Compares whole strings, so a call recorded with arguments has to be given with them. Position
// and repeats are ignored; tests that care about those compare the full list.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Reads the file directly instead of through Keys, so the expected values do not depend on the
// loader being tested. A missing or malformed file makes parse() throw.
nlohmann::json FixtureKeys() {
    std::ifstream in(sdk_testing::Fixtures("good") + "/Settings/Keys.json");
    return nlohmann::json::parse(in);
}

// Index of the first captured line containing `needle`, or -1.
int LineOf(const LogCapture& log, std::string_view needle) {
    for (size_t i = 0; i < log.Entries().size(); ++i)
        if (log.Entries()[i].text.find(needle) != std::string::npos) return int(i);
    return -1;
}

}  // namespace

TEST_F(SdkTest, TheMediationSdkStartsTwoSecondsOfScaledTimeAfterTheFirstScene) {
    // With no answer the start halts right after InitializeSdk, so the exact call list and the
    // Initializing status can still be seen at the end.
    mediation->initDelivery = services::Delivery::Never;
    RunLoadHooks();
    EXPECT_EQ(Ostrana::Status(), InitializationStatus::NotInitialized);
    Seconds(1.9f);
    EXPECT_FALSE(Has(mediation->Calls(), "InitializeSdk"));
    // 1.9 + 0.15 = 2.05 s, just past the two-second delay.
    Seconds(0.15f);
    EXPECT_EQ(mediation->Calls(), (std::vector<std::string>{"SetSdkKey", "InitializeSdk"}));
    EXPECT_EQ(Ostrana::Status(), InitializationStatus::Initializing);
}

TEST_F(SdkTest, TheDelayIsScaledTime) {
    RunLoadHooks();
    // At half scale two scaled seconds take four unscaled ones: 3.9 s make 1.95 scaled, and the
    // further 0.2 s bring it to 2.05.
    Time::SetTimeScale(0.5f);
    Seconds(3.9f);
    EXPECT_FALSE(Has(mediation->Calls(), "InitializeSdk"));
    Seconds(0.2f);
    EXPECT_TRUE(Has(mediation->Calls(), "InitializeSdk"));
    Time::SetTimeScale(1.f);
}

TEST_F(SdkTest, AWorkerThreadCallbackStartsTheRestOnTheMainThreadInOrder) {
    LogCapture log;
    // Held, then answered from a thread of the test's own: a double's worker could answer
    // inside the frames below and be drained before the checks.
    mediation->initDelivery = services::Delivery::Never;
    // Both flags start at the value that fails the checks below, so a handler that never ran
    // cannot pass unnoticed.
    bool adsManagerTouchedBeforeHandler = true;
    bool attributionExistedForHandler = false;
    // The handler samples the state at the moment it runs: the attribution object must exist
    // already, and the ads manager must not have been called yet.
    Ostrana::OnOstranaInitialized.Add([&] {
        adsManagerTouchedBeforeHandler = !AdsManager::Calls().empty();
        attributionExistedForHandler = Ostrana::AttributionObject() != nullptr;
    });
    RunLoadHooks();
    Seconds(2.05f);
    ASSERT_TRUE(Has(mediation->Calls(), "InitializeSdk"));
    // join() returns after the callback has finished, so the checks below do not race with it.
    std::thread([this] { mediation->CompleteInitialization(); }).join();
    // The callback has come and gone on its worker: nothing of it ran there.
    EXPECT_TRUE(social->Calls().empty());
    EXPECT_TRUE(attribution->Calls().empty());
    EXPECT_EQ(Ostrana::Status(), InitializationStatus::Initializing);
    // One frame drains the work that the callback handed to the main thread, and the whole
    // remaining start happens in it.
    Frames(1);
    EXPECT_EQ(Ostrana::Status(), InitializationStatus::Initialized);
    // The fake is asked twice: before Init, to see whether it is needed, and after its answer, to
    // see whether it worked. ActivateApp follows a yes.
    EXPECT_EQ(social->Calls(), (std::vector<std::string>{"IsInitialized", "Init", "IsInitialized", "ActivateApp"}));
    EXPECT_EQ(attribution->Calls(), (std::vector<std::string>{"Initialize", "Register"}));
    EXPECT_EQ(AdsManager::Calls(), (std::vector<std::string>{"PrepareManager", "Initialize All", "InitializeAdTypes"}));
    EXPECT_FALSE(adsManagerTouchedBeforeHandler);
    EXPECT_TRUE(attributionExistedForHandler);
    // Social, attribution, the finish step, the ads manager: the order of their lines.
    int socialLine = LineOf(log, "Initializing the social SDK");
    int attributionLine = LineOf(log, "Initializing the attribution SDK");
    int bannerLine = LineOf(log, "Ostrana 3.1.1");
    int adsLine = LineOf(log, "Preparing Ads Manager");
    // One check for presence is enough. A missing line gives -1, and if any of the later three
    // were missing, the chain of strict comparisons would fail.
    EXPECT_GE(socialLine, 0);
    EXPECT_LT(socialLine, attributionLine);
    EXPECT_LT(attributionLine, bannerLine);
    EXPECT_LT(bannerLine, adsLine);
    EXPECT_EQ(mediation->revenueDelivery, services::Delivery::MainThread);
    EXPECT_EQ(mediation->interstitial.revenuePaid.Count(), 1u);  // the revenue sender
    // The tracker gets ready later than the SDK, because its own service check is answered on a
    // worker. Its revenue subscription therefore raises the count from 1 to 2 here and not above.
    Settle();
    ASSERT_TRUE(EventTracker::IsInitialized());
    EXPECT_EQ(mediation->interstitial.revenuePaid.Count(), 2u);  // and the tracker
}

TEST_F(SdkTest, TheBannerLinesCarryVersionLevelAndTestMode) {
    LogCapture log;
    mediation->initDelivery = services::Delivery::Synchronous;
    // Set before the load hooks so that the value is in place when the banner is written.
    OstranaSettings::Instance()->isTestMode = true;
    RunLoadHooks();
    Seconds(2.1f);
    ASSERT_TRUE(Ostrana::isInitialized());
    std::string expected = "[OSTRANA][INFO] \n================== Ostrana 3.1.1 ==================\n    Log Level: Info\n"
                           "    Test Mode: True\n" + std::string(56, '=') + "\n";
    EXPECT_EQ(log.Count(LogLevel::Info, expected), 1);
    bool exact = false;
    // Count() is given mere fragments in other tests, so a match there does not rule out extra
    // text around the banner. This loop asks for equality with the whole entry.
    for (auto& e : log.Entries()) exact |= e.text == expected;
    EXPECT_TRUE(exact);
}

TEST_F(SdkTest, TheBannerIsGatedLikeEveryInfoLine) {
    LogCapture log;
    mediation->initDelivery = services::Delivery::Synchronous;
    // Two enums share the name LogLevel: Lumbrook's is the threshold the SDK filters by, while the
    // engine's, used below, is the severity of a captured line.
    OstranaSettings::SetLogLevel(Lumbrook::LogLevel::Warning);
    RunLoadHooks();
    Seconds(2.1f);
    ASSERT_TRUE(Ostrana::isInitialized());
    EXPECT_FALSE(log.Contains("Ostrana 3.1.1"));
    EXPECT_EQ(log.Count(LogLevel::Info), 0);
}

TEST_F(SdkTest, WithoutInitializeOnLaunchNothingStartsUntilInitializeIsCalled) {
    LogCapture log;
    OstranaSettings::Instance()->initializeOnLaunch = false;
    mediation->initDelivery = services::Delivery::Synchronous;
    RunLoadHooks();
    // Five seconds are far beyond the launch delay, so an empty call list means the start is off,
    // not merely late.
    Seconds(5.f);
    EXPECT_TRUE(mediation->Calls().empty());
    // A manual start does not wait two seconds: InitializeSdk is already recorded before another
    // frame has run.
    Ostrana::Initialize();
    EXPECT_TRUE(Has(mediation->Calls(), "InitializeSdk"));
    Frames(1);
    EXPECT_TRUE(Ostrana::isInitialized());
    Ostrana::Initialize();
    // The count of 1 covers both manual calls, so the first gave no such warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[OSTRANA][WARN] Ostrana is already initialized or initializing!"), 1);
}

TEST_F(SdkTest, InitializeWhileStartingOnLaunchOnlyWarns) {
    LogCapture log;
    RunLoadHooks();
    // Called while the launch delay is still running. The empty call list below shows that the
    // manual call did not cut that delay short.
    Ostrana::Initialize();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "[OSTRANA][WARN] initializeOnLaunch is true. Please do not call Initialize() manually."),
              1);
    EXPECT_TRUE(mediation->Calls().empty());
}

TEST_F(SdkTest, HandlersRunOnceAndOneAddedAfterStartUpNeverRuns) {
    mediation->initDelivery = services::Delivery::Synchronous;
    int early = 0, late = 0;
    Ostrana::OnOstranaInitialized.Add([&] { ++early; });
    RunLoadHooks();
    Seconds(2.1f);
    ASSERT_TRUE(Ostrana::isInitialized());
    Ostrana::OnOstranaInitialized.Add([&] { ++late; });
    // Gives a late or repeated run of the handlers time to show up in the counters.
    Seconds(1.f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    // The late handler is not kept for later either: the list is empty although Add() was called
    // after start-up.
    EXPECT_EQ(Ostrana::OnOstranaInitialized.Count(), 0u);
}

TEST_F(SdkTest, AMediationSdkThatNeverAnswersLeavesTheSdkInitializing) {
    mediation->initDelivery = services::Delivery::Never;
    RunLoadHooks();
    Seconds(5.f);
    EXPECT_EQ(Ostrana::Status(), InitializationStatus::Initializing);
    EXPECT_TRUE(social->Calls().empty());
    EXPECT_TRUE(AdsManager::Calls().empty());
    // Waiting has no time limit here: an answer after five seconds still completes the start on
    // the next frame.
    mediation->CompleteInitialization();
    Frames(1);
    EXPECT_TRUE(Ostrana::isInitialized());
}

TEST_F(SdkTest, TheKeysComeFromTheSettingsFileAndAreNeverLogged) {
    LogCapture log;
    nlohmann::json keys = FixtureKeys();
    // Debug lets the more detailed lines through as well, so the search for key values covers them
    // too.
    OstranaSettings::SetLogLevel(Lumbrook::LogLevel::Debug);
    mediation->initDelivery = services::Delivery::Synchronous;
    RunLoadHooks();
    Seconds(2.1f);
    ASSERT_TRUE(Ostrana::isInitialized());
    EXPECT_EQ(mediation->SdkKey(), keys["OSTRANA_MEDIATION_KEY"].get<std::string>());
    EXPECT_EQ(attribution->apiKey, keys["OSTRANA_ATTRIBUTION_API_KEY"].get<std::string>());
    EXPECT_EQ(attribution->secret, keys["OSTRANA_ATTRIBUTION_SECRET_KEY"].get<std::string>());
    EXPECT_EQ(mediation->SdkKey().size(), 86u);
    // Searches for every value in the file, including keys not compared above. A failure prints
    // the key's name and not its value.
    for (auto& [name, value] : keys.items()) EXPECT_FALSE(log.Contains(value.get<std::string>())) << name;
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SdkTest, AnEnvironmentVariableOverridesAKey) {
    std::string key(86, 'k');
    // The last argument, 1, replaces a value that the environment may already hold.
    setenv("OSTRANA_MEDIATION_KEY", key.c_str(), 1);
    Keys::Reload();
    EXPECT_EQ(Keys::OSTRANA_MEDIATION_KEY(), key);
    // The variable belongs to the whole process, so it is removed again. The second Reload() then
    // shows that the override does not outlive it.
    unsetenv("OSTRANA_MEDIATION_KEY");
    Keys::Reload();
    EXPECT_EQ(Keys::OSTRANA_MEDIATION_KEY(), FixtureKeys()["OSTRANA_MEDIATION_KEY"].get<std::string>());
}

TEST_F(SdkTest, MissingKeysAreOneErrorEachAndStartUpGoesOn) {
    UseContent("nokeys");
    LogCapture log;
    mediation->initDelivery = services::Delivery::Synchronous;
    RunLoadHooks();
    Seconds(2.1f);
    // A missing key is logged as an error but does not hold the SDK back from becoming
    // initialized.
    EXPECT_TRUE(Ostrana::isInitialized());
    EXPECT_EQ(log.Count(LogLevel::Error, "OSTRANA_MEDIATION_KEY: missing"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "OSTRANA_ATTRIBUTION_API_KEY: missing"), 1);
    EXPECT_EQ(mediation->SdkKey(), "");
}

// One row of the table below. The three flags after the name and the delivery configure the fake;
// calls and warns are the expected result. A row with throws set must also log one exception.
struct SocialCase {
    const char* name;
    bool alreadyInitialized;
    bool throws;
    bool succeeds;
    services::Delivery delivery;
    std::vector<std::string> calls;
    bool warns;
};

TEST_F(SdkTest, SocialSdkOutcomesNeverStopStartUp) {
    // The lists show where each start breaks off. In "fails" the second IsInitialized says no, so
    // ActivateApp is left out and a warning is due. In "throws" nothing follows Init. "never
    // answers" has the same list as "throws" but no warning, since no failure was reported.
    const SocialCase cases[] = {
        {"already running", true, false, true, services::Delivery::Synchronous, {"IsInitialized", "ActivateApp"}, false},
        {"starts", false, false, true, services::Delivery::Synchronous, {"IsInitialized", "Init", "IsInitialized", "ActivateApp"}, false},
        {"starts on a worker", false, false, true, services::Delivery::WorkerThread, {"IsInitialized", "Init", "IsInitialized", "ActivateApp"}, false},
        {"fails", false, false, false, services::Delivery::Synchronous, {"IsInitialized", "Init", "IsInitialized"}, true},
        {"throws", false, true, true, services::Delivery::Synchronous, {"IsInitialized", "Init"}, true},
        {"never answers", false, false, true, services::Delivery::Never, {"IsInitialized", "Init"}, false},
    };
    for (const SocialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake starts with an empty call list, so the exact comparison below covers this row
        // alone.
        social = std::make_shared<services::FakeSocialSdk>();
        social->initialized = c.alreadyInitialized;
        social->throwOnInit = c.throws;
        social->initSucceeds = c.succeeds;
        social->delivery = c.delivery;
        UseContent("good");
        mediation->initDelivery = services::Delivery::Synchronous;
        // Created inside the loop so that the warning and exception counts belong to one row.
        LogCapture log;
        RunLoadHooks();
        Seconds(2.1f);
        // Leaves time for the row whose answer comes from a worker thread.
        Settle(2);
        EXPECT_TRUE(Ostrana::isInitialized());
        EXPECT_EQ(social->Calls(), c.calls);
        EXPECT_EQ(log.Count(LogLevel::Warning, "[OSTRANA][WARN] Failed to initialize the social SDK"), c.warns ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Exception), c.throws ? 1 : 0);
        // The next row sets its delivery on this new object, which carries no calls over from the
        // row just done.
        mediation = std::make_shared<services::FakeMediationSdk>();
    }
}

TEST_F(SdkTest, TheAttributionSdkHasItsOwnSurvivingSceneObject) {
    mediation->initDelivery = services::Delivery::Synchronous;
    RunLoadHooks();
    Seconds(2.1f);
    SceneObject* o = Ostrana::AttributionObject();
    // Stops the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->GetComponent<services::AttributionSdk>(), nullptr);
    EXPECT_TRUE(world.IsDontDestroyOnLoad(o));
}

TEST_F(SdkTest, WithoutASettingsAssetTheSdkDoesNotStart) {
    UseContent("none");
    LogCapture log;
    RunLoadHooks();
    Seconds(3.f);
    EXPECT_TRUE(mediation->Calls().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "Found 0 or multiple OstranaSettingss in Resources folder"), 1);
}

TEST_F(SdkTest, AMediationSdkReportingReadyTwiceStartsEverythingOnce) {
    mediation->initDelivery = services::Delivery::Synchronous;
    RunLoadHooks();
    Seconds(2.1f);
    ASSERT_TRUE(Ostrana::isInitialized());
    // Opened after the first start, whose banner is therefore not in it. A banner found below
    // could come from nothing but a second run of the finish step.
    LogCapture log;
    // Raises the ready event by hand, as a mediation SDK reporting a second time would.
    mediation->onSdkInitialized.Invoke(services::SdkConfiguration{true});
    Frames(1);
    EXPECT_EQ(attribution->Calls(), (std::vector<std::string>{"Initialize", "Register"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "reported ready again"), 1);
    EXPECT_FALSE(log.Contains("Ostrana 3.1.1"));
}
