#include <gtest/gtest.h>

#include <limits>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/Enemy.h"
#include "game/characters/EnemyAttackDetector.h"
#include "game/characters/FaceAnimation.h"
#include "tests/game/characters/CharactersFixture.h"

using namespace engine;
using characters_test::CharactersTest;

namespace {

struct EnemyAiTest : CharactersTest {
    Vector3 spot{-10.f, 0.f, -5.f};
    void SetUp() override {
        CharactersTest::SetUp();
        LoadGame();
        Seconds(1.5f);
        PlaceHero(spot);
    }
    void PlaceHero(const Vector3& at) {
        auto* movement = Hero()->GetSceneObject()->GetComponent<PlayerMovement>();
        movement->Warp(at);
        Frames(1);
    }
    // A creature of the shipped kind `kind` at `at`, its set-up step run.
    Enemy* Make(const char* kind, const Vector3& at) {
        NPCBeacon* beacon = MakeBeacon(at);
        beacon->npc = Resources::Load<NPCScriptableObject>(kind);
        NPC* npc = Spawn(beacon);
        Frames(2);
        return dynamic_cast<Enemy*>(npc);
    }
    // Turns the creature to face `at` (yaw only).
    static void Face(NPC* npc, const Vector3& at) {
        const Vector3 d = at - npc->GetTransform()->GetPosition();
        npc->GetTransform()->SetRotation(math::Euler(Vector3(0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f)));
    }
};

}  // namespace

// The wolf strikes only a hero in front of it; a hero behind it inside the attack distance
// is followed. (Sight is taken from half a unit up to the hero's feet: at 1.4 that is 20
// degrees down.)
TEST_F(EnemyAiTest, AttacksOnlyWithTheHeroInSight) {
    Enemy* wolf = Make("NPC/Wolf", spot + Vector3(0.f, 0.f, 1.4f));
    ASSERT_NE(wolf, nullptr);
    const Vector3 hero = Hero()->GetTransform()->GetPosition();
    Face(wolf, hero + (wolf->GetTransform()->GetPosition() - hero) * 3.f);  // back to the hero
    wolf->StartSearching();
    EXPECT_EQ(wolf->GetCurrentTarget(), Hero());
    EXPECT_EQ(wolf->currentSTATE, AI_STATE::FOLLOW);
    Face(wolf, hero);
    wolf->StartSearching();
    EXPECT_EQ(wolf->currentSTATE, AI_STATE::ATTACk);
}

// A dead hero is neither found nor kept.
TEST_F(EnemyAiTest, ADeadHeroIsIgnored) {
    Enemy* wolf = Make("NPC/Wolf", spot + Vector3(0.f, 0.f, 2.f));
    wolf->StartSearching();
    ASSERT_EQ(wolf->GetCurrentTarget(), Hero());
    Hero()->isDie = true;
    wolf->StartSearching();
    EXPECT_EQ(wolf->GetCurrentTarget(), nullptr);
    EXPECT_NE(wolf->currentSTATE, AI_STATE::FOLLOW);
    Hero()->isDie = false;
}

// A target 6 away by path sends the wolf home; it walks until within 2 of its beacon, and a
// target met on the way does not turn it.
TEST_F(EnemyAiTest, ReturnsToWithinTwoOfItsBeaconAtPathSix) {
    const Vector3 home = spot + Vector3(6.f, 0.f, 0.f);
    Enemy* wolf = Make("NPC/Wolf", home);
    wolf->stat->ai_Type = AI_TYPE::NEUTRAL;  // its target comes from being struck, as below
    wolf->currentTarget = Hero();
    wolf->StateMachine();
    EXPECT_EQ(wolf->currentSTATE, AI_STATE::RETURN);
    EXPECT_EQ(wolf->GetCurrentTarget(), nullptr);

    // Carried away; it walks back.
    wolf->agent->Warp(home + Vector3(0.f, 0.f, 7.f));
    wolf->currentTarget = Hero();
    bool sawIdle = false;
    for (int i = 0; i < 60 * 10 && !sawIdle; ++i) {
        Frames(1);
        const float d = glm::length(wolf->GetTransform()->GetPosition() - home);
        if (wolf->currentSTATE == AI_STATE::IDLE) {
            sawIdle = true;
            EXPECT_LT(d, 2.f);
        } else if (wolf->currentSTATE != AI_STATE::RETURN) {
            ADD_FAILURE() << "left RETURN at " << d << " from home";
            break;
        }
    }
    EXPECT_TRUE(sawIdle);
    wolf->stat->ai_Type = AI_TYPE::AGGRESSIVE;
}

// An unreachable point measures as the largest float, and a target there sends it home.
TEST_F(EnemyAiTest, AnUnreachableTargetMeasuresEndless) {
    Enemy* wolf = Make("NPC/Wolf", spot + Vector3(3.f, 0.f, 0.f));
    EXPECT_EQ(wolf->CalculateDist(Vector3(500.f, 0.f, 500.f)), std::numeric_limits<float>::max());
    EXPECT_LT(wolf->CalculateDist(spot), 5.f);
    wolf->agent->SetEnabled(false);
    EXPECT_EQ(wolf->CalculateDist(spot), std::numeric_limits<float>::max());
}

