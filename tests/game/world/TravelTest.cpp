// Bridges, teleports, raft rides and scene portals: what their sites build, what the record
// keeps, the timings of the trips, and the guards against carrying the hero twice.
#include "WorldTestSupport.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/PlayerSaveData.h"
#include "game/world/TransportLink.h"
#include "game/world/TransportObject.h"
#include "game/world/WorldBridge.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/WorldPortal.h"
#include "game/world/WorldTeleport.h"
#include "game/world/WorldTypes.h"

namespace world_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Runs bridges, teleports, rafts and portals on the test world's own clock and compares what they
// build, record and move with exact times. The carried state lives in one flag that the objects
// reach through two seams, so a trip begun by one object is what the next one sees when it decides
// whether to refuse. Trigger contacts are mostly passed by hand to the handlers with the hero's
// collider. Objects are created unwoken and given their fields before they wake; the two docks,
// linked to each other afterwards, are the exception. The raft and portal fixtures build on this
// one and inherit the flag and its log.
class TravelTest : public WorldObjectsTest {
protected:
    // A test may also set this directly. That skips the seam, so no line is added to the log.
    bool transporting = false;
    Lines carried;  // SetTransporting calls, "on"/"off", with the time in tenths

    // Both seams work on the same flag. If the setter did not store the value, the getter would
    // keep answering false and the refusal of a second trip could not be tested.
    void SetUp() override {
        WorldObjectsTest::SetUp();
        RegisterWorldTypes();
        WorldSeams::isTransporting = [this] { return transporting; };
        WorldSeams::setTransporting = [this](bool v) {
            transporting = v;
            // Calls are logged, not changes: setting "on" twice gives two lines, so the size of
            // the list shows whether a trip started more than once. A call at 1.5 s is written
            // "off 15".
            carried.push_back(std::string(v ? "on " : "off ") + std::to_string(Tenths()));
        };
    }
    // Rounded, not cut off: frame times add up in floating point, and a clock at 1.4999 s has to
    // read 15, not 14.
    int Tenths() { return static_cast<int>(std::lround(world.GetTime().time * 10)); }
    Vector3 HeroPos() { return hero->GetTransform()->GetPosition(); }
    // Hands the hero's collider straight to the stay handler, so the hero counts as standing on
    // the pad wherever he really is.
    void Stay(WorldTeleport* t) { t->OnPadStay(heroCollider.Get()); }

    // Returns the bridge already awake, with its three models and its site wired before that. The
    // guid goes to the collector, and it is the key under which the record later finds the bridge.
    WorldBridge* MakeBridge(const std::string& guid) {
        auto* o = world.CreateObjectUnwoken("Bridge", nullptr);
        auto* b = o->AddComponent<WorldBridge>();
        b->collector = Ref<WorldCollector>(MakeCollector(guid, o->GetTransform()));
        b->buildRecipe = {ItemStack{Ref<Item>(Wood()), 5}};
        b->brokenObject = Ref<SceneObject>(world.CreateObjectUnwoken("Broken", o->GetTransform()));
        b->fixObject = Ref<SceneObject>(world.CreateObjectUnwoken("Fixed", o->GetTransform()));
        b->obstacleObject = Ref<SceneObject>(world.CreateObjectUnwoken("Blocker", o->GetTransform()));
        world.Wake(o);
        return b;
    }
    // A pad at `at` with a 2 x 2 x 2 trigger and a landing point at `landing`.
    WorldTeleport* MakeTeleport(const std::string& name, Vector3 at, Vector3 landing) {
        auto* o = world.CreateObjectUnwoken(name, nullptr);
        o->GetTransform()->SetPosition(at);
        auto* t = o->AddComponent<WorldTeleport>();
        auto* pad = world.CreateObjectUnwoken("Pad", o->GetTransform());
        auto* box = pad->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // The box reaches 1 to each side of the pad. A landing point 3 away is clear of it, while
        // one 0.5 away lies inside.
        box->size = Vector3(2.f);
        t->onEnterTrigger = Ref<TriggerEvent>(pad->AddComponent<TriggerEvent>());
        auto* dest = world.CreateObjectUnwoken("Landing", o->GetTransform());
        // A world position, although the landing is a child of the teleport: for a pad at x = 50
        // the tests pass {50, 0, 3} and expect the hero exactly there.
        dest->GetTransform()->SetPosition(landing);
        t->destTransform = Ref<engine::Transform>(dest->GetTransform());
        // Still unwoken. The caller sets the partner, the site or the default unlock and then
        // wakes the object itself.
        return t;
    }
};

