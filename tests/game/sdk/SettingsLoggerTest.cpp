/*
 * Checks how the SDK's settings asset and keys are loaded, what is used when a field or the asset
 * is bad or absent, and which log calls pass the level. A test picks a content folder with
 * UseContent, which also clears the cached settings, and the first Instance call after that does
 * the load. A LogCapture is therefore opened between the two, so that it sees the load's messages.
 * The level and the keys are static state shared by the whole SDK, so tests that change the root
 * or the environment must reload them.
 */
#include <gtest/gtest.h>

#include "engine/reflect/JsonWriter.h"
#include "game/sdk/OstranaLogger.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::Ostrana;
using Lumbrook::OstranaSettings;
using Lumbrook::AdSettings;
using Lumbrook::AdType;
using Lumbrook::AdInitializationOrder;
using Lumbrook::FieldMarker;
using Lumbrook::OstranaLogger;
using Lumbrook::Keys;
using sdk_testing::SdkTest;

TEST_F(SdkTest, TheSettingsAssetLoadsEveryFieldInOrder) {
    OstranaSettings* s = OstranaSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->initializeOnLaunch);
    EXPECT_FLOAT_EQ(s->initializationDelay, 2.0f);
    // Differs from the built-in default of Warning, so it must have come from the asset. The delay
    // of 2.0, banner position 7 and offset 150 equal their defaults and can't show that alone.
    EXPECT_EQ(s->logLevel, Lumbrook::LogLevel::Info);
    EXPECT_EQ(s->gameId, "test");
    EXPECT_EQ(s->gameSceneName, "Game");
    const AdSettings& ad = OstranaSettings::AdSettings();
    EXPECT_EQ(ad.adInitializationOrder, AdInitializationOrder::Banner_Inter_Reward);
    EXPECT_EQ(ad.bannerPosition, 7);
    EXPECT_EQ(ad.interstitialAdUnitId(), "islands-interstitial");
    EXPECT_TRUE(ad.hasRewarded());
    EXPECT_EQ(ad.audioAdPosition.audioAdLogoOffset.y, 150);
    EXPECT_EQ(OstranaSettings::Instance(), s);  // cached
}

TEST_F(SdkTest, ANewAssetHasTheDocumentedDefaults) {
    // Built directly, with no asset read, so these are the member initializers. A field that is
    // missing from an asset falls back to them.
    OstranaSettings s;
    EXPECT_TRUE(s.initializeOnLaunch);
    EXPECT_FLOAT_EQ(s.initializationDelay, 2.0f);
    EXPECT_EQ(s.logLevel, Lumbrook::LogLevel::Warning);
    EXPECT_FALSE(s.isTestMode);
    const AdSettings& a = s.adSettings;
    EXPECT_TRUE(a.initializeOnLoad && a.showBannerOnLoad && a.resetTimerOnRewarded && a.showAudioAdAfterInterstitial &&
                a.initializeInGameAdsOnAwake);
    // Compared as a number, so renumbering the enum fails here even if the default keeps its name.
    EXPECT_EQ(static_cast<int>(a.adInitializationOrder), 84);
    EXPECT_FLOAT_EQ(a.adInitializationDelay, 2.0f);
    EXPECT_FLOAT_EQ(a.interstitialInterval, 30.0f);
    EXPECT_EQ(a.bannerPosition, 7);
    EXPECT_EQ(a.audioAdInterstitialCount, 2);
    EXPECT_FALSE(a.audioAdPosition.useScreenPositioning);
    EXPECT_EQ(a.audioAdPosition.audioAdLogoAnchor, 0);
    EXPECT_EQ(a.audioAdPosition.audioAdLogoOffset.x, 0);
    EXPECT_EQ(a.audioAdPosition.audioAdLogoOffset.y, 150);
    EXPECT_EQ(a.audioAdPosition.audioAdLogoSize, 64);
    // With no ids set every check says no, including HasHBKey called with its default argument.
    EXPECT_FALSE(a.hasInterstitial() || a.hasRewarded() || a.hasBanner() || a.HasHBKey());
}

TEST(AdSettingsTest, HeaderBiddingKeysNeedTheAppIdAndThatOneSlot) {
    struct Case {
        const char* app;
        const char* bn;
        const char* is;
        const char* rv;
        AdType type;
        bool expected;
    };
    // The first three rows fill just the app id and the slot asked for, and pass. Then the asked
    // slot is empty, then the app id is. The last two rows have every id filled and still fail,
    // because a combination of types matches no single slot.
    const Case cases[] = {
        {"app", "bn", "", "", AdType::Banner, true},
        {"app", "", "is", "", AdType::Interstitial, true},
        {"app", "", "", "rv", AdType::Rewarded, true},
        {"app", "", "is", "rv", AdType::Banner, false},
        {"", "bn", "is", "rv", AdType::Banner, false},
        {"app", "bn", "is", "rv", AdType::Banner | AdType::Rewarded, false},
        {"app", "bn", "is", "rv", AdType::All, false},
    };
    for (const Case& c : cases) {
        // A fresh object per row, so no slot id carries over from the row before.
        AdSettings a;
        a.AOS_HB_AppID = c.app;
        a.AOS_HB_BN_SlotID = c.bn;
        a.AOS_HB_IS_SlotID = c.is;
        a.AOS_HB_RV_SlotID = c.rv;
        EXPECT_EQ(a.HasHBKey(c.type), c.expected) << c.app << "/" << int(c.type);
    }
}

