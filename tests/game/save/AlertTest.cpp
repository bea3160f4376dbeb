// The cloud alert: its text from the "Alert" table, the pop-up's tweens, the button's one
// action, a second alert over the first; the shipped table and the cloud settings.
#include <fstream>
#include <regex>

#include "engine/content/Resources.h"

#include "tests/game/save/StartupFixture.h"

using namespace engine;
using namespace save_test;

namespace {

// Puts known texts for two alert keys into the string table, so the text checks don't depend on
// the shipped wording.
struct AlertTest : StartupTest {
    void SetUp() override {
        StartupTest::SetUp();
        strings->SetTable("Alert", {{"DATABASE_NETWORK_ERROR", "network"}, {"RESTART", "restart"}});
    }
    bool BlackShowing() const { return alert->blackScreen->GetSceneObject()->ActiveInHierarchy(); }
    float PanelScale() const { return alert->popupPanel->GetLocalScale().x; }
};

// Parses with exceptions turned off: a missing file or broken JSON gives a discarded value, which
// the caller's is_object() check then reports as a plain test failure.
nlohmann::json ReadContent(const std::string& path) {
    std::ifstream in(std::string(ISLANDS_SOURCE_DIR) + "/content/" + path);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST_F(AlertTest, ShowingPopsThePanelInWithItsTextAndHidingTakesTheBlackScreenAway) {
    alert->ShowAlert(AlertType::DATABASE_NETWORK_ERROR);
    EXPECT_TRUE(BlackShowing());
    EXPECT_EQ(alert->popupText->GetText(), "network");
    // The scale is already zero in the same frame as the call, before any tween has run.
    EXPECT_EQ(PanelScale(), 0.f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(PanelScale(), 1.f);
    PressAlert();
    // The alert counts as hidden at the press, while its black screen stays up until the closing
    // tween ends.
    EXPECT_FALSE(alert->IsShowing());
    Seconds(0.25f);
    EXPECT_TRUE(BlackShowing()) << "until the panel has shrunk";
    Seconds(0.35f);
    EXPECT_FALSE(BlackShowing());
    EXPECT_FLOAT_EQ(PanelScale(), 0.f);
}

TEST_F(AlertTest, ASecondAlertReplacesTheTextAndTheOneAction) {
    int first = 0, second = 0;
    alert->ShowAlert(AlertType::DATABASE_NETWORK_ERROR, [&] { ++first; });
    // The second alert arrives while the first is still up and unpressed, so its action must
    // replace the first one, not join it.
    Seconds(0.2f);
    alert->ShowAlert(AlertType::RESTART, [&] { ++second; });
    EXPECT_EQ(alert->popupText->GetText(), "restart");
    PressAlert();
    PressAlert();
    EXPECT_EQ(first, 0);
    // A press leaves the action in place: the second press runs it again, even though the first
    // has already hidden the alert.
    EXPECT_EQ(second, 2);
}

TEST_F(AlertTest, AnAlertWithoutAnActionOnlyHides) {
    alert->ShowAlert(AlertType::DATABASE_LINK_ERROR);
    PressAlert();
    Seconds(0.6f);
    EXPECT_FALSE(BlackShowing());
}

TEST(AlertContent, TheAlertTableHoldsTheFourKeys) {
    const nlohmann::json table = ReadContent("Localization/en/Alert.json");
    ASSERT_TRUE(table.is_object());
    for (AlertType t : {AlertType::DATABASE_NETWORK_ERROR, AlertType::DATABASE_LINK_ERROR,
                        AlertType::DATABASE_UNKNOWN_ERROR, AlertType::RESTART}) {
        const std::string key(AlertTypeName(t));
        ASSERT_TRUE(table.contains(key)) << key;
        EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
    }
    // With the loop above this makes the match exact: all four keys are there and no fifth one is.
    EXPECT_EQ(table.size(), 4u);
}

TEST(CloudSettings, TheGoogleClientIdComesFromTheSettingsInItsShape) {
    Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    DatabaseManager::ReloadSettings();
    // Copied into a string, so it outlives the reload and the unloading done before the check.
    const std::string id = DatabaseManager::GOOGLE_WEB_CLIENT_ID();
    DatabaseManager::ReloadSettings();
    Resources::UnloadAll();
    // regex_match must cover the whole text, so stray spaces or quotes around the id fail too.
    EXPECT_TRUE(std::regex_match(id, std::regex(R"([0-9]{12}-[a-z0-9]{32}\.apps\.googleusercontent\.com)"))) << id;
}

TEST_F(AlertTest, TheGooglePluginIsConfiguredOnceFromTheSettings) {
    Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    DatabaseManager::ReloadSettings();
    StartRoad();
    ASSERT_TRUE(Until([&] { return checked.has_value(); }));
    Database().LoginGoogle(false);
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(google->Configuration().has_value());
    const auto& c = *google->Configuration();
    EXPECT_EQ(c.webClientId, DatabaseManager::GOOGLE_WEB_CLIENT_ID());
    EXPECT_TRUE(c.requestEmail);
    EXPECT_TRUE(c.requestIdToken);
    EXPECT_FALSE(c.useGameSignIn);
    DatabaseManager::ReloadSettings();
    Resources::UnloadAll();
}
