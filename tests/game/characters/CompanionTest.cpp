#include <gtest/gtest.h>

#include <limits>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionEquipment.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/ICompanionHirePanel.h"
#include "game/sdk/AdsManager.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldSeams.h"
#include "tests/game/characters/GatherFixture.h"

using namespace engine;
using gather_test::GatherTest;

namespace {

constexpr const char* kGuid = "7d9c1d2e-4b1f-4a8e-9a52-3c0f1b2a6e10";

// What the hire panel was told, standing in for the floating panel.
struct PanelProbe : Behaviour, ICompanionHirePanel {
    int calls = 0;
    bool trial = false;
    void InitBtn(bool isTrial) override {
        ++calls;
        trial = isTrial;
    }
};

struct CompanionTest : GatherTest {
    void SetUp() override {
        GatherTest::SetUp();
        LoadAtSpot();
    }
    CompanionSpawnBeacon* MakeCompanionBeacon(const Vector3& at, bool trial = true) {
        SceneObject* o = world.CreateObject("Companion Beacon");
        o->GetTransform()->SetPosition(at);
        auto* b = o->AddComponent<CompanionSpawnBeacon>();
        b->beaconGuid = kGuid;
        b->companionPrefab = Resources::Load<Template>("Companion/Companion");
        b->canTrail = trial;
        return b;
    }
    // A companion spawned beside the spot, its set-up run, hired by the trial.
    Companion* Hired(const Vector3& at) {
        CompanionSpawnBeacon* b = MakeCompanionBeacon(at);
        b->SpawnCompanion();
        Companion* c = b->GetCompanion();
        Frames(2);
        c->OnClickTrialBtn();
        return c;
    }
    std::vector<std::string> RvEvents() {
        JoinWorkers();
        std::vector<std::string> out;
        for (const auto& e : analytics->Events())
            if (e.name == "RV")
                for (const auto& p : e.parameters)
                    if (p.name == "RV_TYPE") out.push_back(std::get<std::string>(p.value));
        return out;
    }
    // Permanent companions present.
    int Companions() {
        int n = 0;
        for (Companion* c : world.FindObjectsOfType<Companion>())
            if (!c->GetSceneObject()->IsDestroying() && c->companionType == COMPANION_TYPE::PERMANENT) ++n;
        return n;
    }
    bool Has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
};

}  // namespace

// Unhired, it does nothing; hired, it takes a tree within path 6 with the hero's axe tier,
// and passes over one farther by path and one needing a better axe.
TEST_F(CompanionTest, TakesOnlyResourcesWithinPathSixAndTheHerosTier) {
    CompanionSpawnBeacon* b = MakeCompanionBeacon(spot + Vector3(2.f, 0.f, 0.f));
    b->SpawnCompanion();
    Companion* c = b->GetCompanion();
    ASSERT_NE(c, nullptr);
    Frames(2);
    c->searchingRadius = 12.f;
    const Vector3 at = c->GetTransform()->GetPosition();
    auto* far = MakeResource(at + Vector3(0.f, 0.f, 7.f), EquipmentType::AXE, 1, "Far Tree");
    auto* hard = MakeResource(at + Vector3(3.f, 0.f, 0.f), EquipmentType::AXE, 1, "Hard Tree");
    for (auto& p : hard->breakPhaseDatas) p.EquipmentRequireTier = 3;
    c->StartSearching();
    EXPECT_EQ(c->GetResourceTarget(), nullptr) << "not hired";
    c->hired = true;
    c->player = Hero();
    c->StartSearching();
    EXPECT_EQ(c->GetResourceTarget(), nullptr);
    auto* near = MakeResource(at + Vector3(-3.f, 0.f, 0.f), EquipmentType::AXE, 1, "Near Tree");
    c->StartSearching();
    EXPECT_EQ(c->GetResourceTarget(), static_cast<IBreakableResource*>(near));
    (void)far;
}

