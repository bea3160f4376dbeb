// The whole shipped "Game" from a full save (every island, bridge and teleport built, so every
// beacon has spawned): one frame with the hero walking, the load to its first frame, and a
// returning player's start-up from the first scene to "Game" through the runner's frame loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "RunnerLaunch.h"
#include "ShippedGameSetup.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/characters/Companion.h"
#include "game/characters/NPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/world/WorldEnviromentObject.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// The shipped game on an in-memory store, reloaded with everything built.
struct FullScene : ShippedGameSetup {
    bench_launch::BuildSites sites = bench_launch::BuildSites::Of(world);
    int islandsOpened = 0;
    FullScene() {
        islandsOpened = sites.RecordBuilt();
        SceneManager::Get().LoadScene("Game");
        world.StepSeconds(3.f, kFrame);  // the islands risen, their beacons spawned
    }
    Vector3 Hero() {
        Player* hero = PlayerManager::Instance()->player();
        return hero ? hero->GetTransform()->GetPosition() : Vector3(0.f);
    }
    // What the scene holds, as counters.
    void Count(benchmark::State& state) {
        int npcs = 0, companions = 0;
        for (NPC* npc : world.FindObjectsOfType<NPC>()) {
            ++npcs;
            if (dynamic_cast<Companion*>(npc)) ++companions;
        }
        size_t active = 0;
        world.ForEachObject([&](SceneObject* o) { active += o->ActiveInHierarchy() ? 1 : 0; }, true);
        state.counters["npcs"] = npcs;
        state.counters["companions"] = companions;
        state.counters["resources"] = static_cast<double>(world.FindObjectsOfType<WorldEnviromentObject>().size());
        state.counters["objects"] = static_cast<double>(world.ObjectCount());
        state.counters["objects_active"] = static_cast<double>(active);
        state.counters["islands_opened"] = islandsOpened;
    }
};

// The shipped game's registrations on a new world over an empty in-memory store, with no
// scene loaded.
struct FreshWorld {
    World world;
    FreshWorld() {
        services::UseLocalStore(std::make_shared<services::MemoryLocalStore>());
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        bench_launch::FreshProcess();
        ProjectSettings::Get().ApplyTo(world);
        SaveRecordHooks::RegisterAll();
    }
    ~FreshWorld() {
        Lumbrook::AdsManager::ResetState();
        Resources::UnloadAll();
        services::UseLocalStore(nullptr);
    }
    double IslandsOpened() {
        SaveWorldData* record = SaveManager::Instance()->GetSaveData<SaveWorldData>();
        return record ? record->_islandParts.list.Count() : -1;
    }
};

// The joystick held and turned slowly, so the hero walks a wide circle round the start for
// as long as the run lasts.
struct Walk {
    InputFeed feed;
    Vector2 centre{540.f, 600.f};
    float angle = 0.f;
    explicit Walk(World& w) : feed(w) { feed.TouchBegin(centre); }
    void Turn() {
        angle += 0.01f;
        feed.TouchMove(centre + Vector2(std::sin(angle), std::cos(angle)) * 300.f);
    }
};

void BM_GameScene_Frame(benchmark::State& state) {
    FullScene s;
    Walk walk(s.world);
    for (int i = 0; i < 30; ++i) {  // the walk under way before the timing starts
        walk.Turn();
        s.world.Step(kFrame);
    }
    // Each frame timed on its own as well: the limit is on the median frame, which a run's
    // mean hides when a few frames (a spawn, a path search) cost more.
    std::vector<double> frames;
    frames.reserve(1 << 16);
    double walked = 0;
    Vector3 last = s.Hero();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        walk.Turn();
        s.world.Step(kFrame);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        const Vector3 now = s.Hero();
        walked += math::Distance(now, last);
        last = now;
    }
    state.counters["hero_walked_m"] = walked;
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["frame_us_median"] = frames[frames.size() / 2];
        state.counters["frame_us_p99"] = frames[frames.size() * 99 / 100];
    }
    s.Count(state);
}
BENCHMARK(BM_GameScene_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A process's first "Game": a new world whose records hold the full save, nothing of the
// content loaded yet, to the end of the first frame. The world's making and the records stay
// untimed.
void BM_GameScene_Load(benchmark::State& state) {
    bench_launch::BuildSites sites;
    {
        ShippedGameSetup shipped;
        sites = bench_launch::BuildSites::Of(shipped.world);
    }
    double islands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<FreshWorld>();
        sites.RecordBuilt();
        state.ResumeTiming();
        SceneManager::Get().LoadScene("Game");
        fresh->world.Step(kFrame);
        state.PauseTiming();
        islands = fresh->IslandsOpened();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["islands_opened"] = islands;
}
BENCHMARK(BM_GameScene_Load)->Unit(benchmark::kMillisecond);

// "Game" loaded again in the running game (a revive, the way back from the cave), to the end
// of its first frame.
void BM_GameScene_Reload(benchmark::State& state) {
    FullScene s;
    for (auto _ : state) {
        SceneManager::Get().LoadScene("Game");
        s.world.Step(kFrame);
    }
    s.world.StepSeconds(3.f, kFrame);
    s.Count(state);
}
BENCHMARK(BM_GameScene_Reload)->Unit(benchmark::kMillisecond);

// From nothing (a new world, the services on the data folder, the first scene) to "Game"
// active, for a returning guest with a full save; the game time the road took rides along.
void BM_Startup_ToGame_ReturningUser(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Exception);
    const auto folder = std::filesystem::temp_directory_path() / ("islands-bench-fullsave-" + std::to_string(getpid()));
    const int opened = bench_launch::MakeReturningFullSave(folder);
    if (opened < 0) {
        state.SkipWithError("the first launch never reached Game");
        return;
    }
    double gameSeconds = 0, frames = 0;
    for (auto _ : state) {
        auto launch = std::make_unique<bench_launch::RunnerLaunch>(folder);
        if (!launch->StepUntilGame(60.f)) {
            state.SkipWithError("the returning launch never reached Game");
            break;
        }
        gameSeconds = launch->world->GetTime().time;
        frames = static_cast<double>(launch->world->GetTime().frameCount);
        state.PauseTiming();
        launch.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds_waited"] = gameSeconds;
    state.counters["frames"] = frames;
    state.counters["islands_opened"] = opened;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Startup_ToGame_ReturningUser)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
