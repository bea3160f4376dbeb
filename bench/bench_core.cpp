// Frame cost, destruction and handle checks of the engine core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Spin : Behaviour {
    float value = 0;
    void Update() override { value += 1.f; }
};
struct SpinB : Spin {};
struct SpinC : Spin {};

void BM_Frame_1000Objects_3Behaviours(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = world.CreateObject("o");
        o->AddComponent<Spin>();
        o->AddComponent<SpinB>();
        o->AddComponent<SpinC>();
    }
    world.Step(0.001f);  // Starts
    for (auto _ : state) world.Step(0.001f);  // below the fixed step: no fixed-step work
}
BENCHMARK(BM_Frame_1000Objects_3Behaviours);

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainA : Plain {
    float value = 0;
    void Update() override { value += 1.f; }
};
struct PlainB : PlainA {
    void Update() override { value += 1.f; }
};
struct PlainC : PlainA {
    void Update() override { value += 1.f; }
};

void BM_Baseline_3000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 1000; ++i) {
        objects.push_back(std::make_unique<PlainA>());
        objects.push_back(std::make_unique<PlainB>());
        objects.push_back(std::make_unique<PlainC>());
    }
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_3000VirtualCalls);

void BM_Destroy_1000Objects(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SceneObject*> objs;
        for (int i = 0; i < 1000; ++i) {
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
BENCHMARK(BM_Destroy_1000Objects)->Unit(benchmark::kMicrosecond);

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
