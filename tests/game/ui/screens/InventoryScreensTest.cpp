// The inventory screens on the shipped scene: the combined screen from the side button, the
// food tab from the hunger bar, use and drop, and the selection across rebuilds.
#include "game/characters/PlayerSkin.h"
#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/HungerUI.h"
#include "game/ui/screens/InventoryCaller.h"
#include "game/ui/screens/InventoryUI.h"
#include "tests/game/ui/screens/ScreensFixture.h"

using namespace engine;
using namespace screens_test;

namespace {

// A screen is opened here through the control a player would press, so each test also covers the
// wiring from that control to the screen.
struct InventoryScreensTest : ScreensTest {
    InventoryCaller* SideInventory() {
        // The button is picked out by its type, not by its place in the side list, and the result
        // is null when no entry matches, so tests assert on it first.
        for (const SideButtonData& d : Ui()->SideButtons())
            if (auto* c = dynamic_cast<InventoryCaller*>(d.UI.Get())) return c;
        return nullptr;
    }
    void OpenFoodTab() {
        HungerUI* h = HungerUI::Instance();
        // A fatal assertion leaves only this helper, not the test that called it, so callers check
        // the screen again before reading from it.
        ASSERT_NE(h, nullptr);
        h->hungerButton->onClick.Invoke();
    }
    // The bar as the record's switch puts it up in the game.
    void ApplyHunger() {
        Record().HungerSystemApply();
        // The bar is asked for only when no instance exists, so a bar that the switch has already
        // put up is not doubled.
        if (!HungerUI::Instance()) Ui()->ShowAlwaysViewUI("UI/HungerUI");
        Frames(2);
    }
};

TEST_F(InventoryScreensTest, TheSideButtonOpensTheCombinedScreenWithAtLeast25Places) {
    struct Case {
        int entries, items, empty;
    };
    // The grid is filled up to 25 places: 7 entries leave 25 - 7 = 18 empty ones, while 30 entries
    // are past that minimum and leave none.
    for (Case c : {Case{7, 7, 18}, Case{30, 30, 0}}) {
        SCOPED_TRACE(c.entries);
        // Fill appends, so without this clearing the second case would start with the 7 entries of
        // the first and show 37 stacks.
        SaveManager::Instance()->GetSaveData<SaveInventoryData>()->_inventory.BaseClear();
        std::vector<std::pair<int, int>> slots;
        // The same two ids recur through the list with different counts, and every entry must
        // still get a slot of its own, with no merging by id.
        for (int i = 0; i < c.entries; ++i) slots.push_back({i % 2 ? kWood : kStone, i + 1});
        Fill(slots);
        LoadGame();
        InventoryCaller* button = SideInventory();
        ASSERT_NE(button, nullptr);
        button->InvnetoryActive();
        Frames(1);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(Screen()->RESOURCE_PATH, "UI/CombinedInventory");
        auto* combined = InScreen<CombinedInventoryUI>();
        ASSERT_NE(combined, nullptr);
        EXPECT_EQ(CountUnder<InventorySlot>(combined->layoutParent.Get()), c.items);
        EXPECT_EQ(CountUnder<EmptySlot>(combined->layoutParent.Get()), c.empty);
    }
    std::vector<std::string> flags = Flags();
    EXPECT_NE(std::find(flags.begin(), flags.end(), "UI - Inventory"), flags.end());
}

TEST_F(InventoryScreensTest, TheHungerButtonOpensTheFoodTabAndUseFeedsUntilTheLastOneCollapses) {
    Fill({{kWood, 5}, {kApple, 2}, {kStone, 3}});
    LoadGame();
    ApplyHunger();
    Player* hero = Hero();
    hero->ConsumeHunger(60);
    // Read after the drain, so that the gain of 20 from one apple is measured from the value the
    // hero really has, whatever the full bar holds.
    const int hungry = hero->currentHunger;

    OpenFoodTab();
    Frames(1);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->RESOURCE_PATH, "UI/Inventory");
    auto* inv = InScreen<InventoryUI>();
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->currentCategoryType, ItemCategoryType::FOOD);
    // Foods first, then the other stacks and the empty places dimmed.
    std::vector<InventorySlot*> slots = Under<InventorySlot>(inv->layoutParent.Get());
    // On this screen the unused places carry an InventorySlot too, so 3 stacks and 22 places count
    // as 25. The combined screen uses EmptySlot for them instead.
    ASSERT_EQ(slots.size(), 25u);
    EXPECT_EQ(slots[0]->item->ID, kApple);
    EXPECT_EQ(slots[0]->slotUI->slotType, ItemSlotType::INVENTORY);
    EXPECT_EQ(slots[1]->slotUI->slotType, ItemSlotType::HIDE);
    EXPECT_EQ(slots[24]->slotUI->slotType, ItemSlotType::HIDE);
    // One frame after opening nothing is chosen yet. The selection arrives with the end of the
    // show animation, which the wait below covers.
    EXPECT_EQ(inv->SelectedEntry(), nullptr);

    Seconds(0.45f);
    ASSERT_NE(inv->SelectedEntry(), nullptr);
    EXPECT_EQ(inv->SelectedEntry()->ID, kApple);
    EXPECT_TRUE(inv->itemUseBtn->ActiveSelf());
    EXPECT_TRUE(inv->dynamicPanel->IsExpand());

    // Two apples allow two uses. The first leaves 1 and the panel open, the second leaves 0 and
    // must close it.
    inv->OnClickUseBtn();
    EXPECT_EQ(Inventory().GetItemCount(kApple), 1);
    EXPECT_EQ(hero->currentHunger, hungry + 20);
    EXPECT_TRUE(inv->dynamicPanel->IsExpand());
    inv->OnClickUseBtn();
    EXPECT_EQ(Inventory().GetItemCount(kApple), 0);
    EXPECT_FALSE(inv->dynamicPanel->IsExpand());
    inv->OnClickUseBtn();  // the stack has gone: nothing
    EXPECT_EQ(Inventory().GetItemCount(kWood), 5);
}

