#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/Draw2DMesh.h"
#include "game/characters/FaceAnimation.h"
#include "game/characters/Ent.h"
#include "game/characters/IronSpirit.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerEquipment.h"
#include "game/world/WorldIsland.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldSeams.h"
#include "tests/game/characters/GatherFixture.h"

using namespace engine;
using gather_test::GatherTest;

namespace {

using Pattern = Ent::AttackPattern;

// The shipped "Game" with the shipped tools, the hero at the spot.
struct BossTest : GatherTest {
    void SetUp() override {
        GatherTest::SetUp();
        LoadAtSpot();
        Frames(1);
        Hero()->maxHP = Hero()->currentHP = 1000;
    }
    void Put(const Vector3& at) {
        PlaceHero(at);
        Frames(1);
    }
    // A creature of the shipped kind at `at`, its set-up run (the hero kept out of its sight
    // meanwhile) and its own tick stopped, so the test drives it; it faces the hero.
    template <class T>
    T* Make(const char* kind, const Vector3& at) {
        const Vector3 hero = Hero()->GetTransform()->GetPosition();
        Put(at + Vector3(0.f, 0.f, at.z > -30.f ? -22.f : 22.f));
        NPCBeacon* beacon = MakeBeacon(at);
        beacon->npc = Resources::Load<NPCScriptableObject>(kind);
        NPC* npc = Spawn(beacon);
        Frames(2);
        if (npc && npc->searchingTargetTask) npc->searchingTargetTask->Kill();
        Put(hero);
        if (npc) Face(npc, Hero()->GetTransform()->GetPosition());
        return dynamic_cast<T*>(npc);
    }
    static void Face(NPC* npc, const Vector3& at) {
        const Vector3 d = at - npc->GetTransform()->GetPosition();
        npc->GetTransform()->SetRotation(math::Euler(Vector3(0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f)));
    }
    // Warning shapes standing (each has one fill).
    int Shapes() {
        int n = 0;
        for (Draw2DMesh* d : world.FindObjectsOfType<Draw2DMesh>())
            if (!d->IsDestroying()) ++n;
        return n;
    }
    Companion* MakeCompanion(const Vector3& at) {
        SceneObject* o = world.CreateObject("Companion Beacon");
        o->GetTransform()->SetPosition(at);
        auto* b = o->AddComponent<CompanionSpawnBeacon>();
        b->beaconGuid = "7a1c3e5f-2b4d-4f6a-8c0e-9d1b3f5a7c92";
        b->companionPrefab = Resources::Load<Template>("Companion/Companion");
        b->canTrail = false;
        b->SpawnCompanion();
        Frames(2);
        return b->GetCompanion();
    }
};

}  // namespace

// In reach of a visible target the boss picks the low attack, the slam and the stamp about a
// third of the time each, and never the shard rock, though it is ready.
TEST_F(BossTest, ClosePatternsAreAThirdEachAndNeverTheShardRock) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 2.f));
    ASSERT_NE(boss, nullptr);
    boss->currentTarget = Hero();
    boss->isAttacking = true;  // keeps each pick from starting its attack
    ASSERT_TRUE(boss->shardRockReady);
    Random::InitState(20261230);
    std::map<Pattern, int> picks;
    constexpr int kPicks = 3000;
    for (int i = 0; i < kPicks; ++i) {
        boss->currentSTATE = AI_STATE::IDLE;
        boss->currentAttackPattern = Pattern::None;
        boss->StateMachine();
        ASSERT_EQ(boss->currentSTATE, AI_STATE::ATTACk);
        ++picks[boss->currentAttackPattern];
    }
    for (Pattern p : {Pattern::LowAttack, Pattern::GroundSlam, Pattern::FootStamp})
        EXPECT_NEAR(picks[p] / double(kPicks), 1.0 / 3.0, 0.03) << EnumToName(p);
    EXPECT_EQ(picks[Pattern::ShardRock], 0);
    EXPECT_EQ(picks[Pattern::None], 0);
}

