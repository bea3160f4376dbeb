// Breakable resources: spending a hit across phases under the tool's tier, the pay-out, the
// break record of what does not regrow, and regrowth.
#include "WorldFixture.h"

namespace world_test {
namespace {

using R = WorldEnviromentObject::DamageResult;

// Hits breakable resources with tools of different tiers and checks the result of each hit, the
// items paid, the break record and the regrowth. A resource is described by a spec, whose defaults
// give three phases of 10 health that pay 2 items each. A hit is first refused or accepted by the
// tool's tier and then spent phase by phase, and the last phase cleared breaks the resource. What
// does not regrow is recorded by its guid, while a regrowing one comes back on a timer that
// accepted hits restart.
class ResourceTest : public WorldTest {};

TEST_F(ResourceTest, AHitSpendsAcrossPhasesAndPaysOneStackPerClearedPhase) {
    // One result is expected per hit. healthLeft is compared only while the rock still stands, so
    // it plays no part in rows that end in BREAK.
    struct Case {
        std::vector<int> hits;
        std::vector<R> results;
        int healthLeft;
        int paid;
    };
    const Case cases[] = {
        {{10}, {R::PHASE}, 10, 2},                    // 0 left clears the phase
        {{25}, {R::PHASE}, 5, 4},                     // two cleared, 5 left in the third
        {{25, 5}, {R::PHASE, R::BREAK}, 5, 6},        // the rest breaks it
        {{100}, {R::BREAK}, 10, 6},                   // extra damage is lost
        {{4, 0}, {R::DAMAGE, R::DAMAGE}, 6, 0},       // nothing cleared
        {{100, 5}, {R::BREAK, R::NONE}, 10, 6},       // nothing left to break
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ResourceSpec spec;
        // A new guid for each row: a rock broken in an earlier row is on record, and another with
        // its guid would count as repeated and already broken.
        spec.guid = "rock-" + std::to_string(n++);
        auto* rock = MakeResource(spec);
        // The inventory keeps filling from row to row, so only the difference belongs to this
        // rock.
        int before = Count(1);
        for (size_t i = 0; i < c.hits.size(); ++i) EXPECT_EQ(rock->Damage(c.hits[i], Tool(3)), c.results[i]);
        if (!rock->IsBreak()) EXPECT_EQ(rock->GetCurrentHealth(), c.healthLeft);
        EXPECT_EQ(Count(1) - before, c.paid);
    }
}

TEST_F(ResourceTest, TwentyFiveIntoTenTenTenLeavesTheThirdPhaseWithFive) {
    auto* tree = MakeResource({});
    EXPECT_EQ(tree->Damage(25, Tool(3)), R::PHASE);
    // Phases count from 0. The hit takes 10 and 10, then 5 of the third phase, and pays 2 + 2 for
    // the two it cleared.
    EXPECT_EQ(tree->GetCurrentPhaseIndex(), 2);
    EXPECT_EQ(tree->GetCurrentHealth(), 5);
    EXPECT_EQ(Count(1), 4);
    EXPECT_TRUE(tree->CanBreak());
}

TEST_F(ResourceTest, AToolBelowThePhaseTierIsRefusedAndTheRequiredToolIsKnown) {
    ResourceSpec spec;
    spec.tool = EquipmentType::PICKAXE;
    // One tier per phase: only the first asks for tier 3, so once it is cleared a tier 0 tool is
    // enough.
    spec.tiers = {3, 0, 0};
    spec.itemId = 2;
    auto* rock = MakeResource(spec);
    // Resolved from the tools of its type: the first pickaxe of tier 3 or more.
    ASSERT_NE(rock->GetPhaseData()->EquipmentRequire.Get(), nullptr);
    EXPECT_EQ(rock->GetPhaseData()->EquipmentRequire->ID, 22);
    EXPECT_EQ(rock->Damage(50, Tool(12)), R::NONE);  // tier 2
    EXPECT_EQ(rock->GetCurrentHealth(), 10);
    EXPECT_EQ(Count(2), 0);
    EXPECT_EQ(rock->Damage(10, Tool(22)), R::PHASE);  // tier 3
    EXPECT_EQ(rock->Damage(10, Tool(2)), R::PHASE);   // tier 0 takes any
}

TEST_F(ResourceTest, ATierNoToolReachesIsOneErrorAndTheRefusalShowsNothing) {
    ResourceSpec spec;
    spec.tool = EquipmentType::AXE;
    spec.tiers = {7};
    spec.phases = {10};
    engine::LogCapture log;
    auto* tree = MakeResource(spec, "Old Oak");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("Old Oak is can't break"));
    // The error belongs to the loading; the refused hit must not log it again.
    EXPECT_EQ(tree->Damage(10, Tool(13)), R::NONE);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(ResourceTest, ABrokenRockIsSavedAndStaysGoneAfterARelaunch) {
    ResourceSpec spec;
    spec.guid = "rock-north";
    spec.tool = EquipmentType::PICKAXE;
    spec.phases = {10};
    auto* rock = MakeResource(spec, "Rock");
    int breaks = 0;
    rock->onBreakEvent.AddListener([&] { ++breaks; });
    EXPECT_EQ(rock->Damage(10, Tool(2)), R::BREAK);
    EXPECT_EQ(breaks, 1);
    EXPECT_TRUE(WorldState().ContainBreakObject("rock-north"));
    EXPECT_FALSE(rock->breakModelMesh->GetSceneObject()->ActiveSelf());
    // The snapshot below is read from the cloud store, so pending changes have to be written out
    // first.
    Flush();
    const DataSnapshot node = cloud.Peek("User/" + uid);

    world.DestroyImmediate(rock->GetSceneObject());
    // The relaunch is done by hand: the old manager goes, the record hooks are registered, and
    // only then is the saved node loaded. The rock made afterwards can know of the break only from
    // that node.
    world.DestroyImmediate(SaveManager::Instance());
    UseSqliteStore();
    SaveRecordHooks::RegisterAll();
    Manager().LoadFromDatabase(node);

    auto* again = MakeResource(spec, "Rock");
    EXPECT_FALSE(again->GetSceneObject()->ActiveSelf());
    // A different guid stays in place, so the first rock is gone because of its own entry.
    auto* other = MakeResource({.guid = "rock-south"}, "Other Rock");
    EXPECT_TRUE(other->GetSceneObject()->ActiveSelf());
}

TEST_F(ResourceTest, EmptyGuidsAreNeverRecordedNorReadAsBroken) {
    engine::LogCapture log;
    ResourceSpec spec;
    spec.guid = "";
    spec.phases = {10};
    auto* rock = MakeResource(spec, "Nameless Rock");
    EXPECT_TRUE(log.Contains("Nameless Rock: no GUID"));  // named at load
    EXPECT_EQ(rock->Damage(10, Tool(3)), R::BREAK);
    EXPECT_TRUE(log.Contains("Nameless Rock: broken for good but has no GUID"));
    EXPECT_FALSE(WorldState().ContainBreakObject(""));

    // A list that holds "" (an older save) switches off no regrowing tree.
    WorldState().AddBreakObject("");
    ResourceSpec tree;
    tree.guid = "";
    tree.canRegen = true;
    auto* t = MakeResource(tree, "Tree");
    EXPECT_TRUE(t->GetSceneObject()->ActiveSelf());
}

TEST_F(ResourceTest, ARepeatedGuidIsNamedWhenTheSecondLoads) {
    MakeResource({.guid = "rock-7"}, "First");
    // Capturing starts after the first rock, so the single error comes from the second.
    engine::LogCapture log;
    MakeResource({.guid = "rock-7"}, "Second");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("rock-7"));
}

TEST_F(ResourceTest, ATreeRegrowsAfterTheLastAcceptedHit) {
    ResourceSpec spec;
    spec.canRegen = true;
    spec.regenTime = 5.f;
    spec.guid = "";
    auto* tree = MakeResource(spec);
    // Clears the first phase and leaves 5 in the second. The zero hit at 3 s moves the regrowth
    // from 5 s to 8 s, so the tree is still in phase 1 at 7 s and whole again at 8.5 s.
    tree->Damage(15, Tool(3));
    Seconds(3.f);
    tree->Damage(0, Tool(3));  // a zero hit still restarts the timer
    Seconds(4.f);
    EXPECT_EQ(tree->GetCurrentPhaseIndex(), 1);
    Seconds(1.5f);
    EXPECT_EQ(tree->GetCurrentPhaseIndex(), 0);
    EXPECT_EQ(tree->GetCurrentHealth(), 10);
}

TEST_F(ResourceTest, ABrokenTreeShowsItsStumpAndHittingItDoesNotPostponeTheRegrowth) {
    ResourceSpec spec;
    spec.canRegen = true;
    spec.regenTime = 5.f;
    spec.guid = "";
    auto* tree = MakeResource(spec);
    EXPECT_EQ(tree->Damage(30, Tool(3)), R::BREAK);
    EXPECT_TRUE(tree->regenObject->ActiveSelf());
    Seconds(4.f);
    // A hit on the stump is refused and leaves the timer alone: the tree is back by 5.5 s, where a
    // restart would have meant 9 s.
    EXPECT_EQ(tree->Damage(10, Tool(3)), R::NONE);
    Seconds(1.5f);
    EXPECT_TRUE(tree->CanBreak());
    EXPECT_TRUE(tree->breakModelMesh->GetSceneObject()->ActiveSelf());
    Seconds(0.5f);
    EXPECT_FALSE(tree->regenObject->ActiveSelf());
    EXPECT_FALSE(WorldState().ContainBreakObject(""));
}

TEST_F(ResourceTest, TheBonusRollFollowsItsTable) {
    // A fixed seed gives the same rolls on every run, so the counts below cannot fail by chance.
    engine::Random::InitState(7);
    int fives = 0, others = 0;
    for (int i = 0; i < 2000; ++i) {
        auto roll = WorldEnviromentObject::RollBonus(3);
        if (roll.multiple == 5) {
            ++fives;
            EXPECT_GE(roll.b, 80);
            EXPECT_LE(roll.b, 99);
        } else {
            ++others;
            // Stops the test on any other multiple, since the bounds below are worked out from it:
            // 2 gives 30 to 39, 3 gives 40 to 49.
            ASSERT_TRUE(roll.multiple == 2 || roll.multiple == 3);
            EXPECT_GE(roll.b, roll.multiple * 10 + 10);
            EXPECT_LE(roll.b, roll.multiple * 10 + 19);
        }
        // Integer division: a base of 3 with b = 99 and multiple 5 gives 297 / 5 = 59.
        EXPECT_EQ(roll.count, 3 * roll.b / roll.multiple);
    }
    // About three in ten are fives.
    EXPECT_GT(fives, 450);
    // Three tenths of 2000 rolls is 600, and the limits leave 150 on either side.
    EXPECT_LT(fives, 750);
    EXPECT_GT(others, 0);
}

}  // namespace
}  // namespace world_test