TEST_F(InventoryScreensTest, TwoTapsInsideTheShowAnimationSelectOnlyOnTheirOwnScreen) {
    Fill({{kApple, 2}});
    LoadGame();
    ApplyHunger();
    OpenFoodTab();
    Frames(6);  // 0.1 s: the first screen still animating
    // This tap lands before the first opening has made its selection, so two openings are under
    // way and only the later one may end up with a chosen slot.
    OpenFoodTab();
    Seconds(1.f);
    auto* inv = InScreen<InventoryUI>();
    ASSERT_NE(inv, nullptr);
    ASSERT_NE(inv->SelectedEntry(), nullptr);
    EXPECT_EQ(inv->SelectedEntry()->ID, kApple);
    // Exactly one InventoryUI may remain, which shows that the second opening replaced the first
    // and did not stack on top of it.
    EXPECT_EQ(world.FindObjectsOfType<InventoryUI>().size(), 1u);

    // The bag opened inside the animation: the food tab's completion meets a screen with no
    // food grid and leaves it alone.
    Ui()->HideScreen();
    // The hide gets time to run out, so the next opening starts from an empty state and not from
    // the screen of the first half.
    Seconds(1.f);
    OpenFoodTab();
    Frames(6);
    SideInventory()->InvnetoryActive();
    Seconds(1.f);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->RESOURCE_PATH, "UI/CombinedInventory");
    EXPECT_EQ(world.FindObjectsOfType<InventoryUI>().size(), 0u);
}

