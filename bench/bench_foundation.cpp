// The game foundation's hot paths.
#include <benchmark/benchmark.h>

#include "game/foundation/GameObserver.h"
#include "game/foundation/TaskUtil.h"

using namespace engine;

namespace {
// Times the observer's call to 100 listeners and the making and running of tasks bound to an owner
// component. Each benchmark fills a world of its own; the observer is called directly, while the
// tasks are driven by stepping the world.
struct Listener : Behaviour {
    int hits = 0;
};

void BM_GameObserver_Call_100Listeners(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    for (int i = 0; i < 100; ++i) {
        auto* l = world.CreateObject("l")->AddComponent<Listener>();
        GameObserverStatic::SetListener(l, GameObserverType::Inventory::ON_CHANGE_INVENTORY, [l] { ++l->hits; });
    }
    GameObserver* bus = GameObserver::Instance();
    for (auto _ : state) bus->Call(GameObserverType::Inventory::ON_CHANGE_INVENTORY);
}
BENCHMARK(BM_GameObserver_Call_100Listeners);

struct Owner : Behaviour {};

// Made and run to its end: the cost per timer of a batch of 1,000 zero-length delays.
void BM_TaskUtil_TaskDelay(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    auto* owner = world.CreateObject("owner")->AddComponent<Owner>();
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) TaskUtil::TaskDelay(owner, 0.f, [&ran] { ++ran; });
        // The step belongs to the timing: it runs the delays just made, so they do not add up over
        // the passes.
        world.Step(0.001f);
    }
    // The time shown is for a whole batch, the item rate for single timers: a batch of 500 us
    // means 0.5 us per timer, or 2 million items a second.
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_TaskUtil_TaskDelay)->Unit(benchmark::kMicrosecond);

void BM_TaskUtil_10000TaskWhile(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    auto* owner = world.CreateObject("owner")->AddComponent<Owner>();
    int ran = 0;
    // Made once before the loop, so the timing holds the frames and not the making of the tasks,
    // unlike the delays above.
    for (int i = 0; i < 10000; ++i) TaskUtil::TaskWhile(owner, 0.f, 0.f, [&ran] { ++ran; });
    for (auto _ : state) world.Step(0.001f);
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_TaskUtil_10000TaskWhile)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
