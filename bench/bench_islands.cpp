// The island chain's scene start and the build site's deposit tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/SaveManager.h"
#include "game/world/IslandAppearTag.h"
#include "game/world/IslandInitialize.h"
#include "game/world/ObstacleFence.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldIsland.h"
#include "services/store/MemoryLocalStore.h"
#include "RunnerRegistrations.h"

using namespace engine;

namespace {

// Both benchmarks build this first: a fresh world, an in-memory store, the type registrations and
// the shipped content. The world is a member, so it outlives the destructor's body: content is
// unloaded and the store detached while the world still exists, and the world goes last.
struct Setup {
    World world;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    // The store is installed before the record hooks are registered, so the records work against
    // this run's empty memory store and a run starts without saved progress.
    Setup() {
        Log::SetPrintLevel(LogLevel::Error);
        services::UseLocalStore(store);
        bench_setup::InstallRunnerRegistrations();  // every type the shipped templates hold, the links
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        SaveRecordHooks::RegisterAll();
    }
    ~Setup() {
        Resources::UnloadAll();
        services::UseLocalStore(nullptr);
    }
};

// 30 islands in a chain, each with 100 scenery pieces and two fences of four sides; the
// set-up object is made (and runs) last.
std::vector<SceneObject*> BuildChain(World& world, Item* wood) {
    std::vector<SceneObject*> islands;
    // Objects are made unwoken, so no component's start-up runs while the chain is built, outside
    // the timing. Islands stand 40 apart, the last at x = 1160.
    for (int i = 0; i < 30; ++i) {
        SceneObject* island = world.CreateObjectUnwoken("Island " + std::to_string(i), nullptr);
        island->GetTransform()->SetPosition(Vector3(i * 40.f, 0, 0));
        for (int t = 0; t < 100; ++t) {
            SceneObject* piece = world.CreateObjectUnwoken("Piece", island->GetTransform());
            // Integer division lays the pieces on a 10 x 10 grid: piece 37 lands at (7, 0, 3).
            piece->GetTransform()->SetLocalPosition(Vector3(t % 10, 0, t / 10));
            piece->AddComponent<IslandAppearTag>();
        }
        for (int f = 0; f < 2; ++f) {
            SceneObject* fence = world.CreateObjectUnwoken("Fence", island->GetTransform());
            auto* of = fence->AddComponent<ObstacleFence>();
            SceneObject* path = world.CreateObjectUnwoken("Root", fence->GetTransform());
            // Five points make four sides, at z = -16, -8, 0, 8 and 16. The first fence runs along
            // x = -15, the second along x = 15.
            for (int p = 0; p < 5; ++p)
                world.CreateObjectUnwoken("P", path->GetTransform())
                    ->GetTransform()
                    ->SetLocalPosition(Vector3(f ? 15.f : -15.f, 0, -16.f + p * 8.f));
            of->pathRoot = Ref<Transform>(path->GetTransform());
        }
        islands.push_back(island);
    }
    // A second pass, because island i points at island i + 1, which must already exist. It makes
    // 29 sites, site-0 to site-28; the last island is only a target and gets no site and no
    // WorldIsland.
    for (int i = 0; i + 1 < 30; ++i) {
        SceneObject* siteObj = world.CreateObjectUnwoken("Site", islands[i]->GetTransform());
        auto* site = siteObj->AddComponent<WorldCollector>();
        site->collectGuid = "site-" + std::to_string(i);
        SceneObject* row = world.CreateObjectUnwoken("Row 0", siteObj->GetTransform());
        WorldCollector::ProgressUI ui;
        ui.Object = Ref<SceneObject>(row);
        ui.Text = Ref<Text>(row->AddComponent<Text>());
        site->progressUI.push_back(ui);
        auto* w = islands[i]->AddComponent<WorldIsland>();
        WorldIsland::IslandData d;
        d.Collector = Ref<WorldCollector>(site);
        d.BuildRecipe = {ItemStack{Ref<Item>(wood), 50}};
        d.NextIsland = Ref<SceneObject>(islands[i + 1]);
        w->islandDatas.push_back(d);
    }
    return islands;
}

// Only the wake of the set-up object is timed. Building the chain and tearing it down fall in the
// paused stretches, and wood is loaded once before the loop.
void BM_Island_Initialize_30Islands(benchmark::State& state) {
    Setup s;
    Item* wood = Resources::Load<Item>("Item/Wood");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SceneObject*> islands = BuildChain(s.world, wood);
        SceneObject* init = s.world.CreateObjectUnwoken("Island Initialize", nullptr);
        init->AddComponent<IslandInitialize>();
        // Made after the islands, the object is moved ahead of them among its siblings.
        init->GetTransform()->SetAsFirstSibling();
        state.ResumeTiming();
        s.world.Wake(init);  // the whole set-up runs here
        state.PauseTiming();
        // The world is shared by every pass, so the chain must go before the next one is built;
        // otherwise islands would pile up and the site guids, which start again at site-0, would
        // repeat.
        for (SceneObject* island : islands) s.world.DestroyImmediate(island);
        s.world.DestroyImmediate(init);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Island_Initialize_30Islands)->Unit(benchmark::kMillisecond);

void BM_Collector_DepositTick(benchmark::State& state) {
    Setup s;
    s.world.CreateObject("Scene Managers")->AddComponent<ObjectPool>();
    Item* wood = Resources::Load<Item>("Item/Wood");
    // The stock exceeds the recipe below by 999,999 wood, so the site would be full before the
    // inventory ran dry.
    SaveManager::Instance()->GetSaveData<SaveInventoryData>()->_inventory.BaseAdd(ItemData(0, wood->ID, 9999999));
    SceneObject* siteObj = s.world.CreateObject("Site");
    auto* site = siteObj->AddComponent<WorldCollector>();
    site->collectGuid = "bench-site";
    site->body = Ref<Template>(Resources::Load<Template>("World/Collector"));
    site->Init({ItemStack{Ref<Item>(wood), 9000000}});
    // Warm the pool: the first flights make the models the later ticks reuse.
    for (int i = 0; i < 4; ++i) {
        // Each round is one tick and 0.6 s of world time, 30 steps of 0.02 s, the same rhythm as
        // the timed loop.
        site->CollectTick();
        s.world.StepSeconds(0.6f, 0.02f);
    }
    for (auto _ : state) {
        site->CollectTick();
        state.PauseTiming();
        s.world.StepSeconds(0.6f, 0.02f);  // the models land and go back to the pool
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Collector_DepositTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
