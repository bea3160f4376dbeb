// The floating panels over the stations: the crafting panel's slider and order, the anvil's
// ingredient rows, payment and scarcest-line offer, the bonus pickup's reward, the companion's
// panel, and the content check of the stations and recipes.
#include "tests/game/ui/screens/StationsFixture.h"

#include <memory>

#include "game/characters/Companion.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/foundation/GameObserver.h"
#include "game/ui/screens/UIFloatingCompanion.h"
#include "game/world/StationContentCheck.h"
#include "game/world/WorldResourceRV.h"

using namespace engine;
using stations_test::StationsTest;
using namespace stations_test;

namespace {

// Reads the wood held each time the craft queue changes.
struct QueueWatcher : Behaviour {
    std::vector<int> woodAtChange;
};

struct PanelsTest : StationsTest {
    WorldFloatingUI* bench = nullptr;
    UIFloatingCraft* craft = nullptr;

    // The shipped bench (2 wood a plank), the hero beside it so its panel is open.
    void AtTheBench(int wood) {
        Give(kWood, wood);
        LoadGame();
        Seconds(1.5f);
        bench = Named(world, "Crafting Bench");
        ASSERT_NE(bench, nullptr);
        craft = PanelOf<UIFloatingCraft>(bench);
        ASSERT_NE(craft, nullptr);
        PlaceHero(bench->GetTransform()->GetPosition() + Vector3(0.f, 0.f, -2.f));
        Seconds(0.3f);
        ASSERT_TRUE(craft->IsShow());
    }
    UIFloatingEquipment* AtTheSwordAnvil() {
        LoadGame();
        Seconds(1.5f);
        WorldFloatingUI* anvil = Named(world, "Sword Anvil");
        auto* panel = PanelOf<UIFloatingEquipment>(anvil);
        if (!panel) return nullptr;
        PlaceHero(anvil->GetTransform()->GetPosition() + Vector3(0.f, 0.f, -2.f));
        Seconds(0.3f);
        return panel;
    }
};

// ---- crafting ----

struct SliderCase {
    int wood;
    float opens;
    int orders;
};

// Wood for 10 planks opens the slider at 2.5, which orders 2; for 14, 3.5 orders 4; with
// none the range is 1 to 1 and the order is refused.
TEST_F(PanelsTest, TheSliderOpensAtAQuarterAndOrdersItsValueRoundedHalfToEven) {
    const SliderCase cases[] = {{20, 2.5f, 2}, {28, 3.5f, 4}, {0, 1.f, 0}};
    for (const SliderCase& c : cases) {
        SCOPED_TRACE("wood " + std::to_string(c.wood));
        Inventory().LossItem(kWood, Count(kWood));
        AtTheBench(c.wood);
        EXPECT_FLOAT_EQ(craft->detailCraftSlider->GetValue(), c.opens);
        EXPECT_EQ(craft->detailCraftManufactureCount->GetText(), std::to_string(std::max(c.orders, 1)));
        const int queued = World().GetCraftWatingQueue(kPlank);
        craft->detailCraftButton->onClick.Invoke();
        EXPECT_EQ(World().GetCraftWatingQueue(kPlank) - queued, c.orders);
        EXPECT_EQ(Count(kWood), c.wood - 2 * c.orders);
        World().SkipCraftWatingQueue(kPlank);
    }
}

// The order is paid before it is queued: the queue's event already sees the wood gone.
TEST_F(PanelsTest, AnOrderIsPaidBeforeItIsQueued) {
    AtTheBench(20);
    auto* watcher = world.CreateObject("Watcher")->AddComponent<QueueWatcher>();
    GameObserverStatic::SetListener(watcher, GameObserverType::World::ON_CHANGE_CRAFTING_QUEUE,
                                    [this, watcher] { watcher->woodAtChange.push_back(Count(kWood)); });
    craft->OnClickCraft();
    ASSERT_FALSE(watcher->woodAtChange.empty());
    EXPECT_EQ(watcher->woodAtChange.front(), 16);
}

// A recipe naming wood on two lines needs the sum: 5 wood do not pay 3 + 3.
TEST_F(PanelsTest, ARecipeWithOneItemOnTwoLinesNeedsTheirSum) {
    AtTheBench(5);
    auto twice = std::make_unique<CraftScriptable>();
    Ref<Item> wood(CharacterResources::GetItem(kWood));
    twice->Recipe = {ItemStack{wood, 3}, ItemStack{wood, 3}};
    twice->Result = ItemStack{Ref<Item>(CharacterResources::GetItem(kStone)), 1};
    EXPECT_FALSE(Inventory().ContainItems(twice->Recipe));
    craft->Init(twice.get());
    craft->Show();
    craft->OnClickCraft();
    EXPECT_EQ(Count(kWood), 5);
    EXPECT_EQ(World().GetCraftWatingQueue(kStone), 0);
}

// The offer grants 20 units' worth for a video, queue or none.
TEST_F(PanelsTest, TheCraftOfferGrantsTwentyUnitsForAVideo) {
    AtTheBench(0);
    UntilRewardedReady();
    EXPECT_EQ(craft->detailRVValueText->GetText(), "+20");
    const int planks = Count(kPlank);
    craft->OnClickRV();
    for (int i = 0; i < 60 && Count(kPlank) == planks; ++i) Settle();
    EXPECT_EQ(Count(kPlank) - planks, 20);
    EXPECT_EQ(RvEvents().size(), 1u);
}

// ---- the anvil ----

// Sword 2 needs 20 wood and 10 stone. Holding 50 and 3: the wood row green, the stone row
// red, and the offer is 5 stone (half the scarcest line, ratio 0.3).
TEST_F(PanelsTest, TheAnvilColoursItsRowsAndOffersHalfTheScarcestLine) {
    Give(kWood, 50);
    Give(kStone, 3);
    UIFloatingEquipment* panel = AtTheSwordAnvil();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShow());
    const auto& rows = panel->detailEquipmentRecipes;
    EXPECT_EQ(rows[0].Value->GetText(), "20");
    EXPECT_EQ(rows[0].Value->GetColor(), *Util::ToColor(UIFloatingEquipment::HELD_COLOR));
    EXPECT_EQ(rows[1].Value->GetText(), "10");
    EXPECT_EQ(rows[1].Value->GetColor(), *Util::ToColor(UIFloatingEquipment::SHORT_COLOR));
    EXPECT_TRUE(panel->detailRVButton->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(panel->detailRVValueText->GetText(), "+5");

    // Short of nothing: no offer; spending one shows it again.
    Give(kStone, 7);
    EXPECT_FALSE(panel->detailRVButton->GetSceneObject()->ActiveSelf());
    Inventory().LossItem(kStone, 1);
    EXPECT_TRUE(panel->detailRVButton->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(panel->detailRVValueText->GetText(), "+5");
}

// The anvil's panel follows the worn piece, open and closed, and a pick-up in between keeps it.
TEST_F(PanelsTest, TheAnvilFollowsTheWornPieceClosedAndOpen) {
    Give(kWood, 50);
    UIFloatingEquipment* panel = AtTheSwordAnvil();
    ASSERT_NE(panel, nullptr);
    Equipment* sword2 = CharacterResources::GetEquipment(kSword2);
    ASSERT_NE(sword2, nullptr);
    const int sword1 = panel->GetCurrentEquipment()->ID;
    ASSERT_NE(sword1, kSword2);
    auto icon = [&] { return panel->defaultIcon->GetSprite(); };

    Record().SavePlayerCurrentEquipment(EquipmentType::SWORD, kSword2);
    EXPECT_EQ(panel->GetCurrentEquipment(), sword2);
    EXPECT_EQ(icon(), sword2->Icon.Get());

    PlaceHero(spot);
    Seconds(0.5f);
    ASSERT_FALSE(panel->IsShow());
    Record().SavePlayerCurrentEquipment(EquipmentType::SWORD, sword1);
    EXPECT_EQ(panel->GetCurrentEquipment()->ID, sword1);
    Give(kWood, 1);  // a pick-up while closed: the piece stands
    EXPECT_EQ(panel->GetCurrentEquipment()->ID, sword1);
    EXPECT_EQ(icon(), CharacterResources::GetEquipment(sword1)->Icon.Get());
}

// A scarcest line of 1 would offer "+0": the offer stays hidden.
TEST_F(PanelsTest, AScarcestLineOfOneOffersNothing) {
    Equipment* sword2 = CharacterResources::GetEquipment(kSword2);
    ASSERT_NE(sword2, nullptr);
    const std::vector<ItemStack> shipped = sword2->Recipe;
    sword2->Recipe = {ItemStack{Ref<Item>(CharacterResources::GetItem(kStone)), 1}};
    UIFloatingEquipment* panel = AtTheSwordAnvil();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UIFloatingEquipment::ScarcestLine(sword2->Recipe).amount, 0);
    EXPECT_FALSE(panel->detailRVButton->GetSceneObject()->ActiveSelf());
    sword2->Recipe = shipped;
}

// The upgrade pays once: a second tap before the anvil's poll, or while its panel closes,
// is refused while the upgrade waits.
TEST_F(PanelsTest, TheUpgradeButtonPaysOnceWhileTheUpgradeWaits) {
    Give(kWood, 45);
    Give(kStone, 25);
    UIFloatingEquipment* panel = AtTheSwordAnvil();
    ASSERT_NE(panel, nullptr);
    panel->detailEquipmentButton->onClick.Invoke();
    panel->OnClickUpgrade();
    EXPECT_EQ(Count(kWood), 25);
    EXPECT_EQ(Count(kStone), 15);
    Seconds(0.5f);  // the anvil counts down and closes its panel
    EXPECT_FALSE(panel->IsShow());
    panel->OnClickUpgrade();
    EXPECT_EQ(Count(kWood), 25);
    EXPECT_EQ(World().GetUpgradeWating(EquipmentType::SWORD), (std::pair<bool, int>{true, kSword2}));
    // Leaving and coming back does not open it while it waits.
    PlaceHero(spot);
    Seconds(0.3f);
    PlaceHero(Named(world, "Sword Anvil")->GetTransform()->GetPosition() + Vector3(0.f, 0.f, -2.f));
    Seconds(0.3f);
    EXPECT_FALSE(panel->IsShow());
}

// Each shipped anvil, its piece one tier below the top: the open panel shows every line of the
// top tier's recipe (the longest), each with its count, and hides the rows past them.
TEST_F(PanelsTest, EveryAnvilShowsEachLineOfItsTopTiersRecipe) {
    struct Case {
        const char* anvil;
        EquipmentType type;
        const char* worn;
    };
    const Case cases[] = {
        {"Sword Anvil", EquipmentType::SWORD, "Equipment/Sword2"},
        {"Axe Anvil", EquipmentType::AXE, "Equipment/Axe2"},
        {"Pickaxe Anvil", EquipmentType::PICKAXE, "Equipment/Pickaxe2"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        const Equipment* worn = Resources::Load<Equipment>(c.worn);
        ASSERT_NE(worn, nullptr) << c.worn;
        ASSERT_TRUE(worn->NextEquipment) << c.worn;
        Record().SavePlayerCurrentEquipment(c.type, worn->ID);
    }
    LoadGame();
    Seconds(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anvil);
        WorldFloatingUI* anvil = Named(world, c.anvil);
        ASSERT_NE(anvil, nullptr);
        auto* panel = PanelOf<UIFloatingEquipment>(anvil);
        ASSERT_NE(panel, nullptr);
        PlaceHero(anvil->GetTransform()->GetPosition() + Vector3(0.f, 0.f, -2.f));
        Seconds(0.3f);
        ASSERT_TRUE(panel->IsShow());
        const std::vector<ItemStack>& recipe = Resources::Load<Equipment>(c.worn)->NextEquipment->Recipe;
        std::vector<std::string> want, shown;
        for (const ItemStack& line : recipe) want.push_back(std::to_string(line.Count));
        for (const auto& row : panel->detailEquipmentRecipes)
            if (row.Object->ActiveSelf()) shown.push_back(row.Value->GetText());
        EXPECT_EQ(shown, want);
        PlaceHero(spot);
        Seconds(0.5f);
    }
    EXPECT_EQ(log.Errors(), 0);
}

// ---- the bonus pickup ----

// A pooled pickup armed again before the video ends: the reward pays what was clicked, and
// the new offer stays.
TEST_F(PanelsTest, ALateRewardPaysTheClickedOfferNotTheNextOne) {
    LoadAtSpot();
    UntilRewardedReady();
    SceneObject* pickup = ObjectPool::Instance()->GetPool(WorldResourceRV::POOL_KEY);
    ASSERT_NE(pickup, nullptr);
    auto* rv = pickup->GetComponent<WorldResourceRV>();
    auto* panel = dynamic_cast<UIFloatingResource*>(rv->floatingResourceUI.Get());
    ASSERT_NE(panel, nullptr) << "the pickup carries the resource panel";
    int firstClaims = 0, secondClaims = 0;
    panel->Init(ItemStack{Ref<Item>(CharacterResources::GetItem(kWood)), 10}, "", 30.f, 2, pickup,
                [&] { ++firstClaims; });
    services::FakeMediationSdk::UnitScript held;
    held.delivery = services::Delivery::Never;
    mediation->Script("islands-rewarded", held);
    panel->ButtonClick();
    panel->Init(ItemStack{Ref<Item>(CharacterResources::GetItem(kStone)), 5}, "", 30.f, 3, pickup,
                [&] { ++secondClaims; });
    const int wood = Count(kWood), stone = Count(kStone);
    mediation->ReleaseHeld();
    Settle(5);
    EXPECT_EQ(Count(kWood) - wood, 20);
    EXPECT_EQ(Count(kStone), stone);
    EXPECT_EQ(firstClaims + secondClaims, 0);
    EXPECT_EQ(panel->GetStack().Item->ID, kStone);
    EXPECT_EQ(RvEvents(), std::vector<std::string>{"Resource wood_name X2"});  // the test strings give keys
}

// ---- the companion ----

TEST_F(PanelsTest, TheCompanionsPanelOffersItsButtonAndNeverOpensOverAHiredCompanion) {
    LoadAtSpot();
    auto* beacon = world.FindObjectOfType<CompanionSpawnBeacon>();
    ASSERT_NE(beacon, nullptr);
    Frames(2);
    Companion* c = beacon->GetCompanion();
    ASSERT_NE(c, nullptr);
    auto* panel = c->GetComponentInChildren<UIFloatingCompanion>(true);
    ASSERT_NE(panel, nullptr) << "the companion's hire station made its panel";
    EXPECT_EQ(panel->GetCompanion(), c);
    EXPECT_TRUE(panel->trailBtn->ActiveSelf() || panel->rvBtn->ActiveSelf());
    panel->Show();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel->panel->GetTransform()->GetLocalScale().x, 1.f);
    panel->Hide();
    Seconds(0.5f);
    c->OnHire();
    panel->Show();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel->panel->GetTransform()->GetLocalScale().x, 0.f);
}

