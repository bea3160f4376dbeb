// Gathering's hot paths, each on the characters' test ground (the limits hold there) and on
// the whole shipped "Game": the hero's choice with a full reach trigger, one accepted hit on
// a resource with its pay-out, and a creature's drop with its models.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/ItemDropTableScriptable.h"
#include "game/characters/ItemManager.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerObjectDetector.h"
#include "game/save/SaveManager.h"
#include "CharacterGround.h"
#include "game/world/WorldEnviromentObject.h"

using namespace engine;
using bench_ground::Ground;

namespace {

struct Setup : bench_ground::CharacterGround {
    using CharacterGround::CharacterGround;
    PlayerAttack* Attack() {
        Player* hero = PlayerManager::Instance()->player();
        return hero ? hero->GetSceneObject()->GetComponent<PlayerAttack>() : nullptr;
    }
    // A tree of `phases` phases of `health` each, paying one wood a phase, far from the hero.
    WorldEnviromentObject* Tree(const Vector3& at, int phases, int health, bool regrow) {
        SceneObject* o = world.CreateObject("Bench Tree");
        o->SetActive(false);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<CapsuleCollider>();
        SceneObject* model = world.CreateObject("Model", o->GetTransform());
        auto* filter = model->AddComponent<MeshFilter>();
        model->AddComponent<MeshRenderer>();
        auto* r = o->AddComponent<WorldEnviromentObject>();
        r->guid = "bench-" + std::to_string(o->GetInstanceID());
        r->canBreak = true;
        r->breakEquipmentType = EquipmentType::AXE;
        r->breakPerItem = ItemStack{Ref<Item>(CharacterResources::GetItem(1)), 1};
        r->breakModelMesh = Ref<MeshFilter>(filter);
        r->breakPhaseDatas.resize(phases);
        for (auto& p : r->breakPhaseDatas) p.Health = health;
        r->canRegen = regrow;
        r->regenTime = 1.f;
        o->SetActive(true);
        return r;
    }
};

// The reach trigger collecting 20 resources and the hero's choice (the swing it starts and
// its end included).
void BM_Attack_Choice_20Colliders(benchmark::State& state, Ground ground) {
    Setup s(ground);
    if (!s.ok) {
        state.SkipWithError("no scene");
        return;
    }
    PlayerAttack* attack = s.Attack();
    if (!attack || !attack->playerObjectDetector) {
        state.SkipWithError("no hero");
        return;
    }
    std::vector<Collider*> colliders;
    for (int i = 0; i < 20; ++i)
        colliders.push_back(s.Tree(Vector3(-15.f + i * 0.1f, 0, 5.f), 2, 10, false)->GetSceneObject()->GetComponent<Collider>());
    PlayerObjectDetector* detector = attack->playerObjectDetector.Get();
    for (auto _ : state) {
        detector->ClearObjectList();
        for (Collider* c : colliders) detector->OnTriggerStay(c);
        attack->PlayerStateMachine();
        benchmark::DoNotOptimize(attack->playerCurrentState);
        attack->ActionEnd();
    }
}
BENCHMARK_CAPTURE(BM_Attack_Choice_20Colliders, ground, Ground::Test)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Attack_Choice_20Colliders, Game, Ground::Game)->Unit(benchmark::kMicrosecond);

// One accepted hit that clears a phase: the punch, the floating text, the credit and one
// flying model, from a warm pool (the models and texts go back every 20 hits, untimed).
void BM_Resource_Damage(benchmark::State& state, Ground ground) {
    Setup s(ground);
    if (!s.ok) {
        state.SkipWithError("no scene");
        return;
    }
    const Equipment* axe = CharacterResources::GetEquipment(3);
    WorldEnviromentObject* tree = s.Tree(Vector3(-15.f, 0, 5.f), 21, 1, true);
    int hits = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree->Damage(1, axe));
        if (++hits == 20) {
            state.PauseTiming();
            s.world.StepSeconds(1.7f, 1.f / 60.f);  // models home, texts gone, the tree regrown
            hits = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK_CAPTURE(BM_Resource_Damage, ground, Ground::Test)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Resource_Damage, Game, Ground::Game)->Unit(benchmark::kMicrosecond);

// A creature's drop of five rows of six: 30 models from a warm pool.
void BM_Drop_5Rows_30Models(benchmark::State& state, Ground ground) {
    Setup s(ground);
    if (!s.ok) {
        state.SkipWithError("no scene");
        return;
    }
    ItemDropTableScriptable table;
    for (int id : {1, 2, 10, 1, 2}) {
        ItemDropTable row;
        row.Item = Ref<Item>(CharacterResources::GetItem(id));
        row.dropPercent = 100.f;
        row.minDropAmount = row.maxDropAmount = 6;
        table.dropTable.push_back(row);
    }
    const Vector3 at(-15.f, 1.f, 5.f);
    for (auto _ : state) {
        ItemManager::Instance()->GenerateNewItemDrop(&table, at);
        state.PauseTiming();
        s.world.StepSeconds(1.7f, 1.f / 60.f);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Drop_5Rows_30Models, ground, Ground::Test)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Drop_5Rows_30Models, Game, Ground::Game)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