// With an enemy and a tree both in reach, it fights first; an unreachable enemy is never taken.
TEST_F(CompanionTest, EnemiesWinOverResourcesAndUnreachableOnesAreSkipped) {
    Companion* c = Hired(spot + Vector3(2.f, 0.f, 0.f));
    ASSERT_TRUE(c->GetHired());
    const Vector3 at = c->GetTransform()->GetPosition();
    MakeResource(at + Vector3(-2.f, 0.f, 0.f));
    NPC* slime = MakeSlime(at + Vector3(0.f, 0.f, 2.5f));
    c->StartSearching();
    EXPECT_EQ(c->GetCurrentTarget(), slime);
    // Off the mesh: the largest float, so out of reach.
    SphereCollider* lost = world.CreateObject("Lost")->AddComponent<SphereCollider>();
    lost->GetTransform()->SetPosition(Vector3(500.f, 0.f, 500.f));
    EXPECT_FALSE(c->CheckOnDist(lost));
}

// A hand resource is not for a companion's tools (and asks no equipment of that type).
// An island that opens spawns the companions of the beacons on it, inactive ones included.
TEST_F(CompanionTest, AnOpenedIslandSpawnsItsCompanionBeacons) {
    InstallWorldLinks();
    SceneObject* island = world.CreateObject("Island");
    CompanionSpawnBeacon* b = MakeCompanionBeacon(spot + Vector3(2.f, 0.f, 0.f));
    b->GetTransform()->SetParent(island->GetTransform());
    b->GetSceneObject()->SetActive(false);
    ASSERT_EQ(b->GetCompanion(), nullptr);
    WorldSeams::SpawnBeacons(island);
    EXPECT_NE(b->GetCompanion(), nullptr);
    WorldSeams::Reset();
}

TEST_F(CompanionTest, AHandResourceIsNotCollectable) {
    Companion* c = Hired(spot + Vector3(2.f, 0.f, 0.f));
    LogCapture log;
    auto* bush = MakeResource(spot + Vector3(3.f, 0.f, 1.f), EquipmentType::HAND, 1, "Bush");
    EXPECT_FALSE(c->CheckIsCollectable(bush));
    EXPECT_FALSE(log.Contains("장비를 찾지 못했습니다"));
}

// A following companion more than 15 from the hero lands 2 to 3 beside him.
TEST_F(CompanionTest, WarpsBesideTheHeroBeyondFifteen) {
    Companion* c = Hired(spot + Vector3(2.f, 0.f, 0.f));
    // South of the spot: the ground ends a few units north of it.
    PlaceHero(spot + Vector3(0.f, 0.f, -18.f));
    Frames(1);
    c->currentSTATE = AI_STATE::FOLLOW;
    c->AI_Action();
    const float d = glm::length(c->GetTransform()->GetPosition() - Hero()->GetTransform()->GetPosition());
    EXPECT_GE(d, 1.9f);
    EXPECT_LE(d, 3.1f);
}

// The trial marks "usedTrial"; the hire lasts 30 s; the beacon brings a new one 15 s later.
TEST_F(CompanionTest, TrialHireLastsThirtySecondsAndTheBeaconRespawnsFifteenLater) {
    CompanionSpawnBeacon* b = MakeCompanionBeacon(spot + Vector3(2.f, 0.f, 0.f));
    b->SpawnCompanion();
    Ref<Companion> first(b->GetCompanion());
    auto* panel = first->GetSceneObject()->AddComponent<PanelProbe>();
    first->Init(b, nullptr, true, COMPANION_TYPE::NORMAL);
    EXPECT_EQ(panel->calls, 1);
    EXPECT_TRUE(panel->trial);
    Frames(2);
    first->OnClickTrialBtn();
    EXPECT_TRUE(first->GetHired());
    EXPECT_TRUE(Record().GetUsedCompanionTrial());
    EXPECT_TRUE(SaveManager::Instance()->GetSaveData<PlayerSaveData>()->usedTrial.Value);
    EXPECT_TRUE(first->timerImage->GetTransform()->GetParent()->GetSceneObject()->ActiveSelf());
    Seconds(29.5f);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->timerImage->GetFillAmount(), 0.5f / 30.f, 0.02f);
    Seconds(1.f);
    EXPECT_FALSE(first) << "gone at 30 s";
    EXPECT_TRUE(Has(Flags(), "COMPANION - End Hire - TimeOut")) ;
    EXPECT_EQ(b->GetCompanion(), nullptr);
    Seconds(14.f);
    EXPECT_EQ(b->GetCompanion(), nullptr);
    Seconds(1.5f);
    ASSERT_NE(b->GetCompanion(), nullptr);
    EXPECT_FALSE(b->GetCompanion()->GetHired());
    EXPECT_TRUE(Has(Flags(), std::string("COMPANION - Respawn - ") + kGuid));
}

