// Drops, flying item models and food on the shipped "Game": the inventory is credited at once
// and exactly, the models are capped and go back to the pool, food works only when eaten.
#include "tests/game/characters/GatherFixture.h"

#include "game/characters/ItemDropTableScriptable.h"
#include "game/characters/ItemManager.h"
#include "game/characters/ItemUse.h"
#include "game/characters/ObtainableItem.h"

using namespace engine;
using gather_test::GatherTest;

namespace {

// The table belongs to the fixture, so each test starts with no rows and adds its own before
// dropping.
struct ItemsTest : GatherTest {
    ItemDropTableScriptable table;
    void Row(int itemId, float percent, int min, int max) {
        ItemDropTable row;
        // An itemId of 0 makes a row without an item, used to provoke the error for it.
        row.Item = Ref<Item>(itemId ? CharacterResources::GetItem(itemId) : nullptr);
        row.dropPercent = percent;
        row.minDropAmount = min;
        row.maxDropAmount = max;
        table.dropTable.push_back(row);
    }
    size_t Flying() {
        size_t n = 0;
        // Only active models count, so one that has been switched off and returned to the pool is
        // not taken for a flying one.
        for (auto* o : world.FindObjectsOfType<ObtainableItem>()) n += o->GetSceneObject()->ActiveInHierarchy();
        return n;
    }
    void Drop() { ItemManager::Instance()->GenerateNewItemDrop(&table, spot + Vector3(0, 1, 3)); }
};

TEST_F(ItemsTest, DropRowsCreditAtOnceAndThrowOneModelPerItem) {
    struct Case {
        float percent;
        int min, max;
        int credited;
    };
    // The amounts are fixed by equal minimum and maximum, and the chance is 100 or 0, so no result
    // depends on luck. The 0 percent row must give nothing although its minimum is 5.
    const Case cases[] = {{100, 2, 2, 2}, {0, 5, 5, 0}, {100, 1, 1, 1}};
    LoadAtSpot();
    for (const Case& c : cases) {
        table.dropTable.clear();
        Row(1, c.percent, c.min, c.max);
        // The inventory carries over between cases (2, 2, then 3 in all), so each case compares
        // against its own starting count.
        const int before = Count(1);
        Drop();
        EXPECT_EQ(Count(1) - before, c.credited);
        EXPECT_EQ(Flying(), static_cast<size_t>(c.credited));
        Seconds(1.2f);  // 0.3-0.5 s, then a 0.5 s jump into the hero
        EXPECT_EQ(Flying(), 0u);
    }
}

TEST_F(ItemsTest, AFiveHundredDropCreditsFiveHundredAndFliesThirty) {
    LoadAtSpot();
    Row(1, 100, 500, 500);
    Drop();
    EXPECT_EQ(Count(1), 500);
    // The cap limits only the models; the whole amount has already been credited above.
    EXPECT_EQ(Flying(), static_cast<size_t>(ItemManager::MAX_DUMMY));
    Seconds(1.2f);
    EXPECT_EQ(Flying(), 0u);
}

TEST_F(ItemsTest, AMinimumAboveTheMaximumIsSwappedWithOneErrorAndARowWithoutItemIsNamed) {
    LoadAtSpot();
    table.SetResourcePath("DropTable/Broken");
    Row(2, 100, 3, 1);
    Row(0, 100, 1, 1);
    Row(1, 100, 0, 0);  // nothing to give
    LogCapture log;
    // Twenty drops with one error per faulty row show that each fault is reported once, not at
    // each drop.
    for (int i = 0; i < 20; ++i) Drop();
    EXPECT_EQ(log.Count(LogLevel::Error, "minDropAmount 3 is above maxDropAmount 1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Drop Table Item Null : DropTable/Broken"), 1);
    // The total of 2 also proves that the row of 0 to 0 is skipped silently.
    EXPECT_EQ(log.Errors(), 2);
    // The swapped row gives 1 to 3 a drop, so 20 drops give 20 to 60.
    EXPECT_GE(Count(2), 20);
    EXPECT_LE(Count(2), 60);
    EXPECT_EQ(Count(1), 0);
}

TEST_F(ItemsTest, OneToThreeYieldsEachCount) {
    LoadAtSpot();
    Row(2, 100, 1, 3);
    bool seen[4] = {};
    // If the three counts are equally likely, 60 drops miss one of them about once in 12 billion
    // runs.
    for (int i = 0; i < 60; ++i) {
        const int before = Count(2);
        Drop();
        const int got = Count(2) - before;
        // These two must stop the test, as got is used as an index into the four entries of seen.
        ASSERT_GE(got, 1);
        ASSERT_LE(got, 3);
        seen[got] = true;
        Frames(1);
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(ItemsTest, FoodHealsAndFeedsOnlyWhenOneWasEaten) {
    LoadAtSpot();
    Record().HungerSystemApply();
    Player* hero = Hero();
    hero->currentHP = 5;
    hero->currentHunger = 30;
    Inventory().GetItem(10, 1);
    const Item* apple = CharacterResources::GetItem(10);
    ASSERT_NE(apple, nullptr);
    EXPECT_TRUE(ItemUse::OnUse(*apple, Inventory(), hero, 1, -1));
    EXPECT_EQ(hero->currentHP, 5 + apple->GetHealValue());
    EXPECT_EQ(hero->currentHunger, 30 + apple->GetHungerValue());
    EXPECT_EQ(Count(10), 0);
    // None left: nothing is eaten and nothing gained.
    EXPECT_FALSE(ItemUse::OnUse(*apple, Inventory(), hero, 1, -1));
    EXPECT_EQ(hero->currentHP, 5 + apple->GetHealValue());
    // The refusal must hold for either value of the last argument, and must come before health or
    // hunger is added.
    EXPECT_FALSE(ItemUse::OnUse(*apple, Inventory(), hero, 1, 7));
    EXPECT_EQ(hero->currentHunger, 30 + apple->GetHungerValue());
}

TEST_F(ItemsTest, ADummyOnlyShowsItsItem) {
    LoadAtSpot();
    ObtainableItem* dummy = ItemManager::Instance()->GenerateDummyItem(2, spot + Vector3(0, 1, 3), false);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->item.Get(), CharacterResources::GetItem(2));
    EXPECT_EQ(dummy->meshFilter->GetSharedMesh(), CharacterResources::GetItem(2)->Mesh.Get());
    // This is longer than the 1.2 s by which dropped models are gone, so a dummy still showing did
    // not fly to the hero.
    Seconds(1.5f);
    EXPECT_TRUE(dummy->GetSceneObject()->ActiveInHierarchy());  // the caller hands it back
    EXPECT_EQ(Count(2), 0);
}

TEST_F(ItemsTest, TheRandomDirectionPointsUp) {
    // A fixed seed gives the same 200 directions in every run.
    Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        const Vector3 d = ItemManager::GetRandomDirection();
        EXPECT_GE(d.y, 0.f);
        // The height is the size of z, so a z of -0.6 gives a y of 0.6 and the direction never
        // points down.
        EXPECT_FLOAT_EQ(d.y, std::fabs(d.z));
    }
}

}  // namespace