TEST_F(TravelTest, ABuiltBridgeIsSavedOpensItsPathAndComesBackBuilt) {
    Fill({{12, 10}});
    WorldBridge* b = MakeBridge("bridge-1");
    int built = 0;
    b->onBuild.AddListener([&] { ++built; });
    EXPECT_TRUE(b->brokenObject->ActiveSelf());
    EXPECT_TRUE(b->obstacleObject->ActiveSelf());
    EXPECT_FALSE(b->fixObject->ActiveSelf());
    EXPECT_TRUE(b->collector->IsInit());
    b->collector->ForceComplete();
    // The first look falls between the announcement of the build and the end of the shrinking.
    // Together with the next 0.55 s it makes 1.6 s, when the models have been swapped.
    Seconds(1.05f);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(b->obstacleObject->ActiveSelf());  // at once
    EXPECT_TRUE(b->brokenObject->ActiveSelf());     // still shrinking
    EXPECT_TRUE(b->fixObject->ActiveSelf());
    Seconds(0.55f);
    EXPECT_FALSE(b->brokenObject->ActiveSelf());
    EXPECT_NEAR(b->fixObject->GetTransform()->GetLocalScale().x, 1.f, 1e-3f);
    EXPECT_TRUE(WorldState().ContainBridge("bridge-1"));
    // The whole list is compared, so a second message or a different one fails as well.
    EXPECT_EQ(bus, (Lines{"ON_CHANGE_BRIDGE"}));

    Relaunch();
    // A new object with the old guid, so its built state can come only from the record. The site
    // must be hidden and must not have been set up again, or the player could be asked to pay
    // twice.
    WorldBridge* again = MakeBridge("bridge-1");
    EXPECT_FALSE(again->brokenObject->ActiveSelf());
    EXPECT_FALSE(again->obstacleObject->ActiveSelf());
    EXPECT_TRUE(again->fixObject->ActiveSelf());
    EXPECT_FALSE(again->collector->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(again->collector->IsInit());
}

TEST_F(TravelTest, ATripLandsAtTheTargetAtHalfASecondAndTheHeroMovesAgainByOneAndAHalf) {
    auto* a = MakeTeleport("Teleport A", {0, 0, 0}, {0, 0, 3});
    auto* b = MakeTeleport("Teleport B", {50, 0, 0}, {50, 0, 3});
    a->defaultUnlock = b->defaultUnlock = true;
    a->targetTeleport = Ref<WorldTeleport>(b);
    b->targetTeleport = Ref<WorldTeleport>(a);
    int completedAtStart = 0;
    // Added before the wake because a pad unlocked by default reports completion while waking; a
    // later listener would miss it.
    a->isCompleted.AddListener([&] { ++completedAtStart; });
    world.Wake(a->GetSceneObject());
    world.Wake(b->GetSceneObject());
    EXPECT_EQ(completedAtStart, 1);
    const int start = Tenths();
    Stay(a);
    Stay(a);  // the stay relay fires every step; one trip
    EXPECT_TRUE(transporting);
    // The two looks, at 0.45 s and 0.55 s, enclose the warp at half a second.
    Seconds(0.45f);
    EXPECT_EQ(HeroPos(), Vector3(0.f));
    Seconds(0.1f);
    EXPECT_EQ(HeroPos(), Vector3(50, 0, 3));
    // The trip itself ends with the warp, but the carried state stays on for another second. In
    // that time only the flag shows that the hero is still being carried.
    EXPECT_FALSE(a->IsTripUnderWay());
    EXPECT_TRUE(transporting);
    Seconds(1.f);
    EXPECT_FALSE(transporting);
    // One "on" and one "off": the second stay added nothing.
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0], "on " + std::to_string(start));
    // No camera rig in this scene: the fallback clears the carried state 1 s after the warp.
    EXPECT_EQ(carried[1], "off " + std::to_string(start + 15));
}

