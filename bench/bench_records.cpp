// The records' hot paths: an item gained into a full inventory, a scene start asking the world
// record about every breakable object, and registering the seven records at launch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "services/store/MemoryLocalStore.h"

using namespace engine;

namespace {

// A world and an empty memory store for one benchmark. Record registration is left to each
// benchmark, because one of them must fill the store first and then time that very call.
struct Setup {
    World world;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    Setup() {
        Log::SetPrintLevel(LogLevel::Error);
        services::UseLocalStore(store);
    }
    ~Setup() { services::UseLocalStore(nullptr); }
};

// The number part keeps 12 digits for the indexes used here, so the guids have equal length and
// differ only in their last digits: Guid(5) ends in 100000000005. Comparing two of them has to
// look almost to the end.
std::string Guid(int i) { return "5202bd8a-f307-4c7a-9e58-" + std::to_string(100000000000 + i); }

void BM_Inventory_GetItem_25Slots(benchmark::State& state) {
    Setup s;
    SaveRecordHooks::RegisterAll();
    auto& inventory = SaveManager::Instance()->GetSaveData<SaveInventoryData>()->_inventory;
    // Slot i holds one item of id 100 + i, so with 25 slots the ids run from 100 to 124. The id
    // asked for below must follow if the inventory size changes.
    for (int i = 0; i < SaveInventoryData::defaultInventorySize; ++i) inventory.BaseAdd(ItemData(i, 100 + i, 1));
    auto* controller = SaveManager::Instance()->InventoryController();
    for (auto _ : state) benchmark::DoNotOptimize(controller->GetItem(124, 1));  // the last slot's id
}
BENCHMARK(BM_Inventory_GetItem_25Slots);

void BM_World_ContainBreakObject_2000(benchmark::State& state) {
    Setup s;
    SaveRecordHooks::RegisterAll();
    auto& list = SaveManager::Instance()->GetSaveData<SaveWorldData>()->_breakObjectList.list;
    for (int i = 0; i < 2000; ++i) list.BaseAdd(DString(Guid(i)));  // as the cloud load fills it
    auto* controller = SaveManager::Instance()->WorldController();
    std::vector<std::string> asked;
    // Only even indexes are asked, 0 to 3998, while the record holds 0 to 1999. Index 1998 is
    // found and 2000 is not, which gives 1,000 hits and 1,000 misses.
    for (int i = 0; i < 2000; ++i) asked.push_back(Guid(i * 2));  // half of them broken
    for (auto _ : state) {
        int found = 0;
        for (const std::string& g : asked) found += controller->ContainBreakObject(g);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_World_ContainBreakObject_2000)->Unit(benchmark::kMicrosecond);

void BM_Save_RegisterAllRecords(benchmark::State& state) {
    Setup s;
    // The store is filled before the loop so that registration finds saved text under each of the
    // seven keys.
    s.store->SaveObject("PLAYER", std::string_view("{}"));
    s.store->SaveObject("DATABASE", std::string_view(
        R"({"_loginType":1,"_userID":"guest-5202bd8a","_lastDate":"2026-03-01T09:05:00.0000000"})"));
    s.store->SaveObject("OPTION", std::string_view(
        R"({"_haptics":true,"_sounds":false,"_review":true,"_first":false,"_survey":false})"));
    s.store->SaveObject("INVENTORY", std::string_view("{}"));
    s.store->SaveObject("QUEST", std::string_view(
        R"({"_headQuestToggle":true,"_currentIsland":1,"_gatherDic":{"12":300,"13":120,"40":8},"_killDic":{"3":14}})"));
    s.store->SaveObject("WORLD_COLLECT", std::string_view(
        R"({"_collectDatas":[{"Guid":"site-1","Stacks":[{"Index":0,"ID":12,"Count":9}],"Complete":false},)"
        R"({"Guid":"site-2","Stacks":[],"Complete":true}]})"));
    s.store->SaveObject("WORLD_ENVIROMENT", std::string_view(R"({"_craftWatingLastOrder":"2026-03-01T09:01:00.0000000"})"));
    for (auto _ : state) {
        state.PauseTiming();
        // The manager is destroyed untimed, so each pass registers into a new one instead of one
        // already holding the records. The store lives outside the world and stays installed.
        s.world.DestroyImmediate(SaveManager::Instance());
        state.ResumeTiming();
        SaveRecordHooks::RegisterAll();
    }
}
BENCHMARK(BM_Save_RegisterAllRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
