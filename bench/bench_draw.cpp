// Ground warning shapes: the boss's charging circle, outline and fill built per call.
#include <benchmark/benchmark.h>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/render/PolygonTriangulator.h"

#include <cmath>
#include "game/characters/Draw2DMesh.h"
#include "RunnerRegistrations.h"

static void BM_Draw_CircleCharge(benchmark::State& state) {
    bench_setup::InstallRunnerRegistrations();
    engine::Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    engine::World world;
    int n = 0;
    for (auto _ : state) {
        engine::SceneObject* shape = Draw2DMesh::DrawCircleCharge(1.f, {0, 0, 0}, 5.f, {1, 0, 0, 1}, nullptr);
        benchmark::DoNotOptimize(shape);
        // Keep the world small: shapes go at the frame end as in play.
        state.PauseTiming();
        engine::Destroy(shape);
        if (++n % 64 == 0) world.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    engine::Resources::UnloadAll();
}
BENCHMARK(BM_Draw_CircleCharge);

// The same, each circle of a radius not drawn before: the fill is triangulated every time.
static void BM_Draw_CircleCharge_NewRadius(benchmark::State& state) {
    bench_setup::InstallRunnerRegistrations();
    engine::Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    engine::World world;
    int n = 0;
    for (auto _ : state) {
        const float radius = 5.f + float(n) * 1e-4f;
        engine::SceneObject* shape = Draw2DMesh::DrawCircleCharge(1.f, {0, 0, 0}, radius, {1, 0, 0, 1}, nullptr);
        benchmark::DoNotOptimize(shape);
        state.PauseTiming();
        engine::Destroy(shape);
        if (++n % 64 == 0) world.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    engine::Resources::UnloadAll();
}
BENCHMARK(BM_Draw_CircleCharge_NewRadius);

// The fill alone: one refined triangulation of the circle's 32-gon.
static void BM_Draw_Triangulate32(benchmark::State& state) {
    std::vector<engine::Vector2> contour;
    for (int i = 0; i < 32; ++i) {
        const float a = float(i) * 360.f / 32.f * engine::math::kDeg2Rad;
        contour.emplace_back(std::cos(a) * 5.f, std::sin(a) * 5.f);
    }
    size_t points = 0;
    for (auto _ : state) {
        engine::Triangulation t;
        engine::PolygonTriangulator::Triangulate(contour, 26.f, 0.1f, t);
        points = t.points.size();
        benchmark::DoNotOptimize(t);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_Draw_Triangulate32);

BENCHMARK_MAIN();
