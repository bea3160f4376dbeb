// The creatures' and companions' AI ticks on the shipped "Game" scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTypes.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/Enemy.h"
#include "game/characters/Ent.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/Util.h"
#include "ShippedGameSetup.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Set before the scene loads: a permanent companion would join every search.
struct NoPermanentCompanion {
    NoPermanentCompanion() { Player::permanentCompanionEnabled = false; }
};

struct Setup : NoPermanentCompanion, ShippedGameSetup {
    bool ok = Hero() != nullptr;
    Player* Hero() const { return PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr; }

    NPC* Spawn(const char* kind, const Vector3& at) {
        SceneObject* o = world.CreateObject("Beacon");
        o->GetTransform()->SetPosition(at);
        auto* beacon = o->AddComponent<NPCBeacon>();
        beacon->npc = Resources::Load<NPCScriptableObject>(kind);
        beacon->respawnable = false;
        beacon->SpawnNPC();
        return beacon->GetSpawnedNPC();
    }
};

// One search tick of 100 aggressive wolves around the hero, each with a target: the search
// sphere and two path lengths (home, target) per wolf.
void BM_Npc_Tick_100Enemies(benchmark::State& state) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("no scene");
        return;
    }
    Player* hero = s.Hero();
    const Vector3 centre = hero->GetTransform()->GetPosition();
    std::vector<NPC*> wolves;
    for (int i = 0; i < 100; ++i) {
        const float a = float(i) * 0.0628318f * 3.f, r = 1.5f + float(i % 5) * 0.6f;
        wolves.push_back(s.Spawn("NPC/Wolf", centre + Vector3(std::cos(a) * r, 0.f, std::sin(a) * r)));
    }
    if (std::count(wolves.begin(), wolves.end(), nullptr)) {
        state.SkipWithError("a wolf did not spawn");
        return;
    }
    s.world.Step(kFrame);
    hero->maxHP = hero->currentHP = 1 << 28;  // survives the bites between batches
    for (auto _ : state) {
        for (NPC* w : wolves) {
            w->currentSTATE = AI_STATE::FOLLOW;
            w->StartSearching();
        }
    }
    int chasing = 0;
    for (NPC* w : wolves) chasing += w->GetCurrentTarget() != nullptr;
    if (chasing < 100) state.SkipWithError("a wolf has no target");
}
BENCHMARK(BM_Npc_Tick_100Enemies)->Unit(benchmark::kMicrosecond);

// One search of a hired companion with 10 creatures in its sphere, ranked by path length.
void BM_Companion_Search_10(benchmark::State& state) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("no scene");
        return;
    }
    Player* hero = s.Hero();
    const Vector3 centre = hero->GetTransform()->GetPosition();
    SceneObject* o = s.world.CreateObject("Companion Beacon");
    o->GetTransform()->SetPosition(centre + Vector3(1.f, 0.f, 0.f));
    auto* beacon = o->AddComponent<CompanionSpawnBeacon>();
    beacon->companionPrefab = Resources::Load<Template>("Companion/Companion");
    beacon->SpawnCompanion();
    Companion* c = beacon->GetCompanion();
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 0.628318f;
        NPC* slime = s.Spawn("NPC/Slime", centre + Vector3(1.f + std::cos(a) * 3.f, 0.f, std::sin(a) * 3.f));
        if (slime) slime->stat->enablePatrol = false;
    }
    s.world.Step(kFrame);
    if (!c) {
        state.SkipWithError("no companion");
        return;
    }
    c->hired = true;
    c->player = hero;
    for (auto _ : state) {
        c->currentTarget = nullptr;
        c->currentSTATE = AI_STATE::IDLE;
        c->StartSearching();
    }
    if (!c->currentTarget) state.SkipWithError("the companion found no creature");
}
BENCHMARK(BM_Companion_Search_10)->Unit(benchmark::kMicrosecond);

