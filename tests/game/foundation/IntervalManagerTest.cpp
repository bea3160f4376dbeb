/*
 * Checks that an interval action runs at most once per 30 seconds of real time, counted first from
 * the start and then from the last run, even while game time stands still.
 */
#include <gtest/gtest.h>

#include "game/foundation/IntervalManager.h"
#include "tests/support/WorldFixture.h"

using testing_support::WorldTest;

TEST_F(WorldTest, IntervalRunsOncePerIntervalOfRealTimeEvenAtTimeScaleZero) {
    IntervalManager::LoadInit();
    world.GetTime().timeScale = 0.f;
    int runs = 0;
    auto run = [&] { return IntervalManager::Instance()->Run(IntervalType::RESOURCE_RV, 30, [&] { ++runs; }); };
    Seconds(29.f);
    EXPECT_FALSE(run());
    Seconds(1.5f);
    EXPECT_TRUE(run());
    EXPECT_FALSE(run());
    Seconds(29.f);
    EXPECT_FALSE(run());
    Seconds(1.5f);
    EXPECT_TRUE(run());
    EXPECT_EQ(runs, 2);
}
