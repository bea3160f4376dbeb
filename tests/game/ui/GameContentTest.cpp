// The game's own content: the game scene's canvas and every UI template load cleanly, and
// the scene dump shows what a player would see.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/SceneManager.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/SaveManager.h"
#include "game/ui/PlayerDiePanel.h"
#include "game/ui/SceneDump.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace engine;
using nlohmann::json;

namespace {

struct GameContentTest : ui_test::UiTest {
    std::string Root() const override { return std::string(ISLANDS_SOURCE_DIR) + "/content"; }

    static const json* FindObject(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    json Dump() {
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("islands_ui_dump_test-" + std::to_string(::getpid()) + ".json"))
                                     .string();
        EXPECT_TRUE(DumpScene(world, file));
        std::ifstream in(file);
        json j = json::parse(in, nullptr, false);
        std::remove(file.c_str());
        return j;
    }
};

}  // namespace

TEST_F(GameContentTest, EveryUiTemplateLoadsWithoutAnError) {
    LogCapture log;
    for (const char* path : {"UI/Screen Fade", "UI/FloatingText", "UI/Material Alert", "UI/Building Exist",
                             "UI/Craft Alert", "UI/Floating Icon", "UI/Hp bar", "UI/PlayerDiePanel",
                             "UI/Side/Inventory", "UI/Side/Setting", "UI/Side/Survey", "UI/Recent", "UI/HungerUI",
                             "UI/StaminaUI", "UI/Inventory", "UI/InventorySlot", "UI/Empty Slot", "UI/Skin Slot",
                             "UI/CombinedInventory", "UI/New Skin Acquire UI", "UI/Intro_TouchToStart",
                             "UI/TouchPreventionPanel", "Animation/Models/New Skin Dummy",
                             "Particle/FX_MagicBug_Trails_01"})
        EXPECT_NE(Resources::Load<Template>(path), nullptr) << path;
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameContentTest, GameSceneBuildsItsScreensAndTheDumpShowsThem) {
    // The records are in before "Game" loads, as the loading screen leaves them.
    SaveManager::ClearRecordHooks();
    SaveRecordHooks::AddAll();
    SaveManager::RunRecordHooks();
    SaveManager::Instance()->GetSaveData<PlayerSaveData>()->intro.Value = true;  // past the first run
    LogCapture log;
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    Frames(1);

    json early = Dump();
    ASSERT_TRUE(early.is_object());
    EXPECT_EQ(early["scene"], "Game");
    const json* fade = FindObject(early, "UI Canvas/Screen Fade");
    ASSERT_NE(fade, nullptr);  // the new scene starts covered
    EXPECT_EQ((*fade)["activeInHierarchy"], true);

    Seconds(2.f);
    json dump = Dump();
    EXPECT_EQ(FindObject(dump, "UI Canvas/Screen Fade"), nullptr);  // uncovered and gone

    // The bag button, 140 high, sits with its bottom on the side column's root, which is
    // 100 in from the right edge and 400 down from the top of a 1080 x 1920 screen.
    const json* bag = FindObject(dump, "UI Canvas/Side Buttons/Side Inventory");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ((*bag)["activeSelf"], true);
    EXPECT_EQ((*bag)["interactable"], true);
    EXPECT_EQ((*bag)["rect"], json({910, 1520, 140, 140}));
    const json* label = FindObject(dump, "UI Canvas/Side Buttons/Side Inventory/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"], "Bag");
    const json* setting = FindObject(dump, "UI Canvas/Always UI Back/Side Setting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ((*setting)["rect"], json({15, 1795, 110, 110}));  // 70 in from the top-left corner
    EXPECT_NE(FindObject(dump, "UI Canvas/Always UI Back/Recent"), nullptr);
    EXPECT_NE(FindObject(dump, "UI Canvas/Always UI Back/Survey Button"), nullptr);

    // The death pop-up as the player reads it, with the game's own string table.
    services::UseLocalization(std::make_shared<services::ContentLocalization>(std::string(ISLANDS_SOURCE_DIR) +
                                                                               "/content/Localization"));
    auto* panel = ui->ShowPopup("UI/PlayerDiePanel");
    ASSERT_NE(panel, nullptr);
    static_cast<PlayerDiePanel*>(panel)->ReviveIn(5.f);
    Seconds(1.f);
    json later = Dump();
    const json* count = FindObject(later, "UI Canvas/PlayerDiePanel/Revive Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ((*count)["text"], "Reviving in 4 s");
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameContentTest, DumpToAnUnwritablePlaceIsOneError) {
    LogCapture log;
    EXPECT_FALSE(DumpScene(world, "/nonexistent-folder/dump.json"));
    EXPECT_EQ(log.Errors(), 1);
}
