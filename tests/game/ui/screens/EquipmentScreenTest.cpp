// The equipment screen on the shipped scene: the card of a slot's next tier with its rows, the
// payment and the saved id, the video offer from the tier's level, and the presses that must
// not pay (a card that no longer matches what is worn, an upgrade already at the anvil).
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Shadow.h"
#include "game/characters/PlayerAttack.h"
#include "game/records/SaveWorldData.h"
#include "game/sdk/AdsManager.h"
#include "game/ui/screens/EquipmentUI.h"
#include "tests/game/ui/screens/ScreensFixture.h"

using namespace engine;
using namespace screens_test;

namespace {

// Equipment upgrades are tested from the slot press to the saved record. A test loads the game,
// gives the hero materials, opens the screen, picks a slot and presses the upgrade or video
// button. It then compares the inventory, the worn piece, the record and the card with each other.
// The ids here name the tiers of sword, axe and chest, and the chest tiers come from files that
// the fixture writes, so those files must exist before the game is loaded. Materials carry over
// within a test unless the inventory is reset.
constexpr int kSword1 = 1, kSword2 = 11, kSword3 = 21, kAxe1 = 3, kAxe2 = 13, kChest1 = 100, kChest2 = 105;

struct EquipmentScreenTest : ScreensTest {
    void SetUp() override {
        ScreensTest::SetUp();
        // A two-tier chest whose recipe names wood on two lines (5 + 1).
        std::ofstream(root / "Equipment" / "Test Chest.json") << R"({"type": "Equipment", "ID": 100, "Type": "CHEST",
            "Tier": 1, "Armor": 5, "NextEquipment": {"asset": "Equipment/Test Chest 2"}})";
        // Tier 2 names no next piece, which makes it the top of the chest line. Its recipe comes
        // to 6 wood and 2 stone, and its video is offered from level 2.
        std::ofstream(root / "Equipment" / "Test Chest 2.json") << R"({"type": "Equipment", "ID": 105, "Type": "CHEST",
            "Tier": 2, "Armor": 8, "RV_RequireLVL": 2, "Recipe": [{"Item": {"asset": "Item/Wood"}, "Count": 5},
            {"Item": {"asset": "Item/Stone"}, "Count": 2}, {"Item": {"asset": "Item/Wood"}, "Count": 1}]})";
    }
    EquipmentUI* Open() {
        Ui()->ShowScreen(EquipmentUI::kResourcePath);
        Frames(1);
        return InScreen<EquipmentUI>();
    }
    // Rows the recipe doesn't use are inactive and are left out, so the length of the list is also
    // the number of recipe lines shown.
    static std::vector<std::string> Rows(EquipmentUI* ui) {
        std::vector<std::string> out;
        for (auto& row : ui->NextUpgradeEquipment_Ingredients)
            if (row.ingredientButton->GetSceneObject()->ActiveSelf()) out.push_back(row.ingredientNeedCount->GetText());
        return out;
    }
    // The shortage colour sits on an outline at or below the count's object. The search includes
    // inactive objects.
    static bool Red(const EquipmentUI::UpgradeIngredients& row) {
        return row.ingredientNeedCount->GetSceneObject()->GetComponentInChildren<Outline>(true)->effectColor ==
               EquipmentUI::kShortColor;
    }
    bool CardOpen(EquipmentUI* ui) { return ui->dynamic->IsExpand(); }
    // The "PLAYER" record's equipped id of a type, as the account's node keeps it (written
    // on a later physics step).
    std::string Kept(EquipmentType type) {
        // Ten frames are enough for the physics step that writes the record to have come round.
        Frames(10);
        // Any type other than SWORD reads the chest field, so call this with SWORD or CHEST only.
        const char* field = type == EquipmentType::SWORD ? "SwordID" : "ChestArmorID";
        // This is the raw JSON of the node, not a bare number: for id 11 it reads {"Value":11}.
        return cloud.Peek("User/" + uid + "/Equipment/" + field).GetRawJsonValue();
    }
    int Held(int id) { return Inventory().GetItemCount(id); }
    static bool Has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    std::vector<std::string> RvEvents() {
        // Joined first, so that events still in the hands of a worker are in the list before it is
        // read.
        JoinWorkers();
        std::vector<std::string> out;
        for (const auto& e : analytics->Events())
            if (e.name == "RV")
                for (const auto& p : e.parameters)
                    if (p.name == "RV_TYPE") out.push_back(std::get<std::string>(p.value));
        return out;
    }
};

