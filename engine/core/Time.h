#pragma once
// Time of the current world. Tests and the headless runner step a fixed frame time; nothing
// here reads the wall clock, so "real time" is the sum of unscaled frame times.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled; the fixed step inside a fixed step
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double levelLoadTime = 0;     // game time at which the active scene was loaded
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // longest scaled frame the fixed steps catch up on
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static facade over World::Current()'s time, for game code.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float GetTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace engine
