// Projection cost: the HUD places floating texts and markers by projecting world points.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

static void BM_Camera_WorldToScreen_1000(benchmark::State& state) {
    World world;
    SceneObject* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    Camera* cam = o->AddComponent<Camera>();
    o->GetTransform()->SetPosition({0, 12, -10});
    o->GetTransform()->SetEulerAngles({50, 0, 0});
    std::vector<Vector3> points;
    // i % 40 gives x from -20 to 19 and the integer division i / 40 gives z from 0 to 24, so the
    // points fill a 40 by 25 grid at height 0: i = 85 lands at (-15, 0, 2).
    for (int i = 0; i < 1000; ++i) points.emplace_back(float(i % 40) - 20.f, 0.f, float(i / 40));
    for (auto _ : state) {
        for (const Vector3& p : points) benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
    }
    // One item is one point, not one pass over the grid.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Camera_WorldToScreen_1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
