// Cost of the task scheduler's once-a-frame check.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

using namespace engine;

namespace {

Task LongWait(CancellationToken ct) { co_await Wait::DelayMs(1 << 30, ct); }

// Each wait carries what an owner-bound timer carries: a linked source over a handle of its
// own and its owner's destruction and deactivation signals. One frame of the world checks
// them all (and nothing else runs in that world).
void BM_Tasks_10000PendingDelays(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    std::vector<SceneObject*> owners;
    for (int i = 0; i < 100; ++i) owners.push_back(world.CreateObject("owner"));
    std::vector<Task> tasks;
    for (int i = 0; i < 10000; ++i) {
        SceneObject* o = owners[i % owners.size()];
        CancellationSource own;
        auto linked = CancellationSource::Linked(
            {own.Token(), CancellationToken::OnDestroyed(o), CancellationToken::OnDeactivated(o)});
        tasks.push_back(LongWait(linked.Token()));
    }
    world.Step(0.001f);
    for (auto _ : state) world.Step(0.001f);
    state.counters["waits"] = 10000;
}
BENCHMARK(BM_Tasks_10000PendingDelays)->Unit(benchmark::kMicrosecond);

}  // namespace


namespace {
void BM_Tasks_Probe(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    SceneObject* o = world.CreateObject("owner");
    std::vector<Task> tasks;
    for (int i = 0; i < 10000; ++i) {
        CancellationToken t;
        if (state.range(0) == 1) t = CancellationSource().Token();
        if (state.range(0) == 2) t = CancellationToken::OnDeactivated(o);
        tasks.push_back(LongWait(t));
    }
    world.Step(0.001f);
    for (auto _ : state) world.Step(0.001f);
}
BENCHMARK(BM_Tasks_Probe)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_MAIN();