TEST_F(TravelTest, ALockedTeleportRefusesTripsUntilItsSiteIsBuilt) {
    auto* a = MakeTeleport("Teleport A", {0, 0, 0}, {0, 0, 3});
    auto* b = MakeTeleport("Teleport B", {50, 0, 0}, {50, 0, 3});
    a->targetTeleport = Ref<WorldTeleport>(b);
    // No default unlock here, so the pad depends on its site, and "tp-a" is the key the finished
    // site is recorded under.
    a->collector = Ref<WorldCollector>(MakeCollector("tp-a", a->GetTransform()));
    a->buildRecipe = {ItemStack{Ref<Item>(Wood()), 5}};
    a->obstacleObject = Ref<SceneObject>(world.CreateObjectUnwoken("Rocks", a->GetTransform()));
    world.Wake(a->GetSceneObject());
    world.Wake(b->GetSceneObject());
    EXPECT_FALSE(a->CheckActive());
    EXPECT_TRUE(a->obstacleObject->ActiveSelf());
    EXPECT_TRUE(a->collector->IsInit());
    // The refusal comes before the carried state is touched, so the flag stays off.
    Stay(a);
    EXPECT_FALSE(transporting);
    a->collector->ForceComplete();
    Seconds(1.6f);
    EXPECT_TRUE(WorldState().ContainTeleport("tp-a"));
    EXPECT_TRUE(a->CheckActive());
    EXPECT_FALSE(a->obstacleObject->ActiveSelf());
    Stay(a);
    EXPECT_TRUE(transporting);
}

// A pad whose partner stands on an island not yet opened: its site stays hidden and the pad,
// even built already (a save from before this rule), carries nobody into the sea.
TEST_F(TravelTest, ASiteAndItsPadWaitForTheIslandTheirPartnerStandsOn) {
    for (bool builtBefore : {false, true}) {
        SCOPED_TRACE(builtBefore ? "built before the island opened" : "fresh");
        // Written before the pad exists, so the pad wakes as one already built. The two turns use
        // different guids, which keeps this entry from affecting the fresh case.
        if (builtBefore) WorldState().AddTeleport("tp-early");
        auto* island = world.CreateObjectUnwoken("Island", nullptr);
        auto* a = MakeTeleport("Teleport A", {0, 0, 0}, {0, 0, 3});
        auto* b = MakeTeleport("Teleport B", {50, 0, 0}, {50, 0, 3});
        b->GetTransform()->SetParent(island->GetTransform());
        b->defaultUnlock = true;
        a->targetTeleport = Ref<WorldTeleport>(b);
        b->targetTeleport = Ref<WorldTeleport>(a);
        const std::string guid = builtBefore ? "tp-early" : "tp-late";
        a->collector = Ref<WorldCollector>(MakeCollector(guid, a->GetTransform()));
        a->buildRecipe = {ItemStack{Ref<Item>(Wood()), 5}};
        // Switched off before anything wakes, so pad A already finds its partner closed when it
        // starts.
        island->SetActive(false);
        world.Wake(island);
        world.Wake(a->GetSceneObject());
        EXPECT_FALSE(a->collector->GetSceneObject()->ActiveSelf()) << "no site before the island opens";
        EXPECT_FALSE(a->IsTargetOpen());
        Stay(a);
        Seconds(1.f);
        EXPECT_FALSE(transporting);
        EXPECT_EQ(HeroPos(), Vector3(0.f)) << "no trip to a pad in the sea";

        island->SetActive(true);
        Frames(1);
        EXPECT_TRUE(a->IsTargetOpen());
        // In the fresh turn the site appears and can be paid. In the other turn the pad is built
        // already, so its site stays hidden even with the island open.
        EXPECT_EQ(a->collector->GetSceneObject()->ActiveSelf(), !builtBefore) << "the site comes with the island";
        if (!builtBefore) {
            EXPECT_TRUE(a->collector->IsInit());
            a->collector->ForceComplete();
            Seconds(1.6f);
            EXPECT_TRUE(WorldState().ContainTeleport(guid));
        }
        Stay(a);
        Seconds(0.6f);
        EXPECT_EQ(HeroPos(), Vector3(50, 0, 3));
        // With the 0.6 s above this makes 2.1 s, past the release at 1.5 s. Otherwise the flag
        // would still be on in the next turn and its first check of it would fail.
        Seconds(1.5f);
        hero->GetTransform()->SetPosition(Vector3(0.f));
        world.DestroyImmediate(a->GetSceneObject());
        world.DestroyImmediate(island);
    }
}

