/*
 * Plays a creature's life from spawn to death: damage after armour, healing and the bar, three
 * ways to die with their drops and kill counts, respawning, and a group's shared target. Slime is
 * the common start; it makes a beacon if none is given, takes a creature from it and sets the two
 * flags that choose the way to die. Results are read from the creature, from the inventory through
 * Jelly and from the quest counter through Kills. Deaths run on timers, so tests that outlast the
 * creature hold a Ref to its body or ask the beacon instead of using the old pointer.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/characters/Companion.h"
#include "game/characters/NpcGroup.h"
#include "game/foundation/ObjectPool.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/Util.h"
#include "tests/game/characters/CharactersFixture.h"

using namespace engine;
using characters_test::CharactersTest;

namespace {

constexpr int kJelly = 601;  // the test creature's drop

struct NpcTest : CharactersTest {
    void SetUp() override {
        CharactersTest::SetUp();
        LoadGame();
    }
    // A creature near the hero, its set-up step run.
    NPC* Slime(bool ragdoll, bool dieAnimation, NPCBeacon* beacon = nullptr) {
        if (!beacon) beacon = MakeBeacon(Vector3(24.f, 0.f, -20.f));
        NPC* npc = Spawn(beacon);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned by hand.
        EXPECT_NE(npc, nullptr);
        if (!npc) return nullptr;
        // Both flags go in before the frame that runs the set-up step.
        npc->ragdollOnDie = ragdoll;
        npc->dieAnimation = dieAnimation;
        Frames(1);
        return npc;
    }
    int Jelly() { return Inventory().GetItemCount(kJelly); }
    int Kills() { return Quests().GetKillCount(1); }
};

}  // namespace

// Armour 5: a hit at or under it costs 1, above it the difference; the same for the hero.
TEST_F(NpcTest, DamageAfterArmourCostsAtLeastOne) {
    struct Case {
        int hit, cost;
    };
    // 3 - 5 and 5 - 5 are not above zero, so each costs 1; 7 - 5 costs 2. A new creature each
    // round starts again from 10 HP.
    for (const Case c : {Case{3, 1}, Case{5, 1}, Case{7, 2}}) {
        NPC* npc = Slime(true, false);
        ASSERT_EQ(npc->currentHP, 10);
        npc->TakeDamage(c.hit, nullptr, nullptr);
        EXPECT_EQ(10 - npc->currentHP, c.cost) << "creature, hit " << c.hit;

        Player* hero = Hero();
        // The same hero serves all three rounds, so his HP is put back to 20 before each hit.
        hero->maxHP = hero->currentHP = 20;
        hero->TakeDamage(c.hit, npc, &npc->stat->Name);
        EXPECT_EQ(20 - hero->currentHP, c.cost) << "hero, hit " << c.hit;
    }
}

TEST_F(NpcTest, HpStaysInRangeAndAKillingHitShowsItsWholeDamage) {
    NPC* npc = Slime(false, false);
    // 40 - 5 = 35 against 10 HP would leave -25; the HP stops at 0. No frame runs before the
    // checks, so the creature can still be read although it is due to go.
    npc->TakeDamage(40, nullptr, nullptr);
    EXPECT_EQ(npc->currentHP, 0);
    EXPECT_TRUE(npc->isDie);
    // A dead creature ignores hits altogether.
    npc->TakeDamage(40, Hero(), nullptr);
    EXPECT_EQ(npc->currentHP, 0);
    // The second hit names the hero and the first named nobody, so a null target shows that a dead
    // creature does not even take note of its attacker.
    EXPECT_EQ(npc->GetCurrentTarget(), nullptr);
}

TEST_F(NpcTest, HealingAtFullDoesNothingElseShowsTheBarForFiveSeconds) {
    NPC* npc = Slime(true, false);
    ASSERT_NE(npc->GetHpBarObject(), nullptr);
    EXPECT_FALSE(npc->GetHpBarObject()->ActiveSelf());
    npc->Heal(3);
    EXPECT_FALSE(npc->GetHpBarObject()->ActiveSelf());
    npc->TakeDamage(8, nullptr, nullptr);  // 10 -> 7
    npc->Heal(1);
    EXPECT_EQ(npc->currentHP, 8);
    EXPECT_TRUE(npc->GetHpBarObject()->ActiveSelf());
    // 4.9 s and then 5.1 s after the heal: the two waits bracket the five seconds.
    Seconds(4.9f);
    EXPECT_TRUE(npc->GetHpBarObject()->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(npc->GetHpBarObject()->ActiveSelf());
}

// The three ways to die: destroyed at once, a ragdoll at once, the death animation first.
TEST_F(NpcTest, DeathWithoutRagdollGoesAtOnceWithoutDropsButCounts) {
    NPC* npc = Slime(false, false);
    // A Ref reads as false once its object is destroyed, while the plain npc pointer must not be
    // used after that.
    Ref<SceneObject> body(npc->GetSceneObject());
    npc->TakeDamage(100, Hero(), nullptr);
    Frames(1);
    EXPECT_FALSE(body);
    // Longer than the 1.65 s a ragdoll takes to drop, so a late drop would be seen too.
    Seconds(2.f);
    EXPECT_EQ(Jelly(), 0);
    EXPECT_EQ(Kills(), 1);
}

TEST_F(NpcTest, RagdollDeathDropsAndGoesAt165Seconds) {
    NPC* npc = Slime(true, false);
    Ref<SceneObject> body(npc->GetSceneObject());
    npc->TakeDamage(100, Hero(), nullptr);
    // No frame runs between the hit and these checks: animator off and colliders on happen within
    // the killing call.
    EXPECT_TRUE(npc->IsRagdollStarted());
    EXPECT_FALSE(npc->animator->GetEnabled());
    EXPECT_TRUE(npc->ragdollColliders[0]->GetEnabled());
    // 1.6 s is just short of the 1.65 s and 1.7 s just past it; the drop and the end of the body
    // both fall in between.
    Seconds(1.6f);
    EXPECT_TRUE(body);
    EXPECT_EQ(Jelly(), 0);
    Seconds(0.1f);
    EXPECT_FALSE(body);
    EXPECT_EQ(Jelly(), 1);
}

TEST_F(NpcTest, DeathAnimationKeepsTheBodyUntilTheStateIsLeft) {
    NPC* npc = Slime(true, true);
    Ref<SceneObject> body(npc->GetSceneObject());
    npc->TakeDamage(100, Hero(), nullptr);
    EXPECT_FALSE(npc->IsRagdollStarted());
    // The agent goes off at once, although the ragdoll still waits for the animation.
    EXPECT_FALSE(npc->agent->GetEnabled());
    Seconds(0.5f);
    EXPECT_EQ(npc->animator->GetCurrentStateName(), "Die");
    EXPECT_FALSE(npc->IsRagdollStarted());
    Seconds(0.6f);  // the 1 s death animation is over
    EXPECT_TRUE(npc->IsRagdollStarted());
    // The 1.65 s count from the ragdoll's start, about 1 s after the hit. So at 1.1 + 1.5 = 2.6 s
    // the body is still there, and at 2.9 s it is gone.
    Seconds(1.5f);
    EXPECT_TRUE(body);
    Seconds(0.3f);
    EXPECT_FALSE(body);
    EXPECT_EQ(Jelly(), 1);
}

// The death animation's own event and its state hook both ask for the ragdoll: one death
// effect, one drop, one destroy.
TEST_F(NpcTest, AnEventAndTheStateHookTogetherDropOnce) {
    NPC* npc = Slime(true, true);
    npc->TakeDamage(100, Hero(), nullptr);
    Seconds(0.5f);
    // Called half way through the animation, so the ragdoll is already under way when the state's
    // end comes round.
    npc->AfterDieAnimation();  // the clip's event
    Seconds(0.6f);             // the hook as the state is left
    Seconds(5.f);              // past the drop and the effect's 3 s
    EXPECT_EQ(Jelly(), 1);
    EXPECT_EQ(ObjectPool::Instance()->IdleCount("Particle/GenericDeath"), 3u) << "one effect, back in the pool";
}

TEST_F(NpcTest, ATemplateWithoutSkinnedMeshDropsAtItsPositionWithOneError) {
    NPC* npc = Slime(true, false);
    // Kept now, because the creature is gone by the time the effect is looked for.
    const Vector3 at = npc->GetTransform()->GetPosition();
    for (auto* r : npc->GetComponentsInChildren<SkinnedMeshRenderer>(true)) world.DestroyImmediate(r);
    npc->TakeDamage(100, nullptr, nullptr);
    // Capturing starts after the hit, so only errors from the drop step count. The two checks
    // together say that the missing mesh is logged once and nothing else is.
    LogCapture log;
    Seconds(1.7f);
    EXPECT_EQ(log.Count(LogLevel::Error, "no skinned mesh"), 1);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(Jelly(), 1);
    // The effect went up where the creature stood.
    bool found = false;
    for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
        SceneObject* o = p->GetSceneObject();
        // One effect within 1 cm of the spot is enough; others of the same name elsewhere do no
        // harm.
        if (o->GetName() == "GenericDeath") found = found || glm::length(o->GetTransform()->GetPosition() - at) < 0.01f;
    }
    EXPECT_TRUE(found);
}

TEST_F(NpcTest, KillsByTheHeroOrACompanionAreReportedAreaKillsAreNot) {
    NPC* a = Slime(false, false);
    a->TakeDamage(100, Hero(), nullptr);
    SceneObject* helper = world.CreateObject("Companion");
    auto* companion = helper->AddComponent<Companion>();
    NPC* b = Slime(false, false);
    b->TakeDamage(100, companion, nullptr);
    NPC* c = Slime(false, false);
    // The layer number becomes a one-bit mask, and no attacker is passed. The isDie check below
    // proves the hit landed, so the count of 2 is due to the missing attacker and not to a miss.
    Util::RadiusAttack(1 << PhysicsLayers::NameToLayer("Enemy"), c->GetTransform()->GetPosition(), 2.f, 100);
    EXPECT_TRUE(c->isDie);
    EXPECT_EQ(Kills(), 2);
    int kills = 0;
    // The comparison adds 0 or 1, so this counts the reported flags; they must agree with the
    // quest counter.
    for (const auto& f : Flags()) kills += f == "KILL - Slime";
    EXPECT_EQ(kills, 2);
}

TEST_F(NpcTest, ABeaconRespawnsFiveSecondsAfterEachDeathUnlessTold) {
    NPCBeacon* beacon = MakeBeacon(Vector3(26.f, 0.f, -20.f), true);
    NPC* first = Slime(false, false, beacon);
    first->TakeDamage(100, nullptr, nullptr);
    Seconds(4.9f);
    // Asked of the beacon, since `first` points to a creature that no longer exists.
    EXPECT_EQ(beacon->GetSpawnedNPC(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(beacon->GetSpawnedNPC(), nullptr);
    EXPECT_EQ(beacon->GetSpawnedNPC()->currentHP, 10);
    EXPECT_EQ(ObjectPool::Instance()->IdleCount(NPCBeacon::kDustPath), 2u) << "the dust is out";

    NPCBeacon* once = MakeBeacon(Vector3(28.f, 0.f, -20.f), false);
    NPC* only = Slime(false, false, once);
    only->TakeDamage(100, nullptr, nullptr);
    // Past the five seconds after which the other beacon had spawned again.
    Seconds(6.f);
    EXPECT_EQ(once->GetSpawnedNPC(), nullptr);
}

TEST_F(NpcTest, ABeaconWithoutStatsSpawnsNothing) {
    NPCBeacon* beacon = MakeBeacon(Vector3(0.f), false);
    beacon->npc = nullptr;
    LogCapture log;
    beacon->SpawnNPC();
    EXPECT_TRUE(log.Contains("해당 ID에 해당하는 NPC가 없습니다."));
    EXPECT_EQ(beacon->GetSpawnedNPC(), nullptr);
}

TEST_F(NpcTest, StrikingOneOfAGroupTurnsTheOthersButKeepsTheirTargets) {
    // As content has it: the group lists its beacons, which learn their group when it wakes.
    SceneObject* g = world.CreateObject("Group");
    // Kept inactive so that adding the component does not wake the group with an empty list;
    // SetActive(true) below wakes it with all three beacons in.
    g->SetActive(false);
    auto* group = g->AddComponent<NpcGroup>();
    std::vector<NPCBeacon*> beacons;
    for (int i = 0; i < 3; ++i) {
        beacons.push_back(MakeBeacon(Vector3(20.f + 2.f * i, 0.f, -24.f)));
        group->npcGroup.emplace_back(beacons.back());
    }
    g->SetActive(true);
    std::vector<NPC*> npcs;
    for (NPCBeacon* b : beacons) {
        EXPECT_EQ(b->npcGroups.Get(), group);
        npcs.push_back(Slime(true, false, b));
    }
    SceneObject* other = world.CreateObject("Other");
    auto* otherNpc = other->AddComponent<Companion>();
    // Given before the hit, so the group's call finds one member already busy.
    npcs[2]->currentTarget = otherNpc;
    // 6 - 5 = 1 of 10 HP: the struck creature lives and turns on the hero itself.
    npcs[0]->TakeDamage(6, Hero(), nullptr);
    EXPECT_EQ(npcs[0]->GetCurrentTarget(), Hero());
    EXPECT_EQ(npcs[1]->GetCurrentTarget(), Hero());
    EXPECT_EQ(npcs[2]->GetCurrentTarget(), otherNpc);
    // A target that is gone reads as none.
    world.DestroyImmediate(other);
    EXPECT_EQ(npcs[2]->GetCurrentTarget(), nullptr);
}
