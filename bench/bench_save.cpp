// The save core's hot paths: the physics-step flush, the cloud load after sign-in and the
// float texts of saved vectors.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveExtension.h"
#include "game/save/SaveManager.h"
#include "services/cloud/CloudDouble.h"
#include "services/store/MemoryLocalStore.h"

using namespace engine;
using FBType = FBDatabase::FBType;

namespace {

// An inventory slot's shape: {"Index":0,"ID":12,"Count":30}.
struct Slot {
    int Index = 0, ID = 0, Count = 0;
    void Init(const DataSnapshot& data) {
        // The const operator[] of nlohmann::json has undefined behaviour on a missing key, so both
        // keys are checked before they are read. Index is not taken from the node and keeps the
        // value it had.
        const auto& v = data.Value();
        if (!v.is_object() || !v.contains("ID") || !v.contains("Count")) throw InitError("Slot: bad node");
        ID = v["ID"].get<int>();
        Count = v["Count"].get<int>();
    }
    void WriteJson(std::string& out) const {
        savejson::Object(out).Int("Index", Index).Int("ID", ID).Int("Count", Count).End();
    }
    // Index takes no part: {0, 12, 30} and {3, 12, 30} compare equal.
    bool Equals(const Slot& o) const { return ID == o.ID && Count == o.Count; }
};

// Shaped like the world record: GUID lists, a map and an id list, nothing sent whole.
class BenchWorld : public SaveRecord<BenchWorld> {
public:
    FBList<DString> breaks, islands, bridges;
    FBDictionary<DBool> summon;
    FBList<DInt> upgrades;
    FBList<Slot> items;
    std::string GetKey() const override { return "BENCH_WORLD"; }
    std::unique_ptr<ISaveDataClassController> GetController() override {
        return std::make_unique<ISaveDataClassController>();
    }
    // The one list of the record's fields, walked by whatever visitor is passed in. Each line ties
    // a path to a member and its container kind; the load benchmark builds its node along the same
    // paths, so a path changed here must change there too.
    template <class V>
    void SaveFields(V& v) {
        v.Cloud("World/BreakObject", FBType::LIST, breaks);
        v.Cloud("World/IslandParts", FBType::LIST, islands);
        v.Cloud("World/Bridge", FBType::LIST, bridges);
        v.Cloud("World/Summon", FBType::DICTIONARY, summon);
        v.Cloud("World/Upgrade", FBType::LIST, upgrades);
        v.Cloud("Inventory/Items", FBType::LIST, items);
    }
};

struct Setup {
    World world;
    services::CloudDouble cloud;
    // Made from cloud, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    services::CloudApp app = cloud.Client(0);
    std::string uid;
    BenchWorld* record = nullptr;

