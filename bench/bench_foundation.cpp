// The game foundation's hot paths.
#include <benchmark/benchmark.h>

#include "game/foundation/GameObserver.h"

using namespace engine;

namespace {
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
}  // namespace

BENCHMARK_MAIN();