// The rock lands where the target stood when it was thrown: staying there costs the blast,
// stepping out of the red circle within the delay avoids it. The rock is ready again the cool
// time after the blast.
TEST_F(BossTest, TheShardRockLandsWhereTheTargetStood) {
    struct Case {
        const char* name;
        bool stepOut;
    };
    for (const Case c : {Case{"stays", false}, Case{"steps out", true}}) {
        Put(spot);
        Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 6.f));
        boss->currentTarget = Hero();
        boss->StateMachine();
        ASSERT_EQ(boss->currentSTATE, AI_STATE::ATTACk) << c.name;
        EXPECT_FALSE(boss->shardRockReady);
        EXPECT_TRUE(boss->isAttacking);
        // The throw's animation event comes by name and draws the warning at the hero.
        for (int i = 0; i < 120 && Shapes() == 0; ++i) Frames(1);
        ASSERT_EQ(Shapes(), 1) << c.name;
        EXPECT_NEAR(glm::length(boss->shardRockPoint - spot), 0.f, 0.05f);
        Hero()->currentHP = Hero()->maxHP;  // nothing left to regenerate
        const int before = Hero()->currentHP;
        if (c.stepOut) Put(spot + Vector3(-4.f, 0.f, 0.f));
        Seconds(boss->shardRockDelay + 0.1f);
        const int expected = c.stepOut ? 0 : std::max(boss->BlastDamage(boss->shardRockRadius_DamagePercent) - Hero()->playerattack->GetArmor(), 1);
        EXPECT_EQ(before - Hero()->currentHP, expected) << c.name;
        EXPECT_EQ(Shapes(), 0) << c.name;
        EXPECT_FALSE(boss->shardRockReady);
        Seconds(boss->shardRockCoolTime + 0.1f);
        EXPECT_TRUE(boss->shardRockReady) << c.name;
        world.Destroy(boss->GetSceneObject());
        Frames(1);
    }
}

// Without a target when the throw comes (sent home, the hero fallen) there is no blast and no
// circle, and the rock is ready again after its cool time instead of never.
TEST_F(BossTest, AThrowWithoutATargetRearmsAfterTheCoolTime) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 6.f));
    boss->shardRockReady = false;
    boss->currentTarget = nullptr;
    const int before = Hero()->currentHP;
    LogCapture log;
    boss->CustomAnimationEvent("ShardRock");
    Frames(1);
    EXPECT_EQ(Shapes(), 0);
    Seconds(boss->shardRockCoolTime - 0.2f);
    EXPECT_FALSE(boss->shardRockReady);
    Seconds(0.4f);
    EXPECT_TRUE(boss->shardRockReady);
    EXPECT_EQ(Hero()->currentHP, before);
    EXPECT_EQ(log.Errors(), 0);
}

// Damage is the multiple of the boss's damage rounded half to even.
TEST_F(BossTest, BlastDamageRoundsHalvesToEven) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 6.f));
    const int damage = boss->stat->Damage;
    struct Case {
        float percent;
        int statDamage, blast;
    };
    for (const Case c : {Case{2.5f, 1, 2}, Case{3.5f, 1, 4}, Case{0.625f, 4, 2}, Case{1.5f, 4, 6}, Case{0.f, 4, 0}}) {
        boss->stat->Damage = c.statDamage;
        EXPECT_EQ(boss->BlastDamage(c.percent), c.blast) << c.percent << " x " << c.statDamage;
    }
    boss->stat->Damage = damage;
}