TEST_F(EquipmentScreenTest, ARowReadsHaveOverNeedInRedWhenShortAndLinesOfOneItemAreSummed) {
    struct Case {
        int wood, stone;
        std::vector<std::string> rows;
        std::vector<bool> red;
        bool upgradable;
    };
    // A line shows the whole amount held against its own need. With 3 wood the first line is short
    // (3/5) while the last is not (3/1). The button goes by the sum for each item, so 5 wood
    // passes each line and still fails against 5 + 1 = 6.
    const Case cases[] = {
        {3, 2, {"3/5", "2/2", "3/1"}, {true, false, false}, false},
        {6, 2, {"6/5", "2/2", "6/1"}, {false, false, false}, true},
        // Each line alone is held, their sum (6 wood) is not.
        {5, 2, {"5/5", "2/2", "5/1"}, {false, false, false}, false},
    };
    LoadGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wood);
        // The cases share one loaded game, so what the last one held must go first.
        Inventory().ResetData();
        Inventory().GetItem(kWood, c.wood);
        Inventory().GetItem(kStone, c.stone);
        EquipmentUI* ui = Open();
        ASSERT_NE(ui, nullptr);
        EXPECT_FALSE(CardOpen(ui));
        ui->OnClickEquipmentSlot(EquipmentType::CHEST);
        Seconds(0.5f);
        EXPECT_TRUE(CardOpen(ui));
        EXPECT_EQ(Rows(ui), c.rows);
        for (size_t k = 0; k < c.red.size(); ++k) EXPECT_EQ(Red(ui->NextUpgradeEquipment_Ingredients[k]), c.red[k]) << k;
        EXPECT_EQ(ui->upgradeBtn->GetInteractable(), c.upgradable);
        if (!c.upgradable) {
            // A press anyway pays nothing.
            LogCapture log;
            // Called directly, because the disabled button would not pass the press on. This tests
            // the handler's own check of the materials.
            ui->OnClickUpgradeBtn();
            EXPECT_TRUE(log.Contains("업그레이드 실패"));
            EXPECT_EQ(Held(kWood), c.wood);
            EXPECT_EQ(Record().GetChestArmorId(), kChest1);
        }
        // Closed and given time to go, so that the next case opens the screen anew with its card
        // collapsed.
        Ui()->HideScreen();
        Seconds(0.5f);
    }
}

TEST_F(EquipmentScreenTest, TheUpgradePaysEquipsAndSavesThenShowsTheFollowingTierOrCollapses) {
    struct Case {
        EquipmentType type;
        int wood, stone, next, woodLeft, stoneLeft;
        bool cardAfter;
        const char* levelAfter;
    };
    // The sword costs 20 wood and 10 stone: 25 - 20 leaves 5, and 10 - 10 leaves 0. The chest
    // costs 6 and 2, so 7 and 3 leave 1 and 1. The sword has a third tier to show next, while the
    // chest is at its top, so its card closes and its level reads Max.
    const Case cases[] = {
        {EquipmentType::SWORD, 25, 10, kSword2, 5, 0, true, "Lv. 2"},
        {EquipmentType::CHEST, 7, 3, kChest2, 1, 1, false, "Max"},
    };
    LoadGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Inventory().ResetData();
        Inventory().GetItem(kWood, c.wood);
        Inventory().GetItem(kStone, c.stone);
        EquipmentUI* ui = Open();
        ASSERT_NE(ui, nullptr);
        ui->OnClickEquipmentSlot(c.type);
        ASSERT_TRUE(ui->upgradeBtn->GetInteractable());
        ASSERT_TRUE(ui->upgradeBtn->Press());
        Seconds(0.5f);
        EXPECT_EQ(Held(kWood), c.woodLeft);
        EXPECT_EQ(Held(kStone), c.stoneLeft);
        EXPECT_EQ(Record().GetCurrentEquipmentData(c.type)->ID, c.next);
        PlayerAttack* attack = Hero()->playerattack.Get();
        // The new id has to reach three places: the player record above, the hero's own state
        // here, and the account's node below.
        EXPECT_EQ(c.type == EquipmentType::SWORD ? attack->currentSwordID() : attack->currentChestArmorID(), c.next);
        EXPECT_EQ(Kept(c.type), "{\"Value\":" + std::to_string(c.next) + "}");
        EXPECT_EQ(CardOpen(ui), c.cardAfter);
        const Text* level = c.type == EquipmentType::SWORD ? ui->sword_Lv.Get() : ui->chest_Lv.Get();
        EXPECT_EQ(level->GetText(), c.levelAfter);
        // The selected piece is the one worn, not the one the card offers, so after the upgrade it
        // is the piece just gained.
        EXPECT_EQ(ui->selectedEquipment->ID, c.next);
        Ui()->HideScreen();
        Seconds(0.5f);
    }
    // The sword's card went on to the third tier.
    EXPECT_TRUE(Has(Flags(), "EQUIPMENT - " + std::to_string(kSword2)));
    EXPECT_FALSE(Has(Flags(), "EQUIPMENT - " + std::to_string(kSword3)));
}