// One search tick of the boss chasing the hero (between its reach and its shard-rock range):
// the search sphere, the straight-line state machine and the chase.
void BM_Boss_Tick(benchmark::State& state) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("no scene");
        return;
    }
    Player* hero = s.Hero();
    const Vector3 centre = hero->GetTransform()->GetPosition();
    auto* boss = dynamic_cast<Ent*>(s.Spawn("NPC/Ent", centre + Vector3(0.f, 0.f, 3.5f)));
    if (!boss) {
        state.SkipWithError("no boss");
        return;
    }
    s.world.Step(kFrame);
    boss->searchingTargetTask->Kill();
    for (auto _ : state) {
        boss->currentSTATE = AI_STATE::FOLLOW;
        boss->StartSearching();
    }
    if (boss->currentSTATE != AI_STATE::FOLLOW) state.SkipWithError("the boss did not chase");
}
BENCHMARK(BM_Boss_Tick)->Unit(benchmark::kMicrosecond);

// A character that only counts its hit points, so the blast's own cost is measured apart
// from what a real one does when struck (floating text, HP bar, wobble).
class BlastProbe : public NPCObject {
public:
    int hp = 1 << 30;
    int GetMaxHP() const override { return 1 << 30; }
    void SetMaxHP(int) override {}
    int GetCurrentHP() const override { return hp; }
    void SetCurrentHP(int v) override { hp = v; }
    bool GetIsDie() const override { return false; }
    void SetIsDie(bool) override {}
    HealthBar* GetHpBar() const override { return nullptr; }
    void SetHpBar(HealthBar*) override {}
    Animator* GetAnimator() const override { return nullptr; }
    void SetAnimator(Animator*) override {}
    Vector3 GetHpBarPosition() const override { return Vector3(0.f); }
    void SetHpBarPosition(const Vector3&) override {}
    bool GetRagdollOnDie() const override { return false; }
    void SetRagdollOnDie(bool) override {}
    const std::vector<Ref<Collider>>& GetRagdollColliders() const override { return none; }
    void SetRagdollColliders(std::vector<Ref<Collider>>) override {}
    std::shared_ptr<TaskUtil::TaskMethod> GetHpBarHideCoroutine() const override { return nullptr; }
    void SetHpBarHideCoroutine(std::shared_ptr<TaskUtil::TaskMethod>) override {}
    void InitHpBar() override {}
    void TakeDamage(int damage, NPCObject*, const std::string*) override { hp -= damage; }
    void Heal(int heal) override { hp += heal; }
    void OnChangeHP() override {}
    void Die(Transform*) override {}
    void ragdollEnable(Transform*) override {}

private:
    std::vector<Ref<Collider>> none;
};

// One area blast with 10 colliders inside on the hero's and the companions' layers: eight
// characters, two of them with a second collider that must not count twice, plus an enemy
// collider the layers leave out. The sphere query, the one-hit-per-character list and the
// damage calls.
void BM_RadiusAttack_10Colliders(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Exception);
    World world;
    ProjectSettings::Get().ApplyTo(world);
    std::vector<BlastProbe*> probes;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.785398f;
        SceneObject* o = world.CreateObject("Probe");
        o->SetLayer(LayerMask::NameToLayer(i % 2 ? "Player" : "Companion"));
        o->GetTransform()->SetPosition(Vector3(std::cos(a) * 1.5f, 0.f, std::sin(a) * 1.5f));
        o->AddComponent<SphereCollider>()->radius = 0.4f;
        if (i < 2) o->AddComponent<CapsuleCollider>()->radius = 0.3f;
        probes.push_back(o->AddComponent<BlastProbe>());
    }
    SceneObject* enemy = world.CreateObject("Enemy");
    enemy->SetLayer(LayerMask::NameToLayer("Enemy"));
    enemy->AddComponent<SphereCollider>()->radius = 0.5f;
    world.Step(kFrame);
    const int mask = LayerMask::GetMask({"Player", "Companion"});
    for (auto _ : state) Util::RadiusAttack(mask, Vector3(0.f), 3.f, 1);
    const int struck = (1 << 30) - probes.front()->hp;
    if (struck != int(state.iterations())) state.SkipWithError("a character was not struck exactly once a blast");
}
BENCHMARK(BM_RadiusAttack_10Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
