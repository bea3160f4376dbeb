/*
 * Draws floats, ints and points from one seeded engine. Points come from rejection sampling:
 * candidates in the enclosing cube or square are redrawn until one fits, so a call consumes a
 * varying number of engine values. The static facade forwards to the current world's source, so
 * its draws and reseeding share that world's sequence.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
    return static_cast<float>(gen() >> 8) / static_cast<float>(0xFFFFFF);
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomSource::Range(int min, int max) {
    // Also keeps max - 1 from overflowing and the distribution's bounds in order: Range(0, 3)
    // yields 0, 1 or 2.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(gen);
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float len = glm::length(p);
        // Redraws near the centre, where the length is too small to divide by.
        if (len > 1e-4f) return p / len;
    }
}

float Random::Value() { return World::Current().GetRandom().Value(); }
float Random::Range(float a, float b) { return World::Current().GetRandom().Range(a, b); }
int Random::Range(int a, int b) { return World::Current().GetRandom().Range(a, b); }
Vector3 Random::InsideUnitSphere() { return World::Current().GetRandom().InsideUnitSphere(); }
Vector2 Random::InsideUnitCircle() { return World::Current().GetRandom().InsideUnitCircle(); }
Vector3 Random::OnUnitSphere() { return World::Current().GetRandom().OnUnitSphere(); }
void Random::InitState(uint32_t seed) { World::Current().GetRandom().Seed(seed); }

}  // namespace engine