TEST_F(TravelTest, APadDoesNotTakeAHeroWhoIsAlreadyCarried) {
    auto* a = MakeTeleport("Teleport A", {0, 0, 0}, {0, 0, 3});
    auto* b = MakeTeleport("Teleport B", {50, 0, 0}, {50, 0, 3});
    a->defaultUnlock = true;
    a->targetTeleport = Ref<WorldTeleport>(b);
    world.Wake(a->GetSceneObject());
    world.Wake(b->GetSceneObject());
    // Set without the seam, so the log stays empty unless the pad itself calls it. The second that
    // follows is twice the time a warp needs.
    transporting = true;
    Stay(a);
    Seconds(1.f);
    EXPECT_EQ(HeroPos(), Vector3(0.f));
    EXPECT_TRUE(carried.empty());
}

TEST_F(TravelTest, ALandingPointInsideTheTargetPadIsReported) {
    LogCapture log;
    auto* a = MakeTeleport("Teleport A", {0, 0, 0}, {0, 0, 3});
    // The landing is 0.5 from the pad's centre and the trigger reaches 1, so it lies inside. Pad B
    // is never woken: the check is made by the pad that sends the hero there.
    auto* b = MakeTeleport("Teleport B", {50, 0, 0}, {50, 0, 0.5f});
    a->targetTeleport = Ref<WorldTeleport>(b);
    a->defaultUnlock = true;
    world.Wake(a->GetSceneObject());
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Teleport B: the landing point of Teleport A lies inside its pad's trigger"), 1);
}

// Two docks 40 apart, each the other's destination, with a pool that rafts are taken from and
// returned to.
class RaftTest : public TravelTest {
protected:
    Ref<TransportLink> from, to;
    Ref<ObjectPool> pool;

    void SetUp() override {
        TravelTest::SetUp();
        auto* poolObj = world.CreateObject("ObjectPool");
        pool = Ref<ObjectPool>(poolObj->AddComponent<ObjectPool>());
        from = Ref<TransportLink>(MakeDock("Dock West", {0, 0, 0}));
        to = Ref<TransportLink>(MakeDock("Dock East", {40, 0, 0}));
        // Linked only after both docks exist and are awake, since each needs the other. The link
        // has to be in place by the time the hero steps on.
        from->destLink = to;
        to->destLink = from;
        from->transportSpawnPosition = Vector3(0, 0, 2);
        to->transportSpawnPosition = Vector3(0, 0, 2);
        // Spawn and drop positions are offsets from their dock: the ride ends at x = 40, z = -2.
        // Only the eastern dock needs a drop point, because the rides run from west to east.
        to->dropPosition = Vector3(0, 0, -2);
    }
    TransportLink* MakeDock(const std::string& name, Vector3 at) {
        auto* o = world.CreateObjectUnwoken(name, nullptr);
        o->GetTransform()->SetPosition(at);
        auto* link = o->AddComponent<TransportLink>();
        link->triggerEvent = Ref<TriggerEvent>(o->AddComponent<TriggerEvent>());
        world.Wake(o);
        return link;
    }
    // Fires the dock's trigger callback directly; the dock has no collider of its own.
    void Step(TransportLink* dock) { dock->triggerEvent->onTriggerEnter(heroCollider.Get()); }
    // Finds the raft by its component among the children of the pool's root, and gives null if
    // there is none. The first match is enough, as one raft at most is in use.
    SceneObject* Raft() {
        for (engine::Transform* t : pool->GetPoolTempRoot()->Children())
            if (t->GetSceneObject()->GetComponent<TransportObject>()) return t->GetSceneObject();
        return nullptr;
    }
};