TEST_F(InventoryScreensTest, ADropTakesFromTheChosenStackEvenAfterTheListShifted) {
    Fill({{kWood, 4}, {kStone, 6}, {kApple, 3}});
    LoadGame();
    Ui()->ShowScreen("UI/Inventory");
    Seconds(0.5f);
    auto* inv = InScreen<InventoryUI>();
    ASSERT_NE(inv, nullptr);
    std::vector<InventorySlot*> slots = Under<InventorySlot>(inv->layoutParent.Get());
    // Opened by its path, the screen shows the stacks in list order: wood at 0, stone at 1, apple
    // at 2. With foods first, slot 1 would have been the wood.
    slots[1]->OnClickThisSlot();  // a tap on the food-tab screen selects the stone
    ASSERT_NE(inv->SelectedEntry(), nullptr);
    EXPECT_EQ(inv->SelectedEntry()->ID, kStone);
    inv->OnClickDropBtn();
    EXPECT_TRUE(inv->dropPanel->ActiveSelf());
    // The slider starts at the whole stack of 6, and two taps on minus bring it to 4.
    EXPECT_FLOAT_EQ(inv->dropItemCountSlider->GetValue(), 6.f);
    inv->OnClickDropCountMinusBtn();
    inv->OnClickDropCountMinusBtn();
    EXPECT_EQ(inv->dropItemCountText->GetText(), "4");

    // A deposit elsewhere empties the first slot; the stone moves to index 0.
    Inventory().LossItem_InventoryIndex(0, 4);
    // The stone now sits at index 0 and the apples at 1, the index the stone had when it was
    // chosen. A drop by remembered index would take 4 from the apples; by entry it leaves 6 - 4 =
    // 2 stone.
    inv->DropItem();
    EXPECT_EQ(Inventory().GetItemCount(kStone), 2);
    EXPECT_EQ(Inventory().GetItemCount(kApple), 3);
    EXPECT_FALSE(inv->dropPanel->ActiveSelf());

    // The chosen stack gone altogether: the drop is refused.
    slots = Under<InventorySlot>(inv->layoutParent.Get());
    // The slots are read again because the list has changed since the first reading. The first one
    // now holds the remaining 2 stone, which the next line removes while they are still chosen.
    inv->OnSelectSlot(slots[0]);
    Inventory().LossItem(kStone, 2);
    // Created after the removal, so the single expected error belongs to the refused drop alone.
    LogCapture log;
    inv->DropItem();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(Inventory().GetItemCount(kApple), 3);
}

TEST_F(InventoryScreensTest, TheSelectionFollowsItsStackThroughARebuild) {
    // Two stacks share the apple id, so a selection restored by id could settle on the wrong one.
    // Their counts, 3 and 5, tell them apart.
    Fill({{kWood, 4}, {kApple, 3}, {kApple, 5}});
    LoadGame();
    Ui()->ShowScreen("UI/Inventory");
    Seconds(0.5f);
    auto* inv = InScreen<InventoryUI>();
    ASSERT_NE(inv, nullptr);
    std::vector<InventorySlot*> slots = Under<InventorySlot>(inv->layoutParent.Get());
    inv->OnSelectSlot(slots[2]);  // the second apple stack
    // The address of the entry is kept, because comparing ids would also pass for the first apple
    // stack.
    const ItemData* chosen = inv->SelectedEntry().get();
    // The rebuild is for the food category, which lists foods before other stacks, so the chosen
    // stack need not come back at the place it had.
    inv->UpdateInventoryDisplay(ItemCategoryType::FOOD, false, false);
    ASSERT_TRUE(inv->SelectedItemSlot);
    EXPECT_EQ(inv->SelectedItemSlot->item.get(), chosen);
    EXPECT_EQ(inv->SelectedItemSlot->item->Count, 5);
}

TEST_F(InventoryScreensTest, TheCombinedScreenShowsLevelsStatsAndAMissingToolAsEmpty) {
    LoadGame();
    Ui()->ShowScreen("UI/CombinedInventory");
    Frames(1);
    auto* c = InScreen<CombinedInventoryUI>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sword_Lv->GetText(), "Lv. 1");
    // Compared with the record's own figure, so a change to the hero's base health does not break
    // this test.
    EXPECT_EQ(c->hp_text->GetText(), std::to_string(Record().GetPlayerMaxHp()));
    EXPECT_NE(c->damage_text->GetText(), "0");

    Record().SavePlayerCurrentEquipment(EquipmentType::SWORD, 999);  // an id from an old cloud value
    Ui()->HideScreen();
    Frames(30);
    Ui()->ShowScreen("UI/CombinedInventory");
    Frames(1);
    // The screen is closed and opened again so that its texts are made from the changed record,
    // and the pointer is fetched anew because the old one belongs to the closed screen.
    c = InScreen<CombinedInventoryUI>();
    ASSERT_NE(c, nullptr);
    // An id that matches no equipment must read as level 0 and damage 0, not as the former sword's
    // values.
    EXPECT_EQ(c->sword_Lv->GetText(), "Lv. 0");
    EXPECT_EQ(c->damage_text->GetText(), "0");
}

