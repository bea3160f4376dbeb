/*
 * Tests the typed key and value store, which lives in a SQLite file inside the current data
 * folder. Each test starts empty because the fixture gives it a new temporary folder. Closing the
 * store stands in for a restart, and changing the data folder switches to another store.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "PlatformTestSupport.h"

using engine::LogCapture;
using engine::Preferences;

namespace {

class PreferencesTest : public platform_tests::PlatformTest {};

TEST_F(PreferencesTest, ValuesReadBackAndOutliveARestart) {
    Preferences::SetInt("IABTCF_gdprApplies", 1);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("IABTCF_TCString", "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    Preferences::Close();  // as a new run would find the file
    // Nothing reopens the store explicitly; the first read after Close does it.
    EXPECT_EQ(Preferences::GetInt("IABTCF_gdprApplies"), 1);
    // 0.25 is exact in binary, so plain equality holds.
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("IABTCF_TCString"), "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.sqlite"));
}

TEST_F(PreferencesTest, MissingKeysGiveTheFallbackQuietly) {
    LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("IABTCF_gdprApplies"));
    EXPECT_EQ(Preferences::GetInt("IABTCF_gdprApplies", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("IABTCF_TCString", "none"), "none");
    // A missing key is normal and logs nothing, unlike a key that holds another kind of value.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, AnotherKindGivesTheFallbackWithAWarning) {
    Preferences::SetString("k", "text");
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("k", 7), 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"k\""), 1);
    Preferences::SetInt("k", 3);  // a write replaces the kind too
    EXPECT_EQ(Preferences::GetInt("k", 7), 3);
    // The key now holds a number, so reading it as a string gives the fallback in turn.
    EXPECT_EQ(Preferences::GetString("k", "fallback"), "fallback");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    // Deleting a key that is already gone does nothing.
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, EachDataFolderHasItsOwnPreferences) {
    Preferences::SetInt("a", 1);
    // The store follows the folder without a Close in between, and the first folder's values are
    // there again on return.
    engine::Application::SetDataFolder(folder / "second");
    EXPECT_FALSE(Preferences::HasKey("a"));
    engine::Application::SetDataFolder(folder);
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

}  // namespace
