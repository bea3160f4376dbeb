// The world stations on the shipped "Game": the bench's queue and its offline catch-up, the
// anvil's waiting upgrade and its banner, the resource offer, and the faults each of them
// must not have (a grant from a station that is gone, a unit paid twice, a downgrade).
#include "tests/game/ui/screens/StationsFixture.h"

#include "engine/anim/Animator.h"

using namespace engine;
using stations_test::StationsTest;
using namespace stations_test;

namespace {

// ---- the offline catch-up ----

struct CatchUpCase {
    double seconds;
    float unit;
    int queue;
    int credited;
};

TEST(CatchUpUnits, RoundsHalfToEvenAndStaysWithinTheQueue) {
    const CatchUpCase cases[] = {
        {1.5, 1.f, 10, 2}, {2.5, 1.f, 10, 2}, {3.5, 1.f, 10, 4}, {0.4, 1.f, 10, 0},
        {-30, 1.f, 10, 0},     // a clock set back
        {10, 0.f, 7, 7},       // a recipe time of 0: every queued unit
        {0, 0.f, 7, 7},
        {1e12, 1e-6f, 5, 5},   // past the 32-bit range
        {100, 1.f, 3, 3},      // never more than queued
        {100, 1.f, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveWorldData::Controller::CatchUpUnits(c.seconds, c.unit, c.queue), c.credited)
            << c.seconds << " s at " << c.unit << " s a unit, " << c.queue << " queued";
}

// Five units a bench, a second each, relaunched ten seconds later: both benches credit all
// five, though the first one's catch-up re-stamps the shared order time.
TEST_F(StationsTest, FiveQueuedUnitsOnTwoBenchesAreAllCreditedTenSecondsLater) {
    World().AddCraftWatingQueue(kApple, 5);
    World().AddCraftWatingQueue(kJelly, 5);
    LocalClock::Advance(10);
    LoadAtSpot();
    const int apples = Count(kApple), jelly = Count(kJelly);
    WorldFloatingUI* a = MakeBench("Test Apple", spot + Vector3(6.f, 0.f, 0.f), "Apple Bench");
    WorldFloatingUI* b = MakeBench("Test Jelly", spot + Vector3(10.f, 0.f, 0.f), "Jelly Bench");
    EXPECT_EQ(a->GetCaughtUpUnits(), 5);
    EXPECT_EQ(b->GetCaughtUpUnits(), 5);
    EXPECT_EQ(Count(kApple) - apples, 5);
    EXPECT_EQ(Count(kJelly) - jelly, 5);
    EXPECT_EQ(World().GetCraftWatingQueue(kApple), 0);
    EXPECT_EQ(World().GetCraftWatingQueue(kJelly), 0);
    // Nothing left for the benches to make.
    Seconds(3.f);
    EXPECT_EQ(Count(kApple) - apples, 5);
}

// 0.4 of a unit credits nothing and still re-stamps the order time.
TEST_F(StationsTest, ACatchUpUnderHalfAUnitCreditsNothingAndReStampsTheOrderTime) {
    World().AddCraftWatingQueue(kApple, 3);
    LocalClock::Advance(0.4);
    LoadAtSpot();
    WorldFloatingUI* a = MakeBench("Test Apple", spot + Vector3(6.f, 0.f, 0.f));
    EXPECT_EQ(a->GetCaughtUpUnits(), 0);
    EXPECT_EQ(World().GetCraftWatingLastOrder(), LocalClock::Now());
    EXPECT_EQ(World().GetCraftWatingQueue(kApple), 3);
}

// The order time lives on the device only: a queue that came from the cloud to a device
// without it counts from the earliest date, so it is all credited at the first catch-up.
TEST_F(StationsTest, ACloudQueueWithoutALocalOrderTimeIsAllCredited) {
    World().AddCraftWatingQueue(kJelly, 4);
    WorldData()._craftWatingLastOrder = DateTime();
    LoadAtSpot();
    const int jelly = Count(kJelly);
    WorldFloatingUI* b = MakeBench("Test Jelly", spot + Vector3(10.f, 0.f, 0.f));
    EXPECT_EQ(b->GetCaughtUpUnits(), 4);
    EXPECT_EQ(Count(kJelly) - jelly, 4);
}

// ---- crafting ----

TEST_F(StationsTest, TheBenchMakesOneUnitAtATimeAtTwiceTheRecipeSpeedWithItsWorker) {
    LoadAtSpot();
    WorldFloatingUI* bench = MakeStation("Bench", spot + Vector3(6.f, 0.f, 0.f), [&](WorldFloatingUI& s) {
        s.objectType = WorldFloatingUI::ObjectType::CRAFT;
        s.craftRecipe = Ref<CraftScriptable>(Resources::Load<CraftScriptable>("Craft/Test Apple"));
        SceneObject* worker = world.CreateObject("Worker", s.GetTransform());
        auto* animator = worker->AddComponent<Animator>();
        animator->SetController(Resources::Load<AnimatorController>("Animation/Crafter"));
        s.craftAnimator = Ref<Animator>(animator);
    });
    auto* panel = PanelOf<UIFloatingCraft>(bench);
    ASSERT_NE(panel, nullptr);
    const int apples = Count(kApple);
    World().AddCraftWatingQueue(kApple, 2);
    Seconds(0.3f);
    EXPECT_TRUE(bench->IsCountingDown());
    EXPECT_FLOAT_EQ(bench->craftAnimator->speed, 1.f);  // 1 / the unit's 1 s
    EXPECT_EQ(panel->craftingLeftCount->GetText(), "2");
    EXPECT_TRUE(panel->defaultProgressPanel->ActiveSelf());
    Seconds(1.f);
    EXPECT_EQ(Count(kApple) - apples, 1);
    Seconds(1.5f);
    EXPECT_EQ(Count(kApple) - apples, 2);
    EXPECT_EQ(World().GetCraftWatingQueue(kApple), 0);
    Seconds(0.5f);
    EXPECT_FALSE(panel->defaultProgressPanel->ActiveSelf());
    EXPECT_EQ(panel->craftingLeftCount->GetText(), "0");
}

// Two benches of one product share its queue: a queue of 1 is made and paid once.
TEST_F(StationsTest, TwoBenchesOfOneProductPayAQueueOfOneOnce) {
    LoadAtSpot();
    MakeBench("Test Apple", spot + Vector3(6.f, 0.f, 0.f), "Bench A");
    MakeBench("Test Apple", spot + Vector3(10.f, 0.f, 0.f), "Bench B");
    const int apples = Count(kApple);
    World().AddCraftWatingQueue(kApple, 1);
    Seconds(3.f);
    EXPECT_EQ(Count(kApple) - apples, 1);
    EXPECT_EQ(World().GetCraftWatingQueue(kApple), 0);
}

// A bench that goes while a unit counts down (a scene reload, a revive) grants nothing, and
// its queue keeps the unit for the next bench.
TEST_F(StationsTest, ABenchThatGoesMidUnitGrantsNothingAndKeepsItsQueue) {
    LoadAtSpot();
    WorldFloatingUI* bench = MakeBench("Test Apple", spot + Vector3(6.f, 0.f, 0.f));
    const int apples = Count(kApple);
    World().AddCraftWatingQueue(kApple, 3);
    Seconds(0.5f);
    ASSERT_TRUE(bench->IsCountingDown());
    world.Destroy(bench->GetSceneObject());
    Seconds(2.f);
    EXPECT_EQ(Count(kApple), apples);
    EXPECT_EQ(World().GetCraftWatingQueue(kApple), 3);
}

// ---- upgrades ----

// A waiting upgrade is forged after the tier's Time: equipped and saved, gone from
// "World/Upgrade", announced by the banner, which collapses and goes back to the pool.
TEST_F(StationsTest, AWaitingUpgradeEquipsAfterItsTimeEmptiesTheListAndShowsTheBanner) {
    LoadAtSpot();
    ASSERT_EQ(Record().GetSwordId(), kSword1);
    World().AddUpgradeWaiting(kSword2);
    Seconds(29.f);
    EXPECT_EQ(Record().GetSwordId(), kSword1);
    EXPECT_TRUE(Banners().empty());
    Seconds(1.5f);
    EXPECT_EQ(Record().GetSwordId(), kSword2);
    EXPECT_EQ(Banners(), std::vector<int>{kSword2});
    EXPECT_FALSE(World().GetUpgradeWating(EquipmentType::SWORD).first);
    const std::string list = CloudChild("World/Upgrade");
    EXPECT_EQ(list.find(std::to_string(kSword2)), std::string::npos) << list;
    EXPECT_NE(CloudChild("Equipment/SwordID").find(std::to_string(kSword2)), std::string::npos);
    EXPECT_EQ(FlagsStartingWith("EQUIPMENT - "), 1);
    Seconds(3.f);
    EXPECT_EQ(Banners().size(), 1u);
    Seconds(1.5f);
    EXPECT_TRUE(Banners().empty());
}

// The equipment screen passed the waiting tier meanwhile: forging it would be a downgrade,
// so the entry is dropped and the worn sword stays.
TEST_F(StationsTest, AWaitingTierAtOrBelowTheWornOneIsDroppedWithoutEquipping) {
    LoadAtSpot();
    World().AddUpgradeWaiting(kSword2);
    Hero()->GetSceneObject()->GetComponent<PlayerAttack>()->GenearteEquipment(EquipmentType::SWORD, kSword3);
    Seconds(31.f);
    EXPECT_EQ(Record().GetSwordId(), kSword3);
    EXPECT_FALSE(World().GetUpgradeWating(EquipmentType::SWORD).first);
    EXPECT_TRUE(Banners().empty());
    EXPECT_EQ(FlagsStartingWith("EQUIPMENT - "), 0);
}

// Switched off and on while it counts down, the anvil keeps one countdown: one upgrade, one
// banner.
TEST_F(StationsTest, AnAnvilEnabledAgainMidCountdownForgesOnce) {
    LoadAtSpot();
    WorldFloatingUI* anvil = Named(world, "Sword Anvil");
    ASSERT_NE(anvil, nullptr);
    World().AddUpgradeWaiting(kSword2);
    Seconds(1.f);
    ASSERT_TRUE(anvil->IsCountingDown());
    anvil->GetSceneObject()->SetActive(false);
    anvil->GetSceneObject()->SetActive(true);
    Seconds(32.f);
    EXPECT_EQ(Record().GetSwordId(), kSword2);
    EXPECT_EQ(FlagsStartingWith("EQUIPMENT - "), 1);
}

// ---- the resource offer ----

// The shipped offer: 40 wood, x3 while its minute runs. The reward gives 120 and the station
// is hidden for good.
TEST_F(StationsTest, TheResourceOfferShowsItsMultipliedAmountAndItsRewardGivesItAndHidesTheStation) {
    LoadAtSpot();
    UntilRewardedReady();
    WorldFloatingUI* offer = Named(world, "Wood Offer");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->GetSceneObject()->ActiveSelf()) << "the shipped scene keeps its resource station";
    auto* panel = PanelOf<UIFloatingResource>(offer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->value->GetText(), "+120");
    for (const auto& t : panel->multipleText) EXPECT_EQ(t->GetText(), "X3");
    EXPECT_TRUE(panel->timerPanel->ActiveSelf());
    const int wood = Count(kWood);
    panel->ButtonClick();
    for (int i = 0; i < 60 && Count(kWood) == wood; ++i) Settle();
    EXPECT_EQ(Count(kWood) - wood, 120);
    EXPECT_FALSE(offer->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(World().ContainResourceRV(offer->resourceGuid));
    EXPECT_EQ(RvEvents(), std::vector<std::string>{"Resource " + offer->resourceGuid});
}

// Its timer runs out once: saved, reported, the amount back to 40 without the timer group.
TEST_F(StationsTest, TheOffersTimerRunsOutOnceAndTheMultiplierDropsToOne) {
    LoadAtSpot();
    WorldFloatingUI* offer = Named(world, "Wood Offer");
    auto* panel = PanelOf<UIFloatingResource>(offer);
    ASSERT_NE(panel, nullptr);
    Seconds(61.f);
    EXPECT_TRUE(World().ContainResourceRVTime(offer->resourceGuid));
    EXPECT_EQ(panel->GetMultiple(), 1);
    EXPECT_EQ(panel->value->GetText(), "+40");
    EXPECT_FALSE(panel->timerPanel->ActiveSelf());
    EXPECT_EQ(FlagsStartingWith("EXPIRED - Resource " + offer->resourceGuid), 1);
}

// Left to its default, a resource station switches itself off when it is enabled: its
// countdown never runs.
TEST_F(StationsTest, AResourceStationHidesItselfUnlessTheSceneSaysOtherwise) {
    LoadAtSpot();
    WorldFloatingUI* s = MakeStation("Hidden Offer", spot + Vector3(6.f, 0.f, 0.f), [](WorldFloatingUI& r) {
        r.objectType = WorldFloatingUI::ObjectType::RESOURCE;
        r.resourceItem = ItemStack{Ref<Item>(CharacterResources::GetItem(kStone)), 10};
        r.resourceGuid = "7d1c2b3a-0000-4000-8000-000000000001";
        r.resourceTimer = 2.f;
    });
    EXPECT_FALSE(s->GetSceneObject()->ActiveSelf());
    Seconds(3.f);
    EXPECT_FALSE(World().ContainResourceRVTime(s->resourceGuid));
}

}  // namespace
