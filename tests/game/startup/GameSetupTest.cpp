// The game as the runner sets it up: every hook between the layers connected, each load
// hook listed once.
#include "game/startup/GameSetup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/records/RecordSeams.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIHooks.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;

namespace {

// Checks what one Install call leaves connected: hooks that must be set, one UI event followed
// through to analytics, and the list of record load hooks. The hooks are static state spread over
// several classes, so TearDown empties them after each test, and no test can pass on what an
// earlier one connected. Each test therefore calls Install itself.
struct GameSetupTest : sdk_testing::SdkTest {
    void TearDown() override {
        UIHooks::Reset();
        RecordSeams::Reset();
        SaveManager::ClearRecordHooks();
        LoadHooks::ClearRegistrations();
        DatabaseManager::SetAccount({});
        DatabaseManager::SetScreenShower({});
        IPlayTime::SetCurrent(nullptr);
        SdkTest::TearDown();
    }
};

}  // namespace

TEST_F(GameSetupTest, EveryHookTheScreensAndRecordsCallIsConnected) {
    GameSetup::Install();
    EXPECT_TRUE(RecordSeams::consumeHunger);
    EXPECT_TRUE(UIHooks::reviveHero);
    EXPECT_TRUE(UIHooks::hungerSystemApplied);
    EXPECT_TRUE(UIHooks::staminaSystemApplied);
    EXPECT_TRUE(UIHooks::surveyAnswered);
    EXPECT_TRUE(UIHooks::initSettingOnStartGame);
    EXPECT_TRUE(UIHooks::uiGameEvent);
    EXPECT_TRUE(RecordSeams::gameEvent);
    EXPECT_TRUE(RecordSeams::showAlwaysViewUI);
    EXPECT_TRUE(DatabaseManager::Account().getUserID);
}

TEST_F(GameSetupTest, ASideButtonsTagReachesAnalyticsAsAUiGameEvent) {
    StartSdk();
    GameSetup::Install();
    analytics->Clear();
    UIHooks::UiGameEvent("Inventory", true);
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& e : analytics->Events())
        for (const auto& p : e.parameters)
            if (p.name == "FLAG_TYPE") sent.emplace_back(e.name, std::get<std::string>(p.value));
    // One call makes two events, GAME_FLAG and then TIME_TRACE, both with "UI - " put before the
    // tag. Comparing whole vectors fixes their order and rejects a third.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"GAME_FLAG", "UI - Inventory"},
                                                                       {"TIME_TRACE", "UI - Inventory"}}));
}

TEST_F(GameSetupTest, EachRecordsLoadHookIsListedOnce) {
    GameSetup::Install();
    std::vector<std::string> names = SaveManager::RecordHookNames();
    // Sorted because only the set of hooks matters here, not their order. The exact comparison
    // fails on a name listed twice as well as on an absent one.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"InitDatabase", "InitInventoryData", "InitPlayerData", "InitQuestData",
                                               "InitSaveOptionData", "InitWorldCollectData",
                                               "InitWorldEnviromentData"}));
}
