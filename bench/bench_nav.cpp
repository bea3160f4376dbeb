// Navigation costs on a scene of three islands joined by two bridges, each island with a
// few rocks to walk around.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"

using namespace engine;

namespace {

// Adds one box-shaped source to the nav mesh input. Size is the full extent and the position is
// the centre, so a box 1 high centred at y = -0.5 has its top at y = 0. Rocks pass walkable =
// false to be obstacles, not ground.
void Box(World& world, const char* name, Vector3 center, Vector3 size, bool walkable = true) {
    SceneObject* o = world.CreateObject(name);
    o->GetTransform()->SetPosition(center);
    auto* src = o->AddComponent<NavMeshSource>();
    src->size = size;
    src->walkable = walkable;
}

// Islands 30 x 30 centred at x = 0, 50, 100; bridges 20 long and 3 wide between them.
void ThreeIslands(World& world) {
    for (int i = 0; i < 3; ++i) {
        float x = 50.f * i;
        Box(world, "Island", {x, -0.5f, 0}, {30, 1, 30});
        // Rocks stand at x offsets -8, -3, 2 and 7, alternately at z = -6 and 6. Being 8 deep,
        // they cover z -10 to -2 or 2 to 10, which leaves a lane 4 wide along the middle, in line
        // with the bridges.
        for (int r = 0; r < 4; ++r)
            Box(world, "Rock", {x - 8 + 5.f * r, 1, (r % 2 ? 6.f : -6.f)}, {2, 3, 8}, false);
    }
    // The gap between islands runs from x = 15 to 35. A bridge of 20.5 spans 14.75 to 35.25,
    // overlapping each shore by 0.25 so the surfaces join.
    Box(world, "Bridge", {25, -0.5f, 0}, {20.5f, 1, 3});
    Box(world, "Bridge", {75, -0.5f, 0}, {20.5f, 1, 3});
}

// Opposite corners of the first and last islands, so a complete path has to cross both bridges.
const Vector3 kFrom{-12, 0, 12}, kTo{112, 0, -12};

void BM_Nav_PathThreeIslands(benchmark::State& state) {
    World world;
    ThreeIslands(world);
    world.GetSystem<NavMeshSystem>().Build();
    NavMeshPath path;
    for (auto _ : state) {
        NavMesh::CalculatePath(kFrom, kTo, NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.Corners().data());
    }
    // A partial path would be a different, shorter job, so its time is reported as an error. The
    // check reads the last query's result.
    if (path.Status() != NavMeshPathStatus::COMPLETE) state.SkipWithError("no complete path");
    state.counters["corners"] = static_cast<double>(path.Corners().size());
}
BENCHMARK(BM_Nav_PathThreeIslands);

// The same query on the same mesh, straight on Detour.
void BM_Baseline_DetourFindPath(benchmark::State& state) {
    World world;
    ThreeIslands(world);
    NavMeshSystem& sys = world.GetSystem<NavMeshSystem>();
    sys.Build();
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    q->init(sys.DetourMesh(), 4096);
    dtQueryFilter filter;
    // Half extents: the nearest polygon is looked for within 1 sideways and 2 up or down of each
    // point.
    const float ext[3] = {1, 2, 1};
    dtPolyRef polys[512];
    float straight[256 * 3];
    int corners = 0;
    for (auto _ : state) {
        dtPolyRef startRef = 0, endRef = 0;
        float startPt[3], endPt[3];
        // Passing the address of x relies on Vector3 holding x, y and z as three floats in a row.
        q->findNearestPoly(&kFrom.x, ext, &filter, &startRef, startPt);
        q->findNearestPoly(&kTo.x, ext, &filter, &endRef, endPt);
        int count = 0;
        q->findPath(startRef, endRef, startPt, endPt, &filter, polys, &count, 512);
        q->findStraightPath(startPt, endPt, polys, count, straight, nullptr, nullptr, &corners, 256);
        benchmark::DoNotOptimize(straight);
    }
    state.counters["corners"] = corners;
    // The query refers to the system's mesh, so it is freed here, before the world that owns the
    // system goes.
    dtFreeNavMeshQuery(q);
}
BENCHMARK(BM_Baseline_DetourFindPath);

// Rows along the first island's south shore, clear of the rocks.
Vector3 Start(int i) { return {-12.f + (i % 10) * 2.5f, 0, -14.f + (i / 10) * 0.7f}; }

void BM_Nav_50Agents(benchmark::State& state) {
    World world;
    ThreeIslands(world);
    world.GetSystem<NavMeshSystem>().Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = world.CreateObject("Walker");
        o->GetTransform()->SetPosition(Start(i));
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    auto send = [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            // Warp comes first so that the route is asked from the start row, not from where the
            // agent had walked to.
            agents[i]->Warp(Start(int(i)));
            // Targets fill a block on the third island, x 95 to 104 and z -1.2 to 1.2, inside the
            // lane between the rocks. Agent 37 goes to (102, 0, 0.6).
            agents[i]->SetDestination({95.f + (i % 10), 0, (i / 10) * 0.6f - 1.2f});
        }
    };
    send();
    int64_t frames = 0;
    for (auto _ : state) {
        // Every 10 s of walking they start over, so the frame always has 50 walkers.
        if (++frames % 600 == 0) {
            state.PauseTiming();
            send();
            state.ResumeTiming();
        }
        world.Step(1.f / 60.f);
    }
    int moving = 0;
    for (NavMeshAgent* a : agents) moving += a->HasPath() ? 1 : 0;
    // Walkers without a path would make the frames cheaper, so the result counts only if all 50
    // still have one at the end.
    if (moving != 50) state.SkipWithError("not every agent is walking");
    state.counters["walking"] = moving;
}
BENCHMARK(BM_Nav_50Agents);

void BM_Nav_BuildThreeIslands(benchmark::State& state) {
    World world;
    ThreeIslands(world);
    NavMeshSystem& sys = world.GetSystem<NavMeshSystem>();
    // Every pass rebuilds from the same sources; the counters below describe the mesh of the last
    // build.
    for (auto _ : state) benchmark::DoNotOptimize(sys.Build());
    state.counters["tiles"] = sys.TileCount();
    state.counters["polys"] = sys.PolygonCount();
}
BENCHMARK(BM_Nav_BuildThreeIslands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