// One swing costs max(damage - armour, 1) once, even against a hero with two colliders.
TEST_F(EnemyAiTest, ASwingCostsDamageAfterArmourOnce) {
    Player* hero = Hero();
    // A second body collider: both touch the bite in one step.
    hero->GetSceneObject()->AddComponent<SphereCollider>()->radius = 0.4f;
    struct Case {
        int damage, cost;
    };
    for (const Case c : {Case{3, 1}, Case{9, 4}}) {
        Enemy* wolf = Make("NPC/Wolf", spot + Vector3(0.f, 0.f, 1.f));
        Face(wolf, hero->GetTransform()->GetPosition());
        wolf->stat->Damage = c.damage;
        hero->maxHP = hero->currentHP = 20;
        wolf->Attack();
        wolf->AttackTriggerOn();
        Frames(10);
        EXPECT_EQ(20 - hero->currentHP, c.cost) << "damage " << c.damage;
        EXPECT_FALSE(wolf->objectDetector->detector->GetEnabled());
        wolf->AttackEnd();
        wolf->stat->Damage = 3;
        world.Destroy(wolf->GetSceneObject());
        Frames(1);
    }
}

// A wolf that dies mid-swing switches its bite off and strikes nothing more.
TEST_F(EnemyAiTest, ADeadWolfStrikesNothing) {
    Player* hero = Hero();
    Enemy* wolf = Make("NPC/Wolf", spot + Vector3(0.f, 0.f, 1.f));
    Face(wolf, hero->GetTransform()->GetPosition());
    wolf->Attack();
    wolf->AttackTriggerOn();
    wolf->Die(nullptr);
    EXPECT_FALSE(wolf->isAttacking);
    for (const auto& c : wolf->attackTriggerColliders) EXPECT_FALSE(c->GetEnabled());
    // Even switched back on by a late event, the dead wolf's bite does nothing.
    hero->maxHP = hero->currentHP = 20;
    wolf->isAttacking = true;
    wolf->AttackTriggerOn();
    Frames(5);
    EXPECT_EQ(hero->currentHP, 20);
}

// Asleep at its post with no target, a hurt wolf heals one a tick.
TEST_F(EnemyAiTest, ASleepingEnemyHeals) {
    Enemy* wolf = Make("NPC/Wolf", spot + Vector3(15.f, 0.f, 15.f));
    wolf->currentSTATE = AI_STATE::IDLE;
    wolf->StateMachine();
    ASSERT_EQ(wolf->currentSTATE, AI_STATE::SLEEP);
    wolf->currentHP = 5;
    wolf->currentSTATE = AI_STATE::IDLE;
    wolf->StateMachine();
    EXPECT_EQ(wolf->currentSTATE, AI_STATE::SLEEP);
    EXPECT_EQ(wolf->currentHP, 6);
    EXPECT_TRUE(wolf->animator->GetBool("Sleep"));
    Frames(1);
    ASSERT_NE(wolf->sleepParticle.Get(), nullptr);
    EXPECT_TRUE(wolf->sleepParticle->IsPlaying());
}

// Struck prey runs away, 5 to 10 from where it stood.
TEST_F(EnemyAiTest, StruckPreyRunsAway) {
    Enemy* rabbit = Make("NPC/Rabbit", spot + Vector3(0.f, 0.f, 3.f));
    rabbit->StartSearching();
    EXPECT_EQ(rabbit->GetCurrentTarget(), nullptr);  // prey never search
    rabbit->TakeDamage(1, Hero(), nullptr);
    rabbit->currentSTATE = AI_STATE::IDLE;
    rabbit->StartSearching();
    EXPECT_EQ(rabbit->currentSTATE, AI_STATE::RUNAWAY);
    const Vector3 d = rabbit->agent->GetDestination() - rabbit->GetTransform()->GetPosition();
    EXPECT_GT(glm::dot(d, rabbit->GetTransform()->GetPosition() - Hero()->GetTransform()->GetPosition()), 0.f);
}

// The search tick runs inside the set-up step, then every 0.2 to 0.3 s.
TEST_F(EnemyAiTest, TheSearchTickRunsAtSetUpAndEveryFifthOfASecond) {
    Enemy* wolf = Make("NPC/Wolf", spot + Vector3(0.f, 0.f, 2.f));
    EXPECT_EQ(wolf->GetCurrentTarget(), Hero());
    const float interval = wolf->searchingTargetTask->GetIntervalTime();
    EXPECT_GE(interval, 0.2f);
    EXPECT_LE(interval, 0.3f);
}

// A face change on a renderer without mouth and eye materials is reported once and skipped;
// a missing key is reported each time.
TEST_F(EnemyAiTest, AFaceOnTooFewMaterialsLogsOnce) {
    Enemy* wolf = Make("NPC/Wolf", spot + Vector3(15.f, 0.f, 15.f));
    FaceAnimation* face = wolf->faceAnimation.Get();
    ASSERT_NE(face, nullptr);
    face->ChangeFaceCustom("Die");
    Material* mouth = face->skinnedMeshRenderer->GetMaterial(1);
    EXPECT_EQ(mouth->GetTextureOffset("_BaseMap"), Vector2(0.5f, 0.5f));

    LogCapture log;
    face->skinnedMeshRenderer->SetSharedMaterials({});
    face->ChangeFaceCustom("Die");
    face->ChangeFaceForAI_State(AI_STATE::SLEEP);
    EXPECT_EQ(log.Count(LogLevel::Error, "fewer than 3 materials"), 1);
    face->ChangeFaceCustom("Nope");
    face->ChangeFaceCustom("Nope");
    EXPECT_EQ(log.Count(LogLevel::Error, "Nope 키에 해당하는 표정 정보 Dic이 없습니다"), 2);
}
