// The world stations: a frame's proximity polls of 200 stations, the offline catch-up over
// 50 recipes, and one inventory change refreshing 20 open station panels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/CraftScriptable.h"
#include "game/characters/Player.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/ui/screens/UIFloatingCraft.h"
#include "game/ui/screens/UIFloatingEquipment.h"
#include "game/world/WorldFloatingUI.h"
#include "services/store/MemoryLocalStore.h"
#include "RunnerRegistrations.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Stands up what each station benchmark needs: a world, an in-memory save store, the type
// registrations, a content root and the scene's object pool. The destructor body runs before the
// members are destroyed, so content is unloaded and the store is detached while the world still
// exists.
struct Setup {
    World world;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    explicit Setup(const std::string& root = std::string(ISLANDS_SOURCE_DIR) + "/content") {
        Log::SetPrintLevel(LogLevel::Error);
        services::UseLocalStore(store);
        bench_setup::InstallRunnerRegistrations();  // every type the shipped templates hold
        Resources::SetRoot(root);
        SaveRecordHooks::RegisterAll();
        world.CreateObject("Scene Managers")->AddComponent<ObjectPool>();
    }
    ~Setup() {
        Resources::UnloadAll();
        services::UseLocalStore(nullptr);
    }
};

void BM_Stations_200Polling(benchmark::State& state) {
    // The position is saved before the hero is instantiated, because the hero takes its start from
    // the save.
    Setup s;
    // The shipped hero, as the stations meet it in the game, starting where it was saved.
    SaveManager::Instance()->GetController<PlayerSaveData>()->SavePlayerPositon(0.f, 0.f, 0.f);
    auto* heroTemplate = Resources::Load<Template>("Player");
    // A missing template leaves hero null, so a load failure and a prefab without a Player end in
    // the same skipped result.
    SceneObject* hero = heroTemplate ? Instantiate(heroTemplate, Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f)) : nullptr;
    if (!hero || !hero->GetComponentInChildren<::Player>(true)) {
        state.SkipWithError("no hero");
        return;
    }
    std::vector<WorldFloatingUI*> stations;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = s.world.CreateObject("Offer " + std::to_string(i));
        // The object stays inactive until its station's fields are filled in, so activation finds
        // the type, item and guid already set.
        o->SetActive(false);
        // Lays the stations out in 20 columns and 10 rows, 4 units apart. Station 47 has column 7
        // and row 2, so it stands at (28, 0, 8); the last one stands at (76, 0, 36).
        o->GetTransform()->SetPosition(Vector3((i % 20) * 4.f, 0.f, (i / 20) * 4.f));
        o->AddComponent<MeshFilter>();
        o->AddComponent<MeshRenderer>();
        auto* w = o->AddComponent<WorldFloatingUI>();
        w->objectType = WorldFloatingUI::ObjectType::RESOURCE;
        w->resourceItem = ItemStack{Ref<Item>(CharacterResources::GetItem(1)), 10};
        w->resourceGuid = "bench-" + std::to_string(i);
        w->resourceSelfHide = false;
        o->SetActive(true);
        stations.push_back(w);
    }
    // These frames run before the timed loop, which keeps the stations' first-frame work out of
    // the figure.
    s.world.StepFrames(2);
    // One iteration covers 200 calls, so the reported time is for the whole set. The world isn't
    // stepped in between.
    for (auto _ : state)
        for (WorldFloatingUI* w : stations) w->TriggerTask();  // every loop fires in this frame
    // Guards the result: with the hero out of range of all stations the loop would have timed only
    // the cheap path.
    int near = 0;
    for (WorldFloatingUI* w : stations) near += w->IsWithinRange();
    if (near == 0) state.SkipWithError("no station saw the hero");
}
BENCHMARK(BM_Stations_200Polling)->Unit(benchmark::kMicrosecond);