TEST_F(SdkTest, AnUnknownLogLevelIsOneErrorNamingTheFieldAndTheDefaultIsUsed) {
    UseContent("badlevel");
    // Opened before Instance, because the load and its error happen inside that first call.
    LogCapture log;
    OstranaSettings* s = OstranaSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->logLevel, Lumbrook::LogLevel::Warning);
    EXPECT_TRUE(s->isTestMode);  // the rest of the asset still loads
    // A total of one error together with one match on the field's path means that nothing else in
    // the asset was complained about.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "/logLevel"), 1);
    EXPECT_TRUE(log.Contains("Verbose"));
}

TEST_F(SdkTest, MissingOrUnreadableFieldsAreOneErrorEachAndKeepTheirDefaults) {
    UseContent("missingfield");
    LogCapture log;
    OstranaSettings* s = OstranaSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->initializationDelay, 2.0f);
    EXPECT_EQ(s->adSettings.bannerPosition, 7);
    EXPECT_FLOAT_EQ(s->adSettings.interstitialInterval, 30.0f);
    EXPECT_EQ(s->gameSceneName, "Splash");
    // Two fields are absent and the interval is there but can't be read. Each gets its own error
    // with its full path, and one bad field doesn't stop the others from loading.
    EXPECT_EQ(log.Errors(), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "/initializationDelay: missing"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "/adSettings/bannerPosition: missing"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "/adSettings/interstitialInterval"), 1);
}

TEST_F(SdkTest, TwoSettingsAssetsAreOneErrorForTheWholeRun) {
    UseContent("twosettings");
    LogCapture log;
    EXPECT_EQ(OstranaSettings::Instance(), nullptr);
    // The failed lookup is remembered. The second call returns null again without another error,
    // which keeps callers that ask often from flooding the log.
    EXPECT_EQ(OstranaSettings::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[OSTRANA][ERROR] Found 0 or multiple OstranaSettingss in Resources folder. There should only be one."),
              1);
}

TEST_F(SdkTest, NoSettingsAssetIsOneErrorThenTheLoggerWarnsAndAdsReadDefaults) {
    UseContent("none");
    LogCapture log;
    EXPECT_EQ(OstranaSettings::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, "NOT found, search all"), 1);
    // Repeats the calls to show that the logger and AdSettings work on without an asset: three
    // warnings are heard while the lookup error stays at one.
    for (int i = 0; i < 3; ++i) {
        OstranaLogger::Info("quiet");
        OstranaLogger::Warn("heard");
        // AdSettings returns a reference even when Instance is null, so callers get defaults and
        // needn't test for null.
        EXPECT_EQ(OstranaSettings::AdSettings().bannerPosition, 7);
        EXPECT_TRUE(OstranaSettings::AdSettings().initializeOnLoad);
    }
    // The fallback level, which is why "heard" is written above and "quiet" is dropped.
    EXPECT_EQ(OstranaSettings::GetLogLevel(), Lumbrook::LogLevel::Warning);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[OSTRANA][WARN] heard"), 3);
    EXPECT_FALSE(log.Contains("quiet"));
}

TEST_F(SdkTest, TheEditorMarkersAreDataOnlyAndNameRealFields) {
    const auto& markers = OstranaSettings::EditorMarkers();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(markers.empty());
    nlohmann::ordered_json dump;
    WriteContext wc;
    JsonWriter w(dump, wc);
    OstranaSettings s;
    // Writes every field into dump through the same Fields method that names them, so the JSON
    // paths match the struct.
    s.Fields(w);
    // A marker's field is a JSON pointer, and at() throws when the path isn't there. Renaming a
    // field without its marker fails here.
    for (const FieldMarker& m : markers)
        EXPECT_NO_THROW(dump.at(nlohmann::ordered_json::json_pointer(m.field))) << m.field;
}

