// The inventory screens' and the recent strip's rebuilds over the shipped templates, with
// the records in memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/SaveManager.h"
#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/InventoryUI.h"
#include "game/ui/screens/UIRecent.h"
#include "services/localization/TestLocalization.h"
#include "services/store/MemoryLocalStore.h"
#include "RunnerRegistrations.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The shared ground of the screen benchmarks: services, content root, records and pool. The
// destructor's body runs before the members are destroyed, so the world is still alive while
// tweens, content and services are taken down.
struct Setup {
    World world;
    // Set only when MakeRoot builds a temporary tree. With the shipped content it stays empty, so
    // the destructor has no folder to delete and the shipped one is never its target.
    fs::path root;
    explicit Setup(int entries, int skins = 0) {
        Log::SetPrintLevel(LogLevel::Error);
        bench_setup::InstallRunnerRegistrations();  // every type the shipped templates hold
        services::UseLocalStore(std::make_shared<services::MemoryLocalStore>());
        services::UseLocalization(std::make_shared<services::TestLocalization>());
        Resources::SetRoot(MakeRoot(skins));
        // The hooks are static and a benchmark function can run several times in one process, so
        // they are cleared before they are added, or a later Setup would add them on top of the
        // earlier ones.
        SaveManager::ClearRecordHooks();
        SaveRecordHooks::AddAll();
        SaveManager::RunRecordHooks();
        auto& list = SaveManager::Instance()->GetSaveData<SaveInventoryData>()->_inventory;
        // The second argument is 10 for every third entry and otherwise 1 or 2: i = 0 to 5 give
        // 10, 2, 1, 10, 1, 2.
        for (int i = 0; i < entries; ++i) list.BaseAdd(ItemData(i, i % 3 == 0 ? 10 : 1 + i % 2, 100 + i));
        world.CreateObject("Object Pool")->AddComponent<ObjectPool>();
        world.Step(1.f / 60.f);
    }
    ~Setup() {
        Tweens::KillAll();
        Resources::UnloadAll();
        SaveManager::ClearRecordHooks();
        services::UseLocalStore(nullptr);
        services::UseLocalization(nullptr);
        // remove_all deletes symbolic links without following them, so the shipped content they
        // point to stays.
        fs::remove_all(root);
    }
    // The shipped content, with `skins` skins in place of the shipped ones when asked.
    std::string MakeRoot(int skins) {
        const fs::path content = fs::path(ISLANDS_SOURCE_DIR) / "content";
        if (skins == 0) return content.string();
        root = fs::temp_directory_path() / ("islands-bench-screens-" + std::to_string(::getpid()));
        // The name holds only the process id, so each Setup of a run uses the same path;
        // create_symlink would throw on a link that is still there.
        fs::remove_all(root);
        fs::create_directories(root / "PlayerSkin");
        // Everything but PlayerSkin is linked, not copied. PlayerSkin is a real folder, so the
        // generated skins are written into the temporary tree and not into the shipped content.
        for (const auto& e : fs::directory_iterator(content))
            if (e.path().filename() != "PlayerSkin") fs::create_symlink(e.path(), root / e.path().filename());
        // Numbering from 100 keeps the names equally long: 30 skins are Skin100 to Skin129.
        for (int i = 0; i < skins; ++i)
            std::ofstream(root / "PlayerSkin" / ("Skin" + std::to_string(100 + i) + ".json"))
                << R"({"type": "PlayerSkinScriptableObejct", "guid": ")" << text::NewGuid()
                << R"(", "mesh": {"asset": "Mesh/Hero Default"}, "skinNameKey": "skin_default"})";
        return root.string();
    }
    // Gives null when the template isn't found, when it can't be instantiated or when no T is
    // found on the new object, so callers need a single check.
    template <class T>
    T* Make(const char* path) {
        auto* t = Resources::Load<Template>(path);
        SceneObject* o = t ? Instantiate(t) : nullptr;
        return o ? o->GetComponentInChildren<T>(true) : nullptr;
    }
};

void InventoryUpdate(benchmark::State& state) {
    // range(0) is the number given to Arg at the registration, here used as the count of inventory
    // entries.
    Setup s(static_cast<int>(state.range(0)));
    auto* inv = s.Make<InventoryUI>("UI/Inventory");
    if (!inv) {
        state.SkipWithError("no UI/Inventory");
        return;
    }
    for (auto _ : state) inv->UpdateInventoryDisplay(ItemCategoryType::FOOD, true, false);
}

// The food-tab screen's grid rebuilt for the food tab.
void BM_Inventory_Update_25(benchmark::State& state) { InventoryUpdate(state); }
BENCHMARK(BM_Inventory_Update_25)->Arg(25)->Unit(benchmark::kMicrosecond);
void BM_Inventory_Update_100(benchmark::State& state) { InventoryUpdate(state); }
BENCHMARK(BM_Inventory_Update_100)->Arg(100)->Unit(benchmark::kMicrosecond);

// The strip's three slots rebuilt from the recent list.
void BM_Recent_Rebuild(benchmark::State& state) {
    Setup s(25);
    SaveInventoryData::Controller* inv = SaveManager::Instance()->InventoryController();
    // The items are given before the strip is made, so its rebuilds have three different ids to
    // show.
    for (int id : {1, 2, 10}) inv->GetItem(id, 5);
    auto* strip = s.Make<UIRecent>("UI/Recent");
    if (!strip) {
        state.SkipWithError("no UI/Recent");
        return;
    }
    for (auto _ : state) {
        strip->Rebuild();
        // No frame is stepped in this loop, so tweens started by a rebuild would pile up from pass
        // to pass if they weren't killed here.
        state.PauseTiming();
        Tweens::KillAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Recent_Rebuild)->Unit(benchmark::kMicrosecond);

// The combined screen made and enabled (grid, stats, 30 skin slots); cleared away, its slots
// back in the pool, outside the timing.
void BM_CombinedInventory_Open_30Skins(benchmark::State& state) {
    Setup s(25, 30);
    // Loaded once ahead of the loop, so the timed part instantiates a template already in memory.
    auto* t = Resources::Load<Template>("UI/CombinedInventory");
    if (!t) {
        state.SkipWithError("no UI/CombinedInventory");
        return;
    }
    for (auto _ : state) {
        SceneObject* o = Instantiate(t);
        benchmark::DoNotOptimize(o);
        state.PauseTiming();
        // This has to come before DestroyImmediate: slots still under the screen would be
        // destroyed with it instead of going back to the pool for the next pass.
        if (auto* c = o->GetComponentInChildren<CombinedInventoryUI>(true)) {
            c->CleanInventoryDisplay(true, true);
            c->SetEnabled(false);
        }
        s.world.DestroyImmediate(o);
        Tweens::KillAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CombinedInventory_Open_30Skins)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
