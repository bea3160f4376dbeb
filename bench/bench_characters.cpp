// The characters' hot paths, each on the characters' test ground (the limits hold there) and
// on the whole shipped "Game" (what the island chain adds): a hit on a creature, a frame of
// the hero walking, a frame of an idle crowd.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/CharacterGameTypes.h"
#include "game/characters/FixedTouchField.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerMovement.h"
#include "CharacterGround.h"

using namespace engine;
using bench_ground::Ground;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Setup : bench_ground::CharacterGround {
    using CharacterGround::CharacterGround;

    NPC* SpawnSlime(const Vector3& at) {
        SceneObject* o = world.CreateObject("Slime Beacon");
        o->GetTransform()->SetPosition(at);
        auto* beacon = o->AddComponent<NPCBeacon>();
        beacon->npc = Resources::Load<NPCScriptableObject>("NPC/Slime");
        beacon->respawnable = false;
        beacon->SpawnNPC();
        return beacon->GetSpawnedNPC();
    }
};

// The mean of `frames` frames of the world as it stands, in microseconds.
double MeanFrameMicros(World& world, int frames) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / frames;
}

// One TakeDamage on a creature with its bar and floating text, the pool warm: the texts of
// earlier hits go back to the pool between batches, outside the timing.
void BM_Npc_TakeDamage(benchmark::State& state, Ground ground) {
    Setup s(ground);
    NPC* npc = s.ok ? s.SpawnSlime(Vector3(24.f, 0.f, -20.f)) : nullptr;
    if (!npc) {
        state.SkipWithError("no creature");
        return;
    }
    s.world.Step(kFrame);
    npc->maxHP = npc->currentHP = INT_MAX / 2;
    int batch = 0;
    for (auto _ : state) {
        npc->TakeDamage(7, nullptr, nullptr);
        if (++batch == 8) {  // the pool holds 10 texts
            state.PauseTiming();
            s.world.Step(2.f);
            batch = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK_CAPTURE(BM_Npc_TakeDamage, ground, Ground::Test)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Npc_TakeDamage, Game, Ground::Game)->Unit(benchmark::kMicrosecond);

// One frame of the hero's walk under a held joystick: the joystick's update, the agent's move
// along the ground and the turn.
void BM_Player_MoveFrame(benchmark::State& state, Ground ground) {
    Setup s(ground);
    FixedTouchField* stick = s.ok ? s.world.FindObjectOfType<FixedTouchField>() : nullptr;
    PlayerMovement* move = PlayerManager::Instance()->Movement();
    if (!stick || !move) {
        state.SkipWithError("no joystick or hero");
        return;
    }
    InputFeed feed(s.world);
    feed.TouchBegin(Vector2(540.f, 600.f));
    s.world.Step(kFrame);
    feed.TouchMove(Vector2(640.f, 700.f));
    s.world.Step(kFrame);
    if (!stick->Pressed) {
        state.SkipWithError("the joystick was not held");
        return;
    }
    const Vector3 start = move->GetTransform()->GetPosition();
    int frames = 0;
    for (auto _ : state) {
        stick->Update();
        move->Update();
        if (++frames == 600) {  // ten seconds of walking: back to the start
            state.PauseTiming();
            move->Warp(start);
            frames = 0;
            state.ResumeTiming();
        }
    }
    if (!stick->Pressed) state.SkipWithError("the joystick was not held");
}
BENCHMARK_CAPTURE(BM_Player_MoveFrame, ground, Ground::Test)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Player_MoveFrame, Game, Ground::Game)->Unit(benchmark::kMicrosecond);

// A whole frame with 100 creatures idle (no target) with their bars. As shipped, an idle
// slime wanders around its beacon; "standing" switches the wander off, so the hundred hold
// still. Beside it, the frame of the same scene before they came ("without_us") and so what
// the hundred add ("crowd_us").
void BM_Npc_100Idle(benchmark::State& state, Ground ground, bool wander) {
    Setup s(ground);
    if (!s.ok) {
        state.SkipWithError("no scene");
        return;
    }
    // The ground unloads its assets when it goes, so the change ends with this benchmark.
    if (auto* slime = Resources::Load<NPCScriptableObject>("NPC/Slime")) slime->enablePatrol = slime->enablePatrol && wander;
    const double without = MeanFrameMicros(s.world, 600);
    int made = 0;
    for (int i = 0; i < 100; ++i)
        made += s.SpawnSlime(Vector3(-15.f + 3.f * (i % 10), 0.f, -45.f + 3.f * (i / 10))) != nullptr;
    if (made != 100) {
        state.SkipWithError("the creatures were not spawned");
        return;
    }
    s.world.StepSeconds(0.5f, kFrame);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) s.world.Step(kFrame);
    const double with =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / state.iterations();
    state.counters["without_us"] = without;
    state.counters["crowd_us"] = with - without;
}
BENCHMARK_CAPTURE(BM_Npc_100Idle, ground, Ground::Test, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Npc_100Idle, ground_standing, Ground::Test, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Npc_100Idle, Game, Ground::Game, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
