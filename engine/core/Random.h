#pragma once
// One seeded source per world. Float ranges are inclusive at both ends; int ranges exclude
// the top.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 12345) : gen(seed) {}
    void Seed(uint32_t seed) { gen.seed(seed); }
    float Value();                       // [0, 1]
    float Range(float min, float max);   // [min, max]
    int Range(int min, int max);         // [min, max), min when max <= min
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

private:
    std::mt19937 gen;
};

// Static facade over World::Current()'s source, for game code.
class Random {
public:
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();
    static void InitState(uint32_t seed);
};

}  // namespace engine