// A content root of the shipped content with 50 made-up products and their recipes.
std::string FiftyRecipesRoot() {
    // The process id keeps two runs at the same time out of each other's folder, and the removal
    // clears what an earlier process with the same id left.
    const fs::path root = fs::temp_directory_path() / ("islands-bench-stations-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Item");
    fs::create_directories(root / "Craft");
    // Item and Craft are made as real folders because files are written into them; through a
    // linked folder those files would land in the source tree. Craft gets no links, so it holds
    // just the 50 made-up recipes.
    for (const auto& e : fs::directory_iterator(fs::path(ISLANDS_SOURCE_DIR) / "content"))
        if (e.path().filename() != "Item" && e.path().filename() != "Craft")
            fs::create_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(ISLANDS_SOURCE_DIR) / "content" / "Item"))
        fs::create_symlink(e.path(), root / "Item" / e.path().filename());
    // For i = 7 this writes item 5007 as Item/P7.json and a recipe as Craft/R7.json that turns 1
    // wood into 2 of P7. Each stream is a temporary, so its file is closed at the end of the
    // statement.
    for (int i = 0; i < 50; ++i) {
        std::ofstream(root / "Item" / ("P" + std::to_string(i) + ".json"))
            << R"({"type": "Item", "ID": )" << 5000 + i << R"(, "ItemType": "MATERIAL"})";
        std::ofstream(root / "Craft" / ("R" + std::to_string(i) + ".json"))
            << R"({"type": "CraftScriptable", "Recipe": [{"Item": {"asset": "Item/Wood"}, "Count": 1}], )"
            << R"("Result": {"Item": {"asset": "Item/P)" << i << R"("}, "Count": 2}, "time": 2})";
    }
    return root.string();
}

void BM_Craft_CatchUp_50Recipes(benchmark::State& state) {
    // The root outlives the inner block: Setup unloads its content there before the folder is
    // deleted at the end.
    const std::string root = FiftyRecipesRoot();
    {
        Setup s(root);
        SaveWorldData::Controller* w = SaveManager::Instance()->WorldController();
        // A set clock makes the elapsed time the same on every run. It is process-wide, so the
        // system clock is put back after the loop.
        LocalClock::Set(DateTime(2026, 3, 1));
        for (int i = 0; i < 50; ++i) CharacterResources::GetCraft(5000 + i);  // the folder, loaded once
        for (auto _ : state) {
            state.PauseTiming();
            // Queueing and the clock's advance are untimed; only the 50 checks that credit the
            // elapsed time count.
            for (int i = 0; i < 50; ++i) w->AddCraftWatingQueue(5000 + i, 100);
            LocalClock::Advance(7.3);
            state.ResumeTiming();
            int credited = 0;
            for (int i = 0; i < 50; ++i) credited += w->CheckCraftWatingOrder(5000 + i);
            benchmark::DoNotOptimize(credited);
        }
        LocalClock::UseSystemClock();
    }
    fs::remove_all(root);
}
BENCHMARK(BM_Craft_CatchUp_50Recipes)->Unit(benchmark::kMicrosecond);

void BM_Panels_InventoryChange_20Open(benchmark::State& state) {
    Setup s;
    SaveInventoryData::Controller* inventory = SaveManager::Instance()->InventoryController();
    // Stock is added before any panel exists, so these two changes cost no refresh.
    inventory->GetItem(1, 500);
    inventory->GetItem(2, 300);
    auto* craftTemplate = Resources::Load<Template>("UI/Floating Craft");
    auto* equipmentTemplate = Resources::Load<Template>("UI/Floating Equipment");
    auto* recipe = Resources::Load<CraftScriptable>("Craft/Plank");
    // Ten rounds of one craft and one equipment panel give the 20 open panels. Each is initialised
    // before it is shown.
    for (int i = 0; i < 10; ++i) {
        auto* c = Instantiate(craftTemplate)->GetComponent<UIFloatingCraft>();
        c->Init(recipe);
        c->Show();
        auto* e = Instantiate(equipmentTemplate)->GetComponent<UIFloatingEquipment>();
        e->Init(EquipmentType::SWORD);
        e->Show();
    }
    // Lets the panels' opening frames pass before timing. The loop itself steps no frames, so it
    // measures just the work done inside the inventory call.
    s.world.StepFrames(30);
    for (auto _ : state) inventory->GetItem(1, 1);  // the bus refreshes every open panel
}
BENCHMARK(BM_Panels_InventoryChange_20Open)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