// A slam of multiple 2.5 on damage 1 costs 2 to the hero and to each companion inside, once
// each however many colliders they have; a creature inside and a companion outside are spared.
TEST_F(BossTest, ABlastHitsEachHeroAndCompanionInsideOnce) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 2.f));
    Player* hero = Hero();
    hero->GetSceneObject()->AddComponent<SphereCollider>()->radius = 0.4f;
    Equipment* chest = const_cast<Equipment*>(hero->playerattack->currentChestArmor->GetEquipment());
    ASSERT_NE(chest, nullptr);
    const int chestArmor = chest->Armor;
    chest->Armor = 0;
    Companion* inside1 = MakeCompanion(spot + Vector3(1.f, 0.f, 0.f));
    Companion* inside2 = MakeCompanion(spot + Vector3(-1.f, 0.f, 0.5f));
    Companion* outside = MakeCompanion(spot + Vector3(8.f, 0.f, 0.f));
    ASSERT_TRUE(inside1 && inside2 && outside);
    const int companionArmor = inside1->stat->Armor;
    const_cast<NPCScriptableObject*>(inside1->stat.Get())->Armor = 0;
    NPC* slime = Spawn(MakeBeacon(spot + Vector3(0.f, 0.f, -1.f)));
    Frames(2);

    const int statDamage = boss->stat->Damage;
    boss->stat->Damage = 1;
    boss->groundSlam_explodeDamagePercent = 2.5f;
    boss->groundSlam_explodeRadius = 3.f;
    boss->groundSlam_explodePoint->SetPosition(spot);
    const int hp = hero->currentHP, c1 = inside1->currentHP, c2 = inside2->currentHP, c3 = outside->currentHP,
              s = slime->currentHP;
    boss->CustomAnimationEvent("GroundSlam");
    Frames(1);
    EXPECT_EQ(hp - hero->currentHP, 2);
    EXPECT_EQ(c1 - inside1->currentHP, 2);
    EXPECT_EQ(c2 - inside2->currentHP, 2);
    EXPECT_EQ(c3, outside->currentHP);
    EXPECT_EQ(s, slime->currentHP);

    boss->stat->Damage = statDamage;
    chest->Armor = chestArmor;
    const_cast<NPCScriptableObject*>(inside1->stat.Get())->Armor = companionArmor;
}

// The stamp warns for its delay, then strikes around its point; the slam's circle lasts 1.5 s.
TEST_F(BossTest, TheStampWarnsThenStrikes) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 1.f));
    const int before = Hero()->currentHP;
    boss->CustomAnimationEvent("FootStamp");
    Frames(1);
    EXPECT_EQ(Shapes(), 1);
    Seconds(boss->footStampDelay - 0.1f);
    EXPECT_EQ(Hero()->currentHP, before);
    Seconds(0.2f);
    EXPECT_LT(Hero()->currentHP, before);
    EXPECT_EQ(Shapes(), 0);

    boss->currentTarget = Hero();
    boss->currentSTATE = AI_STATE::ATTACk;
    boss->currentAttackPattern = Pattern::GroundSlam;
    boss->AttackPatternStateMachine();
    EXPECT_TRUE(boss->isAttacking);
    EXPECT_EQ(boss->currentAttackPattern, Pattern::None);
    Frames(1);
    EXPECT_EQ(Shapes(), 1);
    Seconds(Ent::GROUND_SLAM_CHARGE_TIME + 0.05f);
    EXPECT_EQ(Shapes(), 0);
}

// RETURN ends only within 1 of the beacon; a target beyond the leash sends it home and is
// forgotten.
TEST_F(BossTest, ReturnsUntilWithinOneOfItsBeacon) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 6.f));
    const Vector3 home = boss->NPCBeacon->GetTransform()->GetPosition();
    struct Case {
        float fromHome;
        AI_STATE after;
    };
    for (const Case c : {Case{0.5f, AI_STATE::IDLE}, Case{1.5f, AI_STATE::RETURN}, Case{5.f, AI_STATE::RETURN}}) {
        boss->agent->Warp(home + Vector3(c.fromHome, 0.f, 0.f));
        boss->currentSTATE = AI_STATE::RETURN;
        boss->StateMachine();
        EXPECT_EQ(boss->currentSTATE, c.after) << c.fromHome;
    }
    boss->agent->Warp(home);
    boss->currentSTATE = AI_STATE::IDLE;
    Put(home - Vector3(0.f, 0.f, boss->returnDistance_betweenTarget + 1.f));
    boss->currentTarget = Hero();
    boss->StateMachine();
    EXPECT_EQ(boss->currentSTATE, AI_STATE::RETURN);
    EXPECT_EQ(boss->GetCurrentTarget(), nullptr);
}

// The two log texts, and an animation event the boss has no operation for.
TEST_F(BossTest, UnknownPatternsStatesAndEventsAreHarmless) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 6.f));
    LogCapture log;
    boss->currentAttackPattern = Pattern::None;
    boss->AttackPatternStateMachine();
    EXPECT_EQ(log.Count(LogLevel::Error, "해당되는 공격 패턴이 없습니다."), 1);
    EXPECT_FALSE(boss->isAttacking);
    boss->currentSTATE = AI_STATE::SLEEP;
    boss->AI_Action();
    EXPECT_EQ(log.Count(LogLevel::Error, "정의된 ai 패턴이 아닙니다."), 1);
    log.Clear();
    boss->CustomAnimationEvent("NoSuchAttack");
    Frames(1);
    EXPECT_EQ(Shapes(), 0);
    EXPECT_EQ(log.Errors(), 0);
}