TEST_F(InventoryScreensTest, ALockedSkinDressesOnlyTheDummyAndAnOwnedOneIsWornAndSaved) {
    LoadGame();
    // Acquiring a skin does not put it on: the record still names the default skin until the
    // goblin slot is pressed further down.
    Record().AcquireNewPlayerSkin(kGoblinSkin);
    Ui()->ShowScreen("UI/CombinedInventory");
    Frames(1);
    auto* c = InScreen<CombinedInventoryUI>();
    ASSERT_NE(c, nullptr);
    std::vector<SkinSlot*> skins = Under<SkinSlot>(c->skinLayoutParent.Get());
    ASSERT_EQ(skins.size(), 3u);
    // Enabling again does not add a second row.
    c->SetEnabled(false);
    c->SetEnabled(true);
    skins = Under<SkinSlot>(c->skinLayoutParent.Get());
    ASSERT_EQ(skins.size(), 3u);

    PlayerDummy* dummy = PlayerManager::Instance()->currentDummy();
    ASSERT_NE(dummy, nullptr);
    PlayerSkin* worn = Hero()->GetSceneObject()->GetComponentInChildren<PlayerSkin>(true);
    ASSERT_NE(worn, nullptr);
    SkinSlot* knight = nullptr;
    SkinSlot* goblin = nullptr;
    // The slots are found by guid, so the order of the row is free to change.
    for (SkinSlot* s : skins) {
        if (s->skinGuid == kKnightSkin) knight = s;
        if (s->skinGuid == kGoblinSkin) goblin = s;
    }
    ASSERT_TRUE(knight && goblin);
    EXPECT_EQ(knight->slotUI->slotType, ItemSlotType::LOCK);
    EXPECT_EQ(goblin->slotUI->slotType, ItemSlotType::SKIN);

    // Pressing a locked skin may change the dummy's mesh and nothing else: the record, the
    // ownership list and the hero's own mesh are each checked to have stayed.
    knight->slotUI->slotBtn->onClick.Invoke();
    EXPECT_EQ(dummy->dummySkin->GetSharedMesh(), SkinMesh(kKnightSkin));
    EXPECT_EQ(Record().GetPlayerCurrentSkin(), kDefaultSkin);
    EXPECT_FALSE(Record().CheckOwnedSkin(kKnightSkin));
    EXPECT_EQ(worn->playerSkin->GetSharedMesh(), SkinMesh(kDefaultSkin));
    EXPECT_EQ(c->skinNameText->GetText(), "");

    // For an owned skin the record, the hero and the dummy must all agree after one press.
    goblin->slotUI->slotBtn->onClick.Invoke();
    EXPECT_EQ(Record().GetPlayerCurrentSkin(), kGoblinSkin);
    EXPECT_EQ(worn->playerSkin->GetSharedMesh(), SkinMesh(kGoblinSkin));
    EXPECT_EQ(dummy->dummySkin->GetSharedMesh(), SkinMesh(kGoblinSkin));
    EXPECT_TRUE(goblin->selected);
    std::vector<std::string> flags = Flags();
    // The click is logged even for the locked skin, while the change is logged for the one really
    // put on.
    EXPECT_NE(std::find(flags.begin(), flags.end(), std::string("UI - Click Skin Slot - ") + kKnightSkin), flags.end());
    EXPECT_NE(std::find(flags.begin(), flags.end(), std::string("UI - Change Skin On UI - ") + kGoblinSkin), flags.end());
}

TEST_F(InventoryScreensTest, AnUnknownSkinShowsTheDefaultAndSavesNothing) {
    LoadGame();
    PlayerSkin* worn = Hero()->GetSceneObject()->GetComponentInChildren<PlayerSkin>(true);
    ASSERT_NE(worn, nullptr);
    // Taken before the call, so the last check shows that the unknown id was not added to the
    // owned skins.
    const int owned = Record().GetOwnedPlayerSkins().Count();
    LogCapture log;
    worn->ChangePlayerSkin("00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(worn->playerSkin->GetSharedMesh(), SkinMesh(kDefaultSkin));
    EXPECT_EQ(Record().GetPlayerCurrentSkin(), kDefaultSkin);
    EXPECT_EQ(Record().GetOwnedPlayerSkins().Count(), owned);
}

}  // namespace
