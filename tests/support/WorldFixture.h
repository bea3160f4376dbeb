#pragma once
// A fresh world per test, stepped at a fixed frame time.
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    void Frames(int n, float dt = kFrame) { world.StepFrames(n, dt); }
    void Seconds(float s, float dt = kFrame) { world.StepSeconds(s, dt); }
    engine::World world;
};

}  // namespace testing_support
