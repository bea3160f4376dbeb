/*
 * Checks text lookup by table and key, first against JSON tables in the fixtures folder and then
 * against a double filled by code. A lookup loads from the folder of the current language, and a
 * text that is not found comes back as its own key with a warning. Log captures are opened just
 * before the lookups they judge, so the counts belong to those lookups. The service and the
 * resource root are shared by the whole process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "services/localization/ILocalization.h"
#include "services/localization/TestLocalization.h"

using engine::LogCapture;
using engine::LogLevel;
using services::ContentLocalization;
using services::TestLocalization;

namespace {

const std::string kRoot = std::string(ISLANDS_FIXTURES_DIR) + "/localization/Localization";

TEST(ContentLocalization, LooksUpByTableAndKeyInTheCurrentLanguage) {
    ContentLocalization tables(kRoot);
    EXPECT_EQ(tables.GetLanguage(), "en");
    LogCapture log;
    EXPECT_EQ(tables.GetString("UI", "Start"), "Start");
    // The placeholder comes back as written; lookup fills nothing in.
    EXPECT_EQ(tables.GetString("UI", "LevelUp"), "Level @!");
    // An empty text counts as found: it returns "" rather than the key, and the log check at the
    // end shows that it gives no warning.
    EXPECT_EQ(tables.GetString("UI", "Empty"), "");
    EXPECT_EQ(tables.GetString("Alert", "RESTART"), "Please restart the game.");
    tables.SetLanguage("ko");
    EXPECT_EQ(tables.GetString("UI", "Start"), "시작");
    tables.SetLanguage("en");
    EXPECT_EQ(tables.GetString("UI", "Start"), "Start");
    EXPECT_TRUE(log.Entries().empty());
}

struct Missing {
    const char* language;
    const char* table;
    const char* key;
};

TEST(ContentLocalization, AnythingMissingGivesTheKeyAndOneWarning) {
    const Missing cases[] = {
        {"en", "UI", "NoSuchKey"},        // key missing from a table
        {"ko", "UI", "Empty"},            // key only in another language
        {"en", "Quest", "Q1"},            // no such table
        {"fr", "UI", "Start"},            // no such language
    };
    for (const Missing& m : cases) {
        SCOPED_TRACE(std::string(m.language) + "/" + m.table + "/" + m.key);
        // A new object per case keeps tables loaded for one language or case from affecting the
        // next.
        ContentLocalization tables(kRoot);
        tables.SetLanguage(m.language);
        LogCapture log;
        EXPECT_EQ(tables.GetString(m.table, m.key), m.key);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, m.key), 1);
        EXPECT_EQ(log.Errors(), 0);
        // Each lookup of it warns again; it is not remembered as found.
        EXPECT_EQ(tables.GetString(m.table, m.key), m.key);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    }
}

TEST(ContentLocalization, ABrokenFileIsOneErrorNamingIt) {
    ContentLocalization tables(kRoot);
    LogCapture log;
    EXPECT_EQ(tables.GetString("Skin", "skin_default"), "skin_default");
    // The second lookup still answers with the key but adds no error, so a broken file is reported
    // once, not once per lookup.
    EXPECT_EQ(tables.GetString("Skin", "skin_default"), "skin_default");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("en/Skin.json"));
}

TEST(ContentLocalization, ANonTextEntryIsOneErrorAndTheRestOfTheTableStays) {
    ContentLocalization tables(kRoot);
    LogCapture log;
    EXPECT_EQ(tables.GetString("Hint", "Craft"), "Drop wood on the pad.");
    EXPECT_EQ(log.Errors(), 1);
    // The error gives the file and the JSON path of the bad entry. Only that entry is dropped, so
    // "Craft" still reads while "Count" acts as a missing key.
    EXPECT_TRUE(log.Contains("Hint.json at /Count"));
    EXPECT_EQ(tables.GetString("Hint", "Count"), "Count");
}

TEST(TestLocalization, TablesSetByCodePerLanguageAndLookupsRecorded) {
    TestLocalization tables;
    tables.SetTable("Alert", {{"RESTART", "Restart, please"}});
    tables.SetString("Skin", "skin_default", "Islander");
    tables.SetTable("ko", "Skin", {{"skin_default", "섬사람"}});
    EXPECT_EQ(tables.GetString("Alert", "RESTART"), "Restart, please");
    EXPECT_EQ(tables.GetString("Skin", "skin_default"), "Islander");
    tables.SetLanguage("ko");
    EXPECT_EQ(tables.GetString("Skin", "skin_default"), "섬사람");
    LogCapture log;
    // "Alert" was set without naming a language, and under "ko" it is not found: there is no
    // fallback to the starting language.
    EXPECT_EQ(tables.GetString("Alert", "RESTART"), "RESTART");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Four lookups were made, and the failed one is recorded too. A record holds table and key but
    // not the language.
    ASSERT_EQ(tables.Lookups().size(), 4u);
    EXPECT_EQ(tables.Lookups()[1], std::make_pair(std::string("Skin"), std::string("skin_default")));
}

TEST(Localization, TheServiceInUseCanBeReplaced) {
    auto fake = std::make_shared<TestLocalization>();
    fake->SetString("UI", "Start", "Go");
    services::UseLocalization(fake);
    EXPECT_EQ(services::Localization().GetString("UI", "Start"), "Go");
    services::UseLocalization(nullptr);
    EXPECT_NE(dynamic_cast<ContentLocalization*>(&services::Localization()), nullptr);
}

TEST(ContentLocalization, WithoutARootTheTablesFollowTheResourceRoot) {
    // The root is static state, so it is saved here and restored at the end. The checks between
    // are EXPECTs, which let the test run on to the restore; a failing ASSERT would return before
    // it.
    std::string before = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/localization");
    ContentLocalization tables;
    EXPECT_EQ(tables.Root(), kRoot);
    EXPECT_EQ(tables.GetString("UI", "Start"), "Start");
    engine::Resources::SetRoot(before);
}

}  // namespace