// A companion spawned before the trial was spent still shows its button, but the button no
// longer hires for free: it asks for the video, and without one there is no hire.
TEST_F(CompanionTest, TheTrialIsSpentOnceAndNoAdMeansNoHire) {
    CompanionSpawnBeacon* b1 = MakeCompanionBeacon(spot + Vector3(2.f, 0.f, 0.f));
    CompanionSpawnBeacon* b2 = MakeCompanionBeacon(spot + Vector3(-2.f, 0.f, 0.f));
    b1->SpawnCompanion();
    b2->SpawnCompanion();
    Frames(2);
    b1->GetCompanion()->OnClickTrialBtn();
    ASSERT_TRUE(b1->GetCompanion()->GetHired());
    mediation->SetReady("islands-rewarded", false);
    Companion* late = b2->GetCompanion();
    late->OnClickTrialBtn();
    Frames(5);
    EXPECT_FALSE(late->GetHired());
    EXPECT_TRUE(Record().GetUsedCompanionTrial());
}

// The video's reward hires (with its analytics); a reward arriving after the companion is
// gone hires nobody.
TEST_F(CompanionTest, TheRewardHiresAndALateRewardForAGoneCompanionGrantsNothing) {
    for (int i = 0; i < 600 && !Lumbrook::AdsManager::IsRewardedReady(); ++i) Settle();
    ASSERT_TRUE(Lumbrook::AdsManager::IsRewardedReady());
    CompanionSpawnBeacon* b = MakeCompanionBeacon(spot + Vector3(2.f, 0.f, 0.f), false);
    b->SpawnCompanion();
    Frames(2);
    Companion* c = b->GetCompanion();
    c->OnClickRvBtn();
    for (int i = 0; i < 60 && !c->GetHired(); ++i) Settle();
    EXPECT_TRUE(c->GetHired());
    EXPECT_TRUE(Has(RvEvents(), std::string("Hire Companion - ") + kGuid));
    EXPECT_TRUE(Has(Flags(), std::string("COMPANION - Hire Companion - ") + kGuid));

    for (int i = 0; i < 600 && !Lumbrook::AdsManager::IsRewardedReady(); ++i) Settle();
    ASSERT_TRUE(Lumbrook::AdsManager::IsRewardedReady());
    services::FakeMediationSdk::UnitScript held;
    held.delivery = services::Delivery::Never;
    mediation->Script("islands-rewarded", held);
    CompanionSpawnBeacon* b2 = MakeCompanionBeacon(spot + Vector3(-2.f, 0.f, 0.f), false);
    b2->SpawnCompanion();
    Frames(2);
    b2->GetCompanion()->OnClickRvBtn();
    world.Destroy(b2->GetCompanion()->GetSceneObject());
    Frames(2);
    LogCapture log;
    mediation->ReleaseHeld();
    Settle(5);
    EXPECT_TRUE(log.Contains("the reward hires nobody"));
    EXPECT_EQ(RvEvents().size(), 1u);
}

