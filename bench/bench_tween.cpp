// Tween phase cost and the make-and-kill round trip.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// A mix like a busy screen: transform moves and scales, and value tweens through setters.
void BM_Tween_1000Running(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    // Sized once up front because the tweens keep pointers to its elements; growing it later could
    // move them.
    std::vector<float> values(500);
    for (int i = 0; i < 500; ++i) {
        Transform* t = world.CreateObject("o")->GetTransform();
        // Each of the 500 objects gets one transform tween and each value one setter tween, 1000
        // in all. The duration of 1e6 against steps of 0.001 keeps them from finishing while
        // timed.
        if (i % 2)
            Tweens::Move(t, Vector3(float(i), 1, 2), 1e6f).SetLoops(-1, LoopType::Yoyo);
        else
            Tweens::Scale(t, 2, 1e6f).SetEase(Ease::OutBack);
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1e6f).SetEase(Ease::InOutSine);
    }
    world.Step(0.001f);
    for (auto _ : state) world.Step(0.001f);
    state.counters["tweens"] = Tweens::ActiveCount();
}
BENCHMARK(BM_Tween_1000Running)->Unit(benchmark::kMicrosecond);

void BM_Tween_CreateKill(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    float value = 0;
    float* v = &value;
    // The tween is killed in the round that made it and the world is never stepped, so no update
    // cost is included.
    for (auto _ : state) {
        Tween t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f).SetEase(Ease::OutQuad);
        t.Kill();
    }
}
BENCHMARK(BM_Tween_CreateKill);

}  // namespace

BENCHMARK_MAIN();