// ---- the content check ----

TEST_F(PanelsTest, TheContentCheckNamesEachFaultOfTheRecipesAndStations) {
    LoadAtSpot();
    Ref<Item> wood(CharacterResources::GetItem(kWood)), stone(CharacterResources::GetItem(kStone));
    std::vector<std::unique_ptr<CraftScriptable>> made;
    auto recipe = [&](const std::string& path, std::vector<ItemStack> lines, ItemStack result) {
        made.push_back(std::make_unique<CraftScriptable>());
        made.back()->SetResourcePath(path);
        made.back()->Recipe = std::move(lines);
        made.back()->Result = result;
        return made.back().get();
    };
    std::vector<CraftScriptable*> recipes = {
        recipe("Craft/A", {{wood, 2}}, {stone, 1}),
        recipe("Craft/B", {{wood, 1}}, {stone, 2}),              // the same result
        recipe("Craft/C", {{Ref<Item>(), 1}}, {wood, 1}),        // an empty ingredient
        recipe("Craft/D", {{stone, 1}}, {Ref<Item>(), 1}),       // no result
        recipe("Craft/E", {{stone, 1}, {stone, 2}}, {Ref<Item>(CharacterResources::GetItem(kApple)), 1}),
    };
    {
        LogCapture log;
        EXPECT_EQ(StationContentCheck::CheckRecipes(recipes), 4);
        EXPECT_TRUE(log.Contains("(2, "));
        EXPECT_TRUE(log.Contains(") is duplicated (2, "));
        EXPECT_TRUE(log.Contains("Craft Recipe Null : Craft/C"));
        EXPECT_TRUE(log.Contains("Craft Result Null : Craft/D"));
        EXPECT_TRUE(log.Contains("content/Craft/E.json: /Recipe/1"));
    }
    {
        LogCapture log;
        EXPECT_EQ(StationContentCheck::CheckRecipes({recipes[0]}), 0);
        EXPECT_EQ(log.Errors(), 0);
    }

    auto offer = [&](const std::string& guid) {
        return MakeStation("Offer " + guid, spot, [&](WorldFloatingUI& s) {
            s.objectType = WorldFloatingUI::ObjectType::RESOURCE;
            s.resourceGuid = guid;
            s.resourceItem = ItemStack{wood, 1};
        });
    };
    std::vector<WorldFloatingUI*> stations = {MakeBench("Test Apple", spot, "Bench 1"),
                                              MakeBench("Test Apple", spot, "Bench 2"), offer(""), offer("g-1"),
                                              offer("g-1")};
    LogCapture log;
    StationContentCheck::CheckStations(stations);
    EXPECT_TRUE(log.Contains("Bench 2: a second crafting station makes item 10"));
    EXPECT_TRUE(log.Contains("Not set GUID"));
    EXPECT_TRUE(log.Contains("Conflict Guid g-1"));
    EXPECT_EQ(log.Errors(), 3);
}

// The shipped scene and recipes pass the check.
TEST_F(PanelsTest, TheShippedStationsAndRecipesPassTheCheck) {
    LogCapture log;
    LoadGame();
    Seconds(1.f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Craft"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "station"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Guid"), 0);
    std::vector<CraftScriptable*> shipped;
    for (auto* c : Resources::LoadAll<CraftScriptable>("Craft")) shipped.push_back(c);
    EXPECT_EQ(StationContentCheck::CheckRecipes(shipped), 0);
}

}  // namespace