    Setup() {
        Log::SetPrintLevel(LogLevel::Error);
        services::UseLocalStore(std::make_shared<services::MemoryLocalStore>());
        uid = cloud.AddUser().userId;
        cloud.SignInAs(0, uid);
        // The lambda keeps this, so a Setup must stay where it was built, and the destructor has
        // to take the source away again before uid is gone.
        DatabaseManager::SetUserIdSource([this] { return uid; });
        DatabaseManager::Instance()->SetCloudDatabase(app.Database());
        record = SaveManager::RegisterDataClass<BenchWorld>();
        SaveManager::Instance()->OnUserDataReady();
    }
    ~Setup() {
        DatabaseManager::SetUserIdSource({});
        services::UseLocalStore(nullptr);
    }
    // Lets the writes complete and forgets the recorded calls, off the clock.
    void Drain(benchmark::State& state) {
        // Pausing has a cost of its own, which is why the benchmarks call this once in many passes
        // and not after each flush.
        state.PauseTiming();
        world.Step(0.f);
        world.Step(0.f);
        cloud.ClearCalls();
        state.ResumeTiming();
    }
};

void BM_Save_Flush_OneListEntry(benchmark::State& state) {
    Setup s;
    SaveManager* manager = SaveManager::Instance();
    // 1000 + i is four digits for each i, so every text has the 36 characters of a GUID; the first
    // ends in eb1aef001000.
    for (int i = 0; i < 40; ++i) s.record->breaks.BaseAdd(DString("5202bd8a-f307-4c7a-9e58-eb1aef00" + std::to_string(1000 + i)));
    int n = 0;
    for (auto _ : state) {
        s.record->breaks.Set(7, DString("9c1e3a55-0b7e-4d61-a8f2-2f6b9d3c1e77"));
        SaveExtension::SaveOnlyDatabase(*s.record);
        manager->FixedUpdate();
        // Passes 256, 512 and so on drain, which keeps the recorded calls from growing for the
        // whole run.
        if (++n % 256 == 0) s.Drain(state);
    }
}
BENCHMARK(BM_Save_Flush_OneListEntry);

void BM_Save_Flush_25ItemEntries(benchmark::State& state) {
    Setup s;
    SaveManager* manager = SaveManager::Instance();
    // The third value runs from 9999990 to 10000014, so the entries from i = 10 on write eight
    // digits where the earlier ones write seven.
    for (int i = 0; i < 25; ++i) s.record->items.BaseAdd(Slot{i, 12 + i, 9999990 + i});
    int n = 0;
    for (auto _ : state) {
        s.record->items.WriteAllData();
        SaveExtension::SaveOnlyDatabase(*s.record);
        manager->FixedUpdate();
        // Drained four times as often as the single-entry benchmark, since each pass here writes
        // 25 entries.
        if (++n % 64 == 0) s.Drain(state);
    }
}
BENCHMARK(BM_Save_Flush_25ItemEntries)->Unit(benchmark::kMicrosecond);

// The 500 children are 300 + 40 + 60 GUID texts, 50 summon flags, 25 upgrades and 25 items. The
// snapshot is built once, so the timing covers reading it into the record and not making it.
void BM_Save_LoadFromDatabase_500Children(benchmark::State& state) {
    Setup s;
    SaveManager* manager = SaveManager::Instance();
    nlohmann::json node = nlohmann::json::object();
    // Builds a list node as an object keyed by position: guids(2) gives the keys "0" and "1", each
    // holding a "Value" text of GUID length.
    auto guids = [](int n) {
        nlohmann::json o = nlohmann::json::object();
        for (int i = 0; i < n; ++i) o[std::to_string(i)] = {{"Value", "5202bd8a-f307-4c7a-9e58-eb1aef" + std::to_string(100000 + i)}};
        return o;
    };
    node["World"]["BreakObject"] = guids(300);
    node["World"]["IslandParts"] = guids(40);
    node["World"]["Bridge"] = guids(60);
    for (int i = 0; i < 50; ++i) node["World"]["Summon"]["altar-" + std::to_string(i)] = {{"Value", i % 2 == 0}};
    for (int i = 0; i < 25; ++i) node["World"]["Upgrade"][std::to_string(i)] = {{"Value", 200 + i}};
    for (int i = 0; i < 25; ++i) node["Inventory"]["Items"][std::to_string(i)] = {{"Index", i}, {"ID", i}, {"Count", 30}};
    const DataSnapshot snapshot("user", node);
    for (auto _ : state) {
        manager->LoadFromDatabase(snapshot);
        state.PauseTiming();
        // The lists are emptied off the clock, so each load fills them from nothing instead of
        // meeting the entries of the pass before.
        for (auto* l : {&s.record->breaks, &s.record->islands, &s.record->bridges}) l->BaseClear();
        s.record->upgrades.BaseClear();
        s.record->items.BaseClear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save_LoadFromDatabase_500Children)->Unit(benchmark::kMicrosecond);

void BM_Save_FloatJson(benchmark::State& state) {
    const DVector3 v(20.5f, 0.3f, -20.8f);
    std::string out;
    // Room is made once and clear() leaves it in place, so the loop times the formatting and not
    // the growth of the string.
    out.reserve(64);
    for (auto _ : state) {
        out.clear();
        v.WriteJson(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Save_FloatJson);

}  // namespace

BENCHMARK_MAIN();