// Every level against every call: written exactly when level >= the call's level, with its
// prefix and at its engine level.
TEST_F(SdkTest, TheLoggerWritesACallOnlyAtOrAboveItsLevel) {
    struct Call {
        const char* name;
        // A plain function pointer, which the captureless lambdas in the table convert to. They
        // also fix the argument as text, since Error accepts other kinds of object too.
        void (*fn)(std::string_view);
        int level;
        // Debug calls come out at the engine's Info level, so only the prefix tells them from Info
        // calls.
        engine::LogLevel engineLevel;
        const char* prefix;
    };
    const Call calls[] = {
        {"Error", [](std::string_view t) { OstranaLogger::Error(t); }, 1, engine::LogLevel::Error, "[OSTRANA][ERROR] "},
        {"Warn", [](std::string_view t) { OstranaLogger::Warn(t); }, 2, engine::LogLevel::Warning, "[OSTRANA][WARN] "},
        {"Info", [](std::string_view t) { OstranaLogger::Info(t); }, 3, engine::LogLevel::Info, "[OSTRANA][INFO] "},
        {"Debug", [](std::string_view t) { OstranaLogger::Debug(t); }, 4, engine::LogLevel::Info, "[OSTRANA][DEBUG] "},
    };
    // At 0 nothing is written, as the lowest call level is 1. At 2 Error and Warn are written and
    // Info and Debug are not.
    for (int level = 0; level <= 4; ++level) {
        OstranaSettings::SetLogLevel(static_cast<Lumbrook::LogLevel>(level));
        for (const Call& c : calls) {
            // A new capture for each call, so entry 0 can only be this call's line.
            LogCapture log;
            c.fn("hello");
            bool written = level >= c.level;
            // An ASSERT, because the checks below index the first entry and it must exist.
            ASSERT_EQ(log.Entries().size(), written ? 1u : 0u) << "level " << level << " " << c.name;
            if (written) {
                EXPECT_EQ(log.Entries()[0].text, std::string(c.prefix) + "hello");
                EXPECT_EQ(log.Entries()[0].level, c.engineLevel);
            }
        }
    }
}

TEST_F(SdkTest, ErrorOfAnObjectWritesItsTextForm) {
    LogCapture log;
    OstranaLogger::Error(42);
    // An exception is written as its what() text, and the integer above as its decimal digits.
    OstranaLogger::Error(std::runtime_error("broken pipe"));
    EXPECT_EQ(log.Count(LogLevel::Error, "[OSTRANA][ERROR] 42"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[OSTRANA][ERROR] broken pipe"), 1);
}

TEST_F(SdkTest, LevelNoneSilencesTheLoggerButNotTheLookupError) {
    OstranaSettings::SetLogLevel(Lumbrook::LogLevel::None);
    LogCapture log;
    OstranaLogger::Error("x");
    OstranaLogger::Warn("x");
    EXPECT_TRUE(log.Entries().empty());
    // Clears the settings cache as well, so the next Instance call searches again and reports its
    // failure.
    UseContent("none");
    EXPECT_EQ(OstranaSettings::Instance(), nullptr);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(SdkTest, TheShippedSettingsAndKeysReadWithoutAComplaint) {
    // Leaves the test content for the game's own. The settings and the keys were both read during
    // SetUp's content switch or may be cached from it, so both are refreshed before the capture
    // opens.
    Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/../../content");
    OstranaSettings::ResetCache();
    Keys::Reload();
    LogCapture log;
    OstranaSettings* s = OstranaSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->logLevel, Lumbrook::LogLevel::Warning);
    EXPECT_FLOAT_EQ(s->initializationDelay, 2.0f);
    EXPECT_FALSE(s->companyLogo);
    // Only lengths are compared, so a failure prints sizes and not the keys.
    EXPECT_EQ(Keys::OSTRANA_MEDIATION_KEY().size(), 86u);
    EXPECT_EQ(Keys::OSTRANA_ATTRIBUTION_API_KEY().size(), 18u);
    EXPECT_EQ(Keys::OSTRANA_ATTRIBUTION_SECRET_KEY().size(), 32u);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SdkTest, AKeyOfTheWrongShapeIsAWarningThatNamesOnlyTheKey) {
    // The environment variable supplies the key's value here. The final 1 replaces a value that is
    // already set.
    setenv("OSTRANA_ATTRIBUTION_SECRET_KEY", "not-hex-at-all", 1);
    Keys::Reload();
    LogCapture log;
    // The odd value is still returned, as the shape check only warns. The capture opened after
    // Reload, so the warning comes from this read.
    EXPECT_EQ(Keys::OSTRANA_ATTRIBUTION_SECRET_KEY(), "not-hex-at-all");
    unsetenv("OSTRANA_ATTRIBUTION_SECRET_KEY");
    EXPECT_EQ(log.Count(LogLevel::Warning, "OSTRANA_ATTRIBUTION_SECRET_KEY does not have the shape"), 1);
    EXPECT_FALSE(log.Contains("not-hex-at-all"));
    // With the variable unset, this drops the bad value so that later tests don't get it.
    Keys::Reload();
}
