// The bonus pickup: one per 30 s of real time for the whole game, its offer, its life timer,
// the claim and the panel shown while the hero is near.
#include "WorldFixture.h"

#include "engine/reflect/Registration.h"
#include "game/characters/Player.h"
#include "game/foundation/IntervalManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/sdk/EventTracker.h"
#include "game/world/IFloatingResourcePanel.h"
#include "game/world/WorldResourceRV.h"

namespace world_test {
namespace {

// Stands in for the floating panel: it writes Init, Show and Hide down as text in call order, and
// keeps the time left apart, since SetTime would flood the list.
struct PanelDouble : engine::Behaviour, IFloatingResourcePanel {
    std::vector<std::string> calls;
    std::function<void()> claim;
    float lastLeft = -1.f;
    int offered = 0;
    void Init(const ItemStack& stack, const std::string& guid, float lifeTime, int multiple, engine::SceneObject*,
              std::function<void()> onClaim) override {
        // The life time is cut to whole seconds: a stack of 3 at multiple 30 without a GUID and
        // with ten seconds reads "Init 3 x30 '' 10".
        calls.push_back("Init " + std::to_string(stack.Count) + " x" + std::to_string(multiple) + " '" + guid + "' " +
                        std::to_string(static_cast<int>(lifeTime)));
        offered = stack.Count * multiple;
        // Kept so that a test can claim the offer itself, with no button to press.
        claim = std::move(onClaim);
    }
    void SetTime(float left, float) override { lastLeft = left; }
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
};

class PickupTest : public WorldTest {
protected:
    ObjectPool* pool = nullptr;
    engine::SceneObject* hero = nullptr;

    // The double is registered by name before any resource breaks, and the hero stands 20 units
    // out, far beyond the three at which the panel shows, until a test moves him.
    void SetUp() override {
        WorldTest::SetUp();
        engine::RegisterComponent<PanelDouble>("PanelDouble");
        pool = world.CreateObject("Object Pool")->AddComponent<ObjectPool>();
        hero = world.CreateObject("Hero");
        hero->GetTransform()->SetPosition({20, 0, 0});
        hero->AddComponent<::Player>();
        IntervalManager::Instance();  // the game's clock for the bonus starts here
    }

    // Looks among active objects only, so a pickup that went back to the pool is not found here.
    WorldResourceRV* Pickup() { return world.FindObjectOfType<WorldResourceRV>(); }
    PanelDouble* Panel() { return world.FindObjectOfType<PanelDouble>(); }

    // A regrowing wood resource with no GUID that pays three; its phases hold 30 health in all,
    // which is the damage the tests deal in one blow.
    WorldEnviromentObject* Tree(const std::string& name) {
        ResourceSpec spec;
        spec.canRegen = true;
        spec.guid = "";
        spec.perCount = 3;
        return MakeResource(spec, name);
    }
};

TEST_F(PickupTest, AtMostOnePickupPerThirtySecondsAndNoneInTheFirst) {
    Seconds(10.f);
    Tree("early")->Damage(30, Tool(3));
    EXPECT_EQ(Pickup(), nullptr);
    // Now 31 seconds in, just past the first window; the ten seconds that follow stay inside the
    // second, so the next tree adds nothing.
    Seconds(21.f);
    Tree("first")->Damage(30, Tool(3));
    ASSERT_NE(Pickup(), nullptr);
    Seconds(10.f);
    Tree("second")->Damage(30, Tool(3));
    EXPECT_EQ(world.FindObjectsOfType<WorldResourceRV>().size(), 1u);
}

TEST_F(PickupTest, TheOfferIsAboutBTimesTheStackAndAClaimDoesNotExpire) {
    Seconds(31.f);
    // A fixed seed makes the drawn offer the same on each run.
    engine::Random::InitState(3);
    Tree("tree")->Damage(30, Tool(3));
    WorldResourceRV* rv = Pickup();
    ASSERT_NE(rv, nullptr);
    PanelDouble* panel = Panel();
    ASSERT_EQ(panel->calls.size(), 1u);
    int m = rv->GetResourceMultiple();
    EXPECT_EQ(rv->GetResourceItem().Count * m, panel->offered);
    // For a stack of three the product must lie between 85 and 297; how it splits into count and
    // multiple is left open.
    EXPECT_GE(panel->offered, 3 * 30 - 5);
    EXPECT_LE(panel->offered, 3 * 99);
    EXPECT_NE(panel->calls[0].find("'' 10"), std::string::npos);  // no GUID, ten seconds

    Seconds(2.f);
    // Counted right before the claim, so an event queued by the claim or by the ten seconds after
    // it would show. By then 12 seconds have passed, more than the pickup's life.
    size_t queued = Lumbrook::EventTracker::QueuedCount();
    panel->claim();
    EXPECT_FALSE(rv->GetSceneObject()->ActiveSelf());  // back in the pool
    Seconds(10.f);
    EXPECT_EQ(Lumbrook::EventTracker::QueuedCount(), queued);  // no EXPIRED
}

TEST_F(PickupTest, AnUnclaimedPickupCountsDownShrinksAndReportsExpired) {
    Seconds(31.f);
    Tree("tree")->Damage(30, Tool(3));
    WorldResourceRV* rv = Pickup();
    ASSERT_NE(rv, nullptr);
    Seconds(4.f);
    EXPECT_NEAR(Panel()->lastLeft, 6.f, 0.1f);
    size_t queued = Lumbrook::EventTracker::QueuedCount();
    // 4 + 6.1 seconds is just past the life of ten; the further 0.6 leaves time for the shrinking
    // before the object is switched off.
    Seconds(6.1f);
    EXPECT_GT(Lumbrook::EventTracker::QueuedCount(), queued);
    Seconds(0.6f);
    EXPECT_FALSE(rv->GetSceneObject()->ActiveSelf());
    strings->SetString("Item", "wood", "Wood");
    EXPECT_EQ(WorldResourceRV::ExpiredText(ItemById(1), 3), "Resource Wood X3");
}

TEST_F(PickupTest, ThePanelShowsOnceWithinThreeAndHidesOnceBeyond) {
    Seconds(31.f);
    Tree("tree")->Damage(30, Tool(3));
    ASSERT_NE(Pickup(), nullptr);
    Seconds(1.2f);  // the jump lands
    engine::Vector3 at = Pickup()->GetTransform()->GetPosition();
    hero->GetTransform()->SetPosition(at + engine::Vector3(2.5f, 0, 0));
    Seconds(0.5f);
    hero->GetTransform()->SetPosition(at + engine::Vector3(5, 0, 0));
    Seconds(0.5f);
    // The first entry is compared with itself, so what counts is that exactly one Show and one
    // Hide follow it, in that order.
    EXPECT_EQ(Panel()->calls, (std::vector<std::string>{Panel()->calls[0], "Show", "Hide"}));
}

TEST_F(PickupTest, AnItemWithoutAModelGoesBackAtOnce) {
    Seconds(31.f);
    ResourceSpec spec;
    spec.canRegen = true;
    spec.guid = "";
    spec.itemId = 2;  // no model for stone
    MakeResource(spec, "rock")->Damage(30, Tool(3));
    // The flag takes in inactive objects, which is needed because the pickup has already been put
    // back.
    WorldResourceRV* rv = world.FindObjectOfType<WorldResourceRV>(true);
    ASSERT_NE(rv, nullptr);
    EXPECT_FALSE(rv->GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(Panel() == nullptr || Panel()->calls.empty());
}

}  // namespace
}  // namespace world_test