// Its bar shows no level badge.
TEST_F(CompanionTest, ItsBarHidesTheLevelBadge) {
    Companion* c = Hired(spot + Vector3(2.f, 0.f, 0.f));
    c->TakeDamage(3, nullptr, nullptr);
    HealthBar* bar = c->HpBar.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->level.Get(), nullptr);
    EXPECT_FALSE(bar->level->GetTransform()->GetParent()->GetSceneObject()->ActiveSelf());
}

// The permanent companion joins the hero; after a reload there is exactly one, and one that
// is gone comes back 5 s later.
TEST_F(CompanionTest, ExactlyOnePermanentCompanionAfterAReload) {
    Player::permanentCompanionEnabled = true;
    Hero()->SetSPC(false);
    Hero()->SpawnPermanentCompanion();
    Frames(2);
    ASSERT_EQ(Companions(), 1);
    ReloadGame();
    Seconds(7.f);
    EXPECT_EQ(Companions(), 1);
    Companion* c = nullptr;
    for (Companion* each : world.FindObjectsOfType<Companion>())
        if (each->companionType == COMPANION_TYPE::PERMANENT) c = each;
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->GetHired());
    EXPECT_EQ(c->GetPlayer(), Hero());
    world.Destroy(c->GetSceneObject());
    Frames(2);
    EXPECT_EQ(Companions(), 0);
    EXPECT_FALSE(Hero()->spawnPermanentCompanion);
    Seconds(5.5f);
    EXPECT_EQ(Companions(), 1);
    Seconds(6.f);
    EXPECT_EQ(Companions(), 1);
}

// An axe on a rock: sparks and a sound, no damage; the effect goes back to the pool even when
// the companion leaves at once.
TEST_F(CompanionTest, AWrongToolSparksButTakesNoHealthAndItsEffectReturns) {
    Companion* c = Hired(spot + Vector3(2.f, 0.f, 0.f));
    auto* rock = MakeResource(spot + Vector3(6.f, 0.f, 6.f), EquipmentType::PICKAXE, 4, "Test Rock");
    c->ActionStateMachine(COMPANION_ACTION_STATE::FELLING);
    CompanionEquipment* axe = c->currentWeapon.Get();
    ASSERT_NE(axe, nullptr);
    ASSERT_NE(axe->GetEquipment(), nullptr);
    c->isAttacking = true;
    const int before = rock->GetCurrentHealth();
    axe->OnTriggerEnter(rock->GetSceneObject()->GetComponent<Collider>());
    EXPECT_EQ(rock->GetCurrentHealth(), before);
    ObjectPool* pool = ObjectPool::Instance();
    const size_t idle = pool->IdleCount("Particle/SparkRadialExplosionYellow");
    c->EndHire();
    Seconds(2.5f);
    EXPECT_EQ(pool->IdleCount("Particle/SparkRadialExplosionYellow"), idle + 1);
}

// An unhired companion greets a hero within 8 at most every 5 s; hired, it greets no more.
// Focusing its beacon makes it greet too.
TEST_F(CompanionTest, GreetsANearHeroEveryFiveSecondsUntilHired) {
    CompanionSpawnBeacon* b = MakeCompanionBeacon(spot + Vector3(3.f, 0.f, 0.f));
    b->SpawnCompanion();
    Companion* c = b->GetCompanion();
    Frames(2);
    EXPECT_TRUE(c->greetings) << "the hero is 3 away";
    Seconds(4.f);
    EXPECT_TRUE(c->greetings);
    Seconds(1.2f);
    EXPECT_TRUE(c->greetings) << "greeted again after 5 s, the hero still near";
    PlaceHero(spot + Vector3(-8.f, 0.f, 0.f));
    Seconds(5.5f);
    EXPECT_FALSE(c->greetings) << "11 away";
    LogCapture log;
    b->FocusThisBeacon();
    EXPECT_TRUE(c->greetings);
    EXPECT_EQ(log.Errors(), 0);
}
