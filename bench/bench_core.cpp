// Frame cost, destruction and handle checks of the engine core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PlainFrame.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The frame's override and the baseline's each start a cache line: a short function that
// happens to straddle two runs a third slower on some processors, which would move either
// figure with unrelated code.
struct Spin : Behaviour {
    float value = 0;
    [[gnu::aligned(64)]] void Update() override { value += 1.f; }
};
struct SpinB : Spin {};
struct SpinC : Spin {};

// One frame of `objects` objects with three behaviours each; below the fixed step, so the
// frame is the Update pass (Spin's override, inherited by the other two) and the systems.
void Frame(benchmark::State& state, int objects) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    for (int i = 0; i < objects; ++i) {
        SceneObject* o = world.CreateObject("o");
        o->AddComponent<Spin>();
        o->AddComponent<SpinB>();
        o->AddComponent<SpinC>();
    }
    world.Step(0.001f);  // Starts
    for (auto _ : state) world.Step(0.001f);
    state.counters["ns/object"] = benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
void BM_Frame_1000Objects_3Behaviours(benchmark::State& state) { Frame(state, 1000); }
void BM_Frame_10000Objects_3Behaviours(benchmark::State& state) { Frame(state, 10000); }
void BM_Frame_100000Objects_3Behaviours(benchmark::State& state) { Frame(state, 100000); }
BENCHMARK(BM_Frame_1000Objects_3Behaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_10000Objects_3Behaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_100000Objects_3Behaviours)->Unit(benchmark::kMicrosecond);

// The same work without the engine: a plain program's objects, each behaviour its own heap
// block made in creation order, the same override called through a base pointer by a loop
// compiled apart from it (PlainFrame.cpp), as the engine's frame is.
struct PlainSpin : bench_plain::PlainBehaviour {
    float value = 0;
    [[gnu::aligned(64)]] void Update() override { value += 1.f; }
};
struct PlainSpinB : PlainSpin {};
struct PlainSpinC : PlainSpin {};

void VirtualCalls(benchmark::State& state, int objects) {
    std::vector<std::unique_ptr<bench_plain::PlainBehaviour>> behaviours;
    behaviours.reserve(size_t(objects) * 3);
    for (int i = 0; i < objects; ++i) {
        behaviours.push_back(std::make_unique<PlainSpin>());
        behaviours.push_back(std::make_unique<PlainSpinB>());
        behaviours.push_back(std::make_unique<PlainSpinC>());
    }
    for (auto _ : state) {
        bench_plain::UpdateAll(behaviours);
        benchmark::ClobberMemory();
    }
    state.counters["ns/object"] = benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
void BM_Baseline_3000VirtualCalls(benchmark::State& state) { VirtualCalls(state, 1000); }
void BM_Baseline_30000VirtualCalls(benchmark::State& state) { VirtualCalls(state, 10000); }
void BM_Baseline_300000VirtualCalls(benchmark::State& state) { VirtualCalls(state, 100000); }
BENCHMARK(BM_Baseline_3000VirtualCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_30000VirtualCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_300000VirtualCalls)->Unit(benchmark::kMicrosecond);

// Destroying `count` root objects, each with one behaviour, in one frame.
void DestroyRoots(benchmark::State& state, int count) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SceneObject*> objs;
        for (int i = 0; i < count; ++i) {
            SceneObject* o = world.CreateObject("o");
            o->AddComponent<Spin>();
            objs.push_back(o);
        }
        world.Step(0.001f);
        state.ResumeTiming();
        for (SceneObject* o : objs) world.Destroy(o);
        world.Step(0.001f);
    }
}
void BM_Destroy_1000Objects(benchmark::State& state) { DestroyRoots(state, 1000); }
void BM_Destroy_10000Roots(benchmark::State& state) { DestroyRoots(state, 10000); }
BENCHMARK(BM_Destroy_1000Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Destroy_10000Roots)->Unit(benchmark::kMicrosecond);

void BM_RefAlive(benchmark::State& state) {
    World world;
    SceneObject* o = world.CreateObject("o");
    Ref<SceneObject> ref(o);
    for (auto _ : state) {
        bool alive = static_cast<bool>(ref);
        benchmark::DoNotOptimize(alive);
    }
}
BENCHMARK(BM_RefAlive);

}  // namespace

BENCHMARK_MAIN();