// The low attack's events switch on one hand each and play the swing.
TEST_F(BossTest, EachLowAttackEventSwitchesOnItsHand) {
    Ent* boss = Make<Ent>("NPC/Ent", spot + Vector3(0.f, 0.f, 6.f));
    ASSERT_EQ(boss->attackTriggerColliders.size(), 2u);
    boss->CustomAnimationEvent("R_ColliderOn");
    EXPECT_TRUE(boss->attackTriggerColliders[0]->GetEnabled());
    EXPECT_FALSE(boss->attackTriggerColliders[1]->GetEnabled());
    boss->AttackTriggerOff();
    boss->CustomAnimationEvent("L_ColliderOn");
    EXPECT_FALSE(boss->attackTriggerColliders[0]->GetEnabled());
    EXPECT_TRUE(boss->attackTriggerColliders[1]->GetEnabled());
}

// A spirit hunts the hero alone: a companion in reach is not a target.
TEST_F(BossTest, ASpiritSearchesForTheHeroOnly) {
    Put(spot + Vector3(0.f, 0.f, -20.f));
    IronSpirit* spirit = Make<IronSpirit>("NPC/IronSpirit", spot);
    ASSERT_NE(spirit, nullptr);
    MakeCompanion(spot + Vector3(1.f, 0.f, 0.f));
    spirit->StartSearching();
    EXPECT_EQ(spirit->GetCurrentTarget(), nullptr);
    EXPECT_EQ(spirit->currentSTATE, AI_STATE::IDLE);
    Put(spot + Vector3(0.f, 0.f, 2.f));
    spirit->StartSearching();
    EXPECT_EQ(spirit->GetCurrentTarget(), Hero());
}

// A dead spirit shows its death face each tick and does nothing else; one whose stat has no
// faces skips the face instead of failing every tick.
TEST_F(BossTest, ADeadSpiritWithoutFacesSkipsTheFace) {
    for (bool faces : {true, false}) {
        IronSpirit* spirit = Make<IronSpirit>("NPC/IronSpirit", spot + Vector3(0.f, 0.f, 2.f));
        if (!faces) spirit->faceAnimation = nullptr;
        else ASSERT_TRUE(spirit->faceAnimation);
        spirit->isDie = true;
        spirit->currentSTATE = AI_STATE::FOLLOW;
        LogCapture log;
        for (int i = 0; i < 3; ++i) spirit->StartSearching();
        EXPECT_EQ(spirit->currentSTATE, AI_STATE::FOLLOW) << faces;
        EXPECT_EQ(log.Errors(), 0) << faces;
        world.Destroy(spirit->GetSceneObject());
        Frames(1);
    }
}

// The shipped arena: its build site opens it, the boss and spirits spawn, and the boss fights
// the hero there without a single error.
TEST_F(BossTest, TheShippedArenaOpensAndItsBossFights) {
    InstallWorldLinks();
    SceneObject* gate = world.Find("Boss Gate");
    ASSERT_NE(gate, nullptr);
    auto* island = gate->GetComponent<WorldIsland>();
    ASSERT_TRUE(island && island->islandDatas.size() == 1);
    EXPECT_EQ(world.FindObjectOfType<Ent>(), nullptr);
    LogCapture log;
    island->Open(island->islandDatas[0]);
    Seconds(3.f);
    Ent* boss = world.FindObjectOfType<Ent>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(world.FindObjectsOfType<IronSpirit>().size(), 2u);
    // Come in from the forest, as a player does, and face it.
    Put(boss->GetTransform()->GetPosition() + Vector3(0.f, 0.f, 1.8f));
    Hero()->GetSceneObject()->GetComponent<PlayerMovement>()->angle = 270.f;
    Hero()->GetTransform()->SetRotation(math::Euler(Vector3(0.f, 180.f, 0.f)));
    Hero()->maxHP = Hero()->currentHP = 100000;
    Seconds(8.f);
    EXPECT_LT(Hero()->currentHP, 100000);
    EXPECT_LT(boss->currentHP, boss->maxHP) << "the hero's sword answers";
    for (const auto& e : log.Entries())
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;
    WorldSeams::Reset();
}