TEST_F(EquipmentScreenTest, TheVideoButtonShowsFromTheTiersLevelAndItsRewardEquipsForFree) {
    LoadGame();
    // The rewarded video becomes ready some time after loading. The wait stops as soon as it is
    // and is bounded, so a video that never arrives fails the assert below instead of hanging.
    for (int i = 0; i < 600 && !Lumbrook::AdsManager::IsRewardedReady(); ++i) Settle();
    ASSERT_TRUE(Lumbrook::AdsManager::IsRewardedReady());
    EquipmentUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    ui->OnClickEquipmentSlot(EquipmentType::CHEST);  // tier 2 asks for level 2
    EXPECT_FALSE(ui->RvButton->GetSceneObject()->ActiveSelf());
    Record().SetPlayerLevel(2);
    // The level was raised while the card was open. Pressing the slot again builds the card anew,
    // and only then is the button checked.
    ui->OnClickEquipmentSlot(EquipmentType::CHEST);
    EXPECT_TRUE(ui->RvButton->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(ui->upgradeBtn->GetInteractable());  // nothing held

    ASSERT_TRUE(ui->RvButton->Press());
    // The reward comes after the video and not inside the press, so the record is polled for at
    // most 60 rounds.
    for (int i = 0; i < 60 && Record().GetChestArmorId() != kChest2; ++i) Settle();
    EXPECT_EQ(Record().GetChestArmorId(), kChest2);
    // The event carries the id of the piece gained, not of the one worn when the video started.
    EXPECT_TRUE(Has(RvEvents(), "Equipment " + std::to_string(kChest2)));
    EXPECT_FALSE(CardOpen(ui));

    // The top tier has no video to give: one error, nothing else.
    LogCapture log;
    ui->OnClickRV();
    Settle(5);
    // The capture was opened just before this press, so the count leaves out anything logged by
    // the video above.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(Record().GetChestArmorId(), kChest2);
}

TEST_F(EquipmentScreenTest, APressAfterThePieceChangedShowsTheCardAgainAndPaysNothing) {
    LoadGame();
    // Enough for the second tier or the third, so a lack of materials can't be what stops the
    // first press.
    Inventory().GetItem(kWood, 100);
    Inventory().GetItem(kStone, 60);
    EquipmentUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    ui->OnClickEquipmentSlot(EquipmentType::SWORD);
    ASSERT_EQ(ui->selectedEquipment->ID, kSword1);
    // The anvil hands the hero the second tier while the card still shows it.
    Hero()->playerattack->GenearteEquipment(EquipmentType::SWORD, kSword2);
    // The card was built for the first tier, which is no longer worn. The press redraws it for the
    // piece now worn and takes nothing.
    ui->OnClickUpgradeBtn();
    EXPECT_EQ(Held(kWood), 100);
    EXPECT_EQ(Record().GetSwordId(), kSword2);
    EXPECT_EQ(ui->selectedEquipment->ID, kSword2);
    EXPECT_EQ(Rows(ui), (std::vector<std::string>{"100/60", "60/40"}));
    // The press on the card as it now reads pays the third tier.
    ui->OnClickUpgradeBtn();
    // Third tier only: 100 - 60 = 40 wood and 60 - 40 = 20 stone. The 20 wood and 10 stone of the
    // second tier were never taken.
    EXPECT_EQ(Held(kWood), 40);
    EXPECT_EQ(Held(kStone), 20);
    EXPECT_EQ(Record().GetSwordId(), kSword3);
}

TEST_F(EquipmentScreenTest, NothingIsPaidHereWhileAnUpgradeOfThatTypeWaitsAtItsStation) {
    LoadGame();
    // Materials are given, a video is awaited and the level is raised, so that a refusal points to
    // the waiting upgrade and not to a lack of these.
    Inventory().GetItem(kWood, 40);
    Inventory().GetItem(kStone, 20);
    // The entry is the id of the tier being made, 13, while the hero still wears 3.
    SaveManager::Instance()->WorldController()->AddUpgradeWaiting(kAxe2);
    for (int i = 0; i < 600 && !Lumbrook::AdsManager::IsRewardedReady(); ++i) Settle();
    Record().SetPlayerLevel(5);
    EquipmentUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    ui->OnClickEquipmentSlot(EquipmentType::AXE);
    EXPECT_FALSE(ui->upgradeBtn->GetInteractable());
    // Both handlers are called directly, past the buttons, since each has to refuse by itself.
    ui->OnClickUpgradeBtn();
    ui->OnClickRV();
    Settle(10);
    EXPECT_EQ(Held(kWood), 40);
    EXPECT_EQ(Record().GetAxeId(), kAxe1);
    EXPECT_TRUE(RvEvents().empty());
    // Another type is not held back.
    ui->OnClickEquipmentSlot(EquipmentType::SWORD);
    // The hold goes by type: the sword's 20 wood and 10 stone are covered by what is held.
    EXPECT_TRUE(ui->upgradeBtn->GetInteractable());
}

TEST_F(EquipmentScreenTest, AnIdNoAssetHasShowsAnEmptySlotAndOpensNoCard) {
    // Saved before the game loads, so that loading meets the unknown id as it would one from an
    // old record.
    Record().SavePlayerCurrentEquipment(EquipmentType::SWORD, 999);  // an old cloud value
    LoadGame();
    EquipmentUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->sword_Lv->GetText(), "Lv. 0");
    EXPECT_EQ(ui->stat_sword->GetText(), "0");
    // An empty slot gets the transparent sprite, so no earlier icon stays in view.
    EXPECT_EQ(ui->currentEquipemnt_swordImage->GetSprite(), ResourceManager::Instance()->GetTrnasparentSprite());
    EXPECT_EQ(ui->axe_Lv->GetText(), "Lv. 1");
    EXPECT_EQ(ui->stat_hp->GetText(), std::to_string(Record().GetPlayerMaxHp()));
    ui->OnClickEquipmentSlot(EquipmentType::SWORD);
    Seconds(0.5f);
    EXPECT_FALSE(CardOpen(ui));
    EXPECT_EQ(ui->selectedEquipment.Get(), nullptr);
}