TEST_F(RaftTest, ARideRisesBoardsSailsAndLandsAtTheDropPointAtFiveSeventyFive) {
    const int start = Tenths();
    Step(from.Get());
    SceneObject* raft = Raft();
    ASSERT_NE(raft, nullptr);
    EXPECT_TRUE(from->IsRiding());
    // The raft starts 3 below the surface and has risen to 0 by 0.8 s, when the hero becomes its
    // child and is carried along by its movement.
    EXPECT_NEAR(raft->GetTransform()->GetPosition().y, -3.f, 1e-3f);
    Seconds(0.8f);
    EXPECT_EQ(hero->GetTransform()->GetParent(), raft->GetTransform());
    EXPECT_NEAR(raft->GetTransform()->GetPosition().y, 0.f, 1e-3f);
    Seconds(1.f);  // 1.8 s: aboard, sailing
    EXPECT_NEAR(hero->GetTransform()->GetLocalPosition().y, 0.5f, 1e-3f);
    Seconds(3.f);  // 4.8 s: ashore-bound, raft sinking
    EXPECT_EQ(hero->GetTransform()->GetParent(), nullptr);
    EXPECT_NEAR(raft->GetTransform()->GetPosition().x, 40.f, 1e-3f);
    EXPECT_TRUE(transporting);
    Seconds(0.9f);  // 5.7 s
    EXPECT_TRUE(transporting);
    EXPECT_TRUE(from->IsRiding());
    Seconds(0.1f);
    EXPECT_FALSE(transporting);
    EXPECT_FALSE(from->IsRiding());
    EXPECT_EQ(carried.back(), "off " + std::to_string(start + 58) ) << "cleared at 5.75 s, seen at the next frame";
    EXPECT_NEAR(HeroPos().x, 40.f, 1e-3f);
    EXPECT_NEAR(HeroPos().z, -2.f, 1e-3f);
    EXPECT_FALSE(raft->ActiveSelf());
    // The raft went back to the pool instead of being destroyed, so the next ride can use it
    // again.
    EXPECT_EQ(pool->IdleCount("Transport/Raft"), 1u);
}

TEST_F(RaftTest, NoSecondRideStartsWhileTheHeroIsCarried) {
    Step(from.Get());
    // By now the hero has left the raft but is carried until 5.75 s, so neither dock may take him.
    Seconds(4.9f);
    Step(to.Get());  // the landing jump crosses the far dock
    Step(from.Get());
    EXPECT_FALSE(to->IsRiding());
    Seconds(1.f);
    EXPECT_EQ(pool->IdleCount("Transport/Raft"), 1u);
    // A single "on" and "off" pair; a second ride would have added another "on".
    EXPECT_EQ(carried.size(), 2u);
}

TEST_F(RaftTest, ClearingThePoolMidRideLeavesTheHeroInTheWorld) {
    Step(from.Get());
    Seconds(2.f);
    ASSERT_NE(hero->GetTransform()->GetParent(), nullptr);
    // The hero is a child of the raft, which hangs under the root being cleaned. He has to be
    // detached before the clean, or he would go with the raft.
    ObjectPool::beforeCleanTempRoot = [] { TransportLink::DetachHeroFromRaft(); };  // as the world links set it
    pool->CleanTempRoot();
    // The hook is static and outlives the test, so it is cleared to keep it out of later ones.
    ObjectPool::beforeCleanTempRoot = nullptr;
    EXPECT_TRUE(hero);
    EXPECT_TRUE(hero->ActiveSelf());
    EXPECT_EQ(hero->GetTransform()->GetParent(), nullptr);
}

class PortalTest : public TravelTest {
protected:
    WorldEnviromentObject* MakeBlocker(const std::string& guid) {
        auto* o = world.CreateObjectUnwoken("Blocking Rock", nullptr);
        auto* r = o->AddComponent<WorldEnviromentObject>();
        r->guid = guid;
        return r;
    }
    WorldPortal* MakePortal(Vector3 at, WorldEnviromentObject* blocker, bool unlocked) {
        auto* o = world.CreateObjectUnwoken("Portal", nullptr);
        o->GetTransform()->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(2.f);
        auto* p = o->AddComponent<WorldPortal>();
        p->portalName = "Game Cave";
        p->sceneName = "Cave";
        p->sceneTargetPortal = "Cave Exit";
        // An offset from the portal: at x = 5 it gives the world point (5, 0, -3). It lies outside
        // the trigger, which reaches only 1.
        p->safePosition = Vector3(0, 0, -3);
        p->isUnlock = unlocked;
        p->unlockEnviroment = Ref<WorldEnviromentObject>(blocker);
        world.Wake(o);
        return p;
    }
    // Called through Behaviour, which still reaches the portal's own handler.
    void Touch(WorldPortal* p) { static_cast<engine::Behaviour*>(p)->OnTriggerEnter(heroCollider.Get()); }
    void Leave(WorldPortal* p) { static_cast<engine::Behaviour*>(p)->OnTriggerExit(heroCollider.Get()); }
};

