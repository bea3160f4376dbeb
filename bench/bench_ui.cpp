// UI layout and hit-testing costs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The raycaster sits on the same object as the canvas, ready for the hit-testing benchmark; the
// grid benchmark shares the helper.
Canvas* MakeCanvas(World& world) {
    SceneObject* o = world.CreateObject("Canvas");
    Canvas* c = o->AddComponent<Canvas>();
    o->AddComponent<GraphicRaycaster>();
    return c;
}

// Creates the object already under its parent, so size and position are set on a rect that is in
// its final place in the hierarchy.
RectTransform* MakeRect(World& world, const std::string& name, Transform* parent, Vector2 size, Vector2 pos) {
    SceneObject* o = world.CreateObject(name, parent);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// An inventory-like grid: 25 slots, each with an icon and a count label.
void BM_UI_GridRebuild_25Slots(benchmark::State& state) {
    Screen::SetResolution(1080, 1920);
    World world;
    Canvas* canvas = MakeCanvas(world);
    RectTransform* grid = MakeRect(world, "Grid", canvas->GetTransform(), {600, 700}, {0, 0});
    // Five columns of 100 with four gaps of 10 and 20 of padding take 560, which fits the grid's
    // 600 by 700 in both directions.
    auto* g = grid->GetSceneObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->padding = {10, 10, 10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 5;
    for (int i = 0; i < 25; ++i) {
        // The 10 by 10 size is only a start value; the grid's cell size replaces it at layout.
        RectTransform* slot = MakeRect(world, "Slot" + std::to_string(i), grid->GetTransform(), {10, 10}, {0, 0});
        slot->GetSceneObject()->AddComponent<Image>();
        MakeRect(world, "Icon", slot->GetTransform(), {80, 80}, {0, 0})->GetSceneObject()->AddComponent<Image>();
        MakeRect(world, "Count", slot->GetTransform(), {40, 20}, {30, -30})->GetSceneObject()->AddComponent<Text>()->SetText("99");
    }
    bool flip = false;
    for (auto _ : state) {
        // Alternate the cell size so every rebuild moves and resizes every slot.
        g->cellSize = flip ? Vector2(100, 100) : Vector2(96, 96);
        flip = !flip;
        // The rebuild happens inside this call, so no frame has to be stepped to measure it.
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UI_GridRebuild_25Slots);

// 50 panels of 10 graphics each, scattered over a full-screen canvas; the point hits a few.
void BM_UI_Raycast_500Graphics(benchmark::State& state) {
    Screen::SetResolution(1080, 1920);
    World world;
    Canvas* canvas = MakeCanvas(world);
    int n = 0;
    for (int p = 0; p < 50; ++p) {
        // Panels form 5 columns and 10 rows around the canvas centre. Panel 27 has column 2 and
        // row 5, which gives (0, 90), the one the test point is aimed at.
        Vector2 pos(static_cast<float>((p % 5) * 200 - 400), static_cast<float>((p / 5) * 180 - 810));
        RectTransform* panel = MakeRect(world, "Panel" + std::to_string(p), canvas->GetTransform(), {180, 160}, pos);
        panel->GetSceneObject()->AddComponent<Image>();
        ++n;
        for (int i = 0; i < 9; ++i) {
            // Nine cells in a 3 by 3 block; i = 4 lands on (0, 0), the panel's middle.
            Vector2 cp(static_cast<float>((i % 3) * 50 - 50), static_cast<float>((i / 3) * 45 - 45));
            MakeRect(world, "Cell", panel->GetTransform(), {40, 40}, cp)->GetSceneObject()->AddComponent<Image>();
            ++n;
        }
    }
    EventSystem& events = world.GetSystem<EventSystem>();
    // One frame runs before the timed loop so that the new canvas has been through the world's
    // phases once.
    world.Step(1.f / 60.f);
    // Declared outside the loop so the buffer is reused between casts and the last result can be
    // counted afterwards.
    std::vector<RaycastResult> hits;
    Vector2 point(540, 960 + 90);  // the centre cell of a panel
    for (auto _ : state) {
        events.RaycastAll(point, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["graphics"] = n;
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UI_Raycast_500Graphics);

}  // namespace

BENCHMARK_MAIN();