TEST_F(EquipmentScreenTest, ATappedRowNamesItsItemInThePopupAndATapClosesIt) {
    LoadGame();
    EquipmentUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    // The template's slot button opens the card.
    ASSERT_TRUE(ui->GetTransform()->Find("Equipment/Sword")->GetSceneObject()->GetComponent<Button>()->Press());
    Seconds(0.5f);
    ASSERT_TRUE(CardOpen(ui));
    ASSERT_TRUE(ui->NextUpgradeEquipment_Ingredients[0].ingredientButton->Press());
    // The popup grows to its full size over time, and the scale is read only once that has ended.
    Seconds(0.6f);
    Button* popup = ui->infoItemPopup.Get();
    EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf());
    EXPECT_NEAR(popup->GetTransform()->GetLocalScale().x, 1.f, 1e-4f);
    EXPECT_EQ(ui->infoItemPopupIcon->GetSprite(), ResourceManager::Instance()->GetItem(kWood)->Icon.Get());
    ASSERT_TRUE(popup->Press());
    Seconds(0.6f);
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf());
}

// The side of the canvas carries the opener of the screen.
TEST_F(EquipmentScreenTest, TheCanvasButtonOpensTheScreen) {
    LoadGame();
    // The canvas and the button are looked up by name, so renaming either in the scene breaks this
    // test.
    SceneObject* canvas = world.Find("UI Canvas");
    ASSERT_NE(canvas, nullptr);
    Transform* opener = canvas->GetTransform()->Find("Equipment Button");
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(opener->GetSceneObject()->GetComponent<Button>()->Press());
    Frames(2);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->RESOURCE_PATH, EquipmentUI::kResourcePath);
}

}  // namespace
