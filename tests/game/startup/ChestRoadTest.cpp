// The shipped "Game" scene under the shipped chest script: an account just past the intro walks
// from its start to the treasure chest south of it, which opens, pays its wood and apples (the
// device's gathered totals and the user's inventory node show them), is recorded in the user's
// node and stays gone after a relaunch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "game/records/SaveInventoryData.h"
#include "game/world/WorldRewardObject.h"
#include "tests/game/startup/ShippedGameFixture.h"

using namespace engine;

namespace {

constexpr int kWood = 1, kApple = 10;

struct ChestRoadTest : shipped_game::ShippedGameTest {
    // What the device's quest record ("QUEST") counts as gathered of item `id`.
    int Gathered(int id) {
        const auto text = store->LoadObject("QUEST");
        if (!text) return -1;
        const nlohmann::json j = nlohmann::json::parse(*text);
        return j.value("_gatherDic", nlohmann::json::object()).value(std::to_string(id), 0);
    }
    // The count of item `id` over the inventory slots in the user's node.
    int NodeCount(int id) {
        int total = 0;
        const auto items = nlohmann::json::parse(cloud.Peek("User/" + uid + "/Inventory/Items").GetRawJsonValue());
        for (const auto& slot : items)
            if (slot.is_object() && slot.value("ID", 0) == id) total += slot.value("Count", 0);
        return total;
    }
};

}  // namespace

TEST_F(ChestRoadTest, TheHeroWalksToTheChestWhichPaysIsRecordedAndStaysGone) {
    StoredAccount();
    LogCapture log;
    RunToGame();
    SceneObject* chestObject = Root("Treasure Chest");
    ASSERT_NE(chestObject, nullptr);
    auto* chest = chestObject->GetComponent<WorldRewardObject>();
    const std::string guid = chest->guid;
    auto& inventory = *SaveManager::Instance()->InventoryController();
    EXPECT_EQ(inventory.GetItemCount(kWood), 15);
    EXPECT_EQ(inventory.GetItemCount(kApple), 0);
    EXPECT_FALSE(chest->IsOpened());

    ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/OpenTheChest.json"));
    Seconds(3.5f);
    EXPECT_TRUE(chest->IsOpened()) << "walked south to the chest";
    Seconds(2.5f);
    EXPECT_FALSE(chestObject->ActiveSelf()) << "shrunk away";
    EXPECT_EQ(inventory.GetItemCount(kWood), 35);
    EXPECT_EQ(inventory.GetItemCount(kApple), 5);
    EXPECT_TRUE(WorldRecord().ContainRewardObject(guid));
    Frames(20);
    // The device keeps the gathered totals; the inventory and the chest live in the user's node.
    EXPECT_EQ(Gathered(kWood), 20);
    EXPECT_EQ(Gathered(kApple), 5);
    EXPECT_EQ(NodeCount(kWood), 35);
    EXPECT_EQ(NodeCount(kApple), 5);
    EXPECT_NE(cloud.Peek("User/" + uid + "/World/RewardObject").GetRawJsonValue().find(guid), std::string::npos);
    for (const auto& e : log.Entries())
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;

    Relaunch();
    chestObject = Root("Treasure Chest");
    ASSERT_NE(chestObject, nullptr);
    EXPECT_FALSE(chestObject->ActiveSelf()) << "an opened chest is never offered again";
    EXPECT_EQ(SaveManager::Instance()->InventoryController()->GetItemCount(kWood), 35);
}