TEST_F(PortalTest, BreakingTheBlockerOpensThePortal) {
    // Moved away before the portal wakes, because a hero standing in it at the start would be
    // ignored until he left.
    hero->GetTransform()->SetPosition({20, 0, 0});
    auto* rock = MakeBlocker("portal-rock");
    world.Wake(rock->GetSceneObject());
    WorldPortal* portal = MakePortal({0, 0, 0}, rock, false);
    Seconds(0.1f);
    Touch(portal);
    EXPECT_FALSE(portal->IsTriggered());
    // The record alone opens the portal: the rock is not hit, and no frame passes before the
    // checks. The refused touch above must not have used up the portal either.
    WorldState().AddBreakObject("portal-rock");
    EXPECT_TRUE(portal->isUnlock);
    EXPECT_FALSE(rock->GetSceneObject()->ActiveSelf());
    Touch(portal);
    EXPECT_TRUE(portal->IsTriggered());
}

TEST_F(PortalTest, EnteringSavesTheSafePointNamesTheArrivalAndLoadsTheSceneOnce) {
    hero->GetTransform()->SetPosition({20, 0, 0});
    Lines order;
    WorldSeams::stopSavePlayerPosition = [&] { order.push_back("stop saves"); };
    WorldSeams::screenFadeIn = [&](std::function<void()> covered) {
        order.push_back("fade");
        // The cover is reported at once, so everything after the fade runs inside the touch and
        // needs no waiting.
        covered();
    };
    WorldPortal* portal = MakePortal({0, 0, 0}, nullptr, true);
    portal->onEnterEvent.AddListener([&] { order.push_back("onEnterEvent"); });
    Seconds(0.1f);
    // Inside the trigger and away from the safe point, so the saved position shows which of the
    // two was stored.
    hero->GetTransform()->SetPosition({0.5f, 0, 0.5f});
    Touch(portal);
    Touch(portal);
    EXPECT_EQ(order, (Lines{"stop saves", "fade", "onEnterEvent"}));
    EXPECT_EQ(Player().GetPortal(), "Cave Exit");
    const Vector3 saved = Player().GetLastestSavedPositon(world.GetActiveScene().name);
    EXPECT_EQ(saved, Vector3(0, 0, -3));
}

TEST_F(PortalTest, AHeroStandingInThePortalAtSceneStartIsIgnoredUntilHeLeaves) {
    hero->GetTransform()->SetPosition({0, 0, 0});
    WorldPortal* portal = MakePortal({0, 0, 0}, nullptr, true);
    // Known as soon as the portal wakes. Time alone does not end the wait, only the hero's exit
    // does; without it a hero arriving at a portal would be sent straight on.
    EXPECT_TRUE(portal->IsWaitingForHeroToLeave());
    Seconds(0.1f);
    Touch(portal);
    EXPECT_FALSE(portal->IsTriggered());
    Leave(portal);
    Touch(portal);
    EXPECT_TRUE(portal->IsTriggered());
}

TEST_F(PortalTest, ALockedPortalWithoutABlockerStaysLockedWithOneError) {
    hero->GetTransform()->SetPosition({20, 0, 0});
    LogCapture log;
    WorldPortal* portal = MakePortal({0, 0, 0}, nullptr, false);
    EXPECT_EQ(log.Count(LogLevel::Error, "Portal: the portal is locked and has no blocker to break; it stays locked"), 1);
    // A break of some other object must not open a portal that has no blocker.
    WorldState().AddBreakObject("anything");
    Seconds(0.1f);
    Touch(portal);
    EXPECT_FALSE(portal->IsTriggered());
}

TEST_F(PortalTest, ASafePointInsideItsOwnTriggerIsReported) {
    LogCapture log;
    auto* o = world.CreateObjectUnwoken("Bad Portal", nullptr);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Reaches 2 to each side, so a safe point 1 away is inside. MakePortal fixes both numbers to a
    // valid pair, hence the portal built by hand.
    box->size = Vector3(4.f);
    auto* p = o->AddComponent<WorldPortal>();
    p->isUnlock = true;
    p->safePosition = Vector3(0, 0, 1);
    world.Wake(o);
    EXPECT_EQ(log.Count(LogLevel::Error, "Bad Portal: the portal's safe point lies inside its own trigger"), 1);
}

TEST_F(PortalTest, TheArrivalLookupFindsAPortalByName) {
    WorldPortal* portal = MakePortal({5, 0, 0}, nullptr, true);
    // The lookup goes by portalName; the scene object itself is called "Portal".
    EXPECT_EQ(WorldPortal::FindPortal("Game Cave"), portal);
    EXPECT_EQ(WorldPortal::FindPortal("Nowhere"), nullptr);
    EXPECT_EQ(portal->GetWorldPosition(), Vector3(5, 0, -3));
}

}  // namespace
}  // namespace world_test
