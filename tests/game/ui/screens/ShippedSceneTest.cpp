// The inventory and the merchant as a player meets them on the shipped "Game" scene, from a
// save with food, wood and stone and the hunger system on: each step is checked against
// what the device keeps under "INVENTORY".
#include "game/characters/PlayerSkin.h"
#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/HungerUI.h"
#include "game/ui/screens/InventoryCaller.h"
#include "game/ui/screens/InventoryUI.h"
#include "game/world/GoblinMerchant.h"
#include "tests/game/ui/screens/ScreensFixture.h"

using namespace engine;
using namespace screens_test;

namespace {

struct ShippedSceneTest : ScreensTest {
    // id -> count as the cloud node keeps the inventory ("Inventory/Items", written on a
    // later physics step).
    std::map<int, int> Kept() {
        Frames(10);
        std::map<int, int> out;
        const nlohmann::json items = cloud.Peek("User/" + uid + "/Inventory/Items").Value();
        auto add = [&](const nlohmann::json& slot) {
            if (slot.is_object()) out[slot.value("ID", 0)] += slot.value("Count", 0);
        };
        if (items.is_array())
            for (const auto& slot : items) add(slot);
        else if (items.is_object())
            for (const auto& [key, slot] : items.items()) add(slot);
        return out;
    }
};

TEST_F(ShippedSceneTest, FoodTabUseDropThenTheBagAndTheMerchant) {
    SaveManager::Instance()->GetSaveData<PlayerSaveData>()->_hungerSystemApply.Value = true;
    Fill({{kApple, 3}, {kWood, 30}, {kStone, 12}});
    LoadGame();
    if (!HungerUI::Instance()) Ui()->ShowAlwaysViewUI("UI/HungerUI");
    Frames(2);
    Hero()->ConsumeHunger(50);

    // The hunger bar's button: the food tab, the apple chosen when the screen is up.
    HungerUI::Instance()->hungerButton->onClick.Invoke();
    Seconds(0.5f);
    ASSERT_EQ(Screen()->RESOURCE_PATH, "UI/Inventory");
    auto* inv = InScreen<InventoryUI>();
    ASSERT_NE(inv, nullptr);
    ASSERT_NE(inv->SelectedEntry(), nullptr);
    EXPECT_EQ(inv->SelectedEntry()->ID, kApple);
    inv->OnClickUseBtn();
    EXPECT_EQ(Kept()[kApple], 2);

    // A stack chosen with a tap and part of it dropped.
    InventorySlot* wood = inv->FindItemSlot(kWood);
    ASSERT_NE(wood, nullptr);
    wood->slotUI->slotBtn->onClick.Invoke();
    EXPECT_EQ(inv->SelectedEntry()->ID, kWood);
    inv->OnClickDropBtn();
    inv->dropItemCountSlider->SetValue(8.f);
    inv->DropItem();
    EXPECT_EQ(Kept()[kWood], 22);
    EXPECT_EQ(Kept()[kStone], 12);

    // The side bag: the combined screen with the equipment.
    Ui()->HideScreen();
    Seconds(0.5f);
    for (const SideButtonData& d : Ui()->SideButtons())
        if (auto* c = dynamic_cast<InventoryCaller*>(d.UI.Get())) c->InvnetoryActive();
    Seconds(0.5f);
    ASSERT_EQ(Screen()->RESOURCE_PATH, "UI/CombinedInventory");
    auto* combined = InScreen<CombinedInventoryUI>();
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->sword_Lv->GetText(), "Lv. 1");
    EXPECT_EQ(combined->pickaxe_Lv->GetText(), "Lv. 1");
    EXPECT_EQ(combined->axe_Lv->GetText(), "Lv. 1");
    EXPECT_EQ(CountUnder<InventorySlot>(combined->layoutParent.Get()), 3);
    Ui()->HideScreen();
    Seconds(0.5f);

    // The hero steps onto the merchant's pad and stays until the price is paid: the skin is
    // saved, then worn.
    GoblinMerchant* merchant = world.FindObjectOfType<GoblinMerchant>(true);
    ASSERT_NE(merchant, nullptr);
    WorldCollector* pad = merchant->collector.Get();
    PlayerManager::Instance()->Movement()->Warp(pad->GetTransform()->GetPosition());
    for (int i = 0; i < 60 * 10 && !pad->IsComplete(); ++i) Frames(1);
    ASSERT_TRUE(pad->IsComplete());
    EXPECT_EQ(Kept()[kWood], 12);
    EXPECT_EQ(Kept()[kStone], 7);
    Seconds(WorldCollector::COMPLETE_DELAY + GoblinMerchant::kWearDelay + 0.1f);
    EXPECT_EQ(Record().GetPlayerCurrentSkin(), kGoblinSkin);
    EXPECT_EQ(Hero()->GetSceneObject()->GetComponentInChildren<PlayerSkin>(true)->playerSkin->GetSharedMesh(),
              SkinMesh(kGoblinSkin));
    // The skin is kept in the account's node.
    EXPECT_NE(cloud.Peek("User/" + uid + "/Player/currentSkin").GetRawJsonValue().find(kGoblinSkin), std::string::npos);
}

}  // namespace
