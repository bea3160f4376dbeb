// A treasure chest opening on the shipped "Game": the lid, the haptic and 90 display models
// (three lines of 40, each capped at 30) thrown from a warm pool.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/characters/CharacterTypes.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/SaveManager.h"
#include "game/startup/GameSetup.h"
#include "ShippedGameSetup.h"
#include "game/world/WorldRewardObject.h"
#include "services/store/MemoryLocalStore.h"

using namespace engine;

namespace {

struct Setup : ShippedGameSetup {
    // Far from the hero, so only Open() opens it.
    WorldRewardObject* Chest(int n) {
        SceneObject* o = world.CreateObjectUnwoken("Bench Chest", nullptr);
        o->GetTransform()->SetPosition(Vector3(-15.f, 0, 5.f));
        auto* chest = o->AddComponent<WorldRewardObject>();
        chest->guid = "bench-chest-" + std::to_string(n);
        chest->body = Ref<Template>(Resources::Load<Template>("World/Chest"));
        for (int id : {1, 2, 10}) chest->rewardItems.push_back(ItemStack{Ref<Item>(CharacterResources::GetItem(id)), 40});
        world.Wake(o);
        return chest;
    }
};

void BM_Chest_Open_90Dummies(benchmark::State& state) {
    Setup s;
    int n = 0;
    WorldRewardObject* chest = s.Chest(n++);
    for (auto _ : state) {
        chest->Open();
        state.PauseTiming();
        // The models home and back in the pool, the grant paid, the chest gone; a new one.
        s.world.StepSeconds(2.7f, 1.f / 60.f);
        s.world.Destroy(chest->GetSceneObject());
        chest = s.Chest(n++);
        state.ResumeTiming();
    }
}
// Each opening waits 2.7 s of game frames untimed for its models to come home, so the run is
// held to a fixed count.
BENCHMARK(BM_Chest_Open_90Dummies)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
