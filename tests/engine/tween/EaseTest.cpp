/*
 * Checks the easing curves as plain functions of a progress from 0 to 1: their end points, some
 * exact values, how far the overshooting ones leave the range, and the numbers by which content
 * refers to them.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // Starts at 1 because 0 is Unset. The range ends at InOutFlash, so an ease numbered after it
    // would not be covered.
    for (int n = 1; n <= static_cast<int>(Ease::InOutFlash); ++n) {
        Ease e = static_cast<Ease>(n);
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f) << n;
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f) << n;
        float mid = Evaluate(e, 0.5f);
        // The curves differ in the middle, so the only common demand there is a finite value.
        EXPECT_TRUE(std::isfinite(mid)) << n;
    }
}

TEST(EaseTest, KnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float s = kDefaultOvershoot;
    // Out curves mirror the In ones: OutQuad at 0.5 is 1 - 0.25 = 0.75. InOut curves squeeze both
    // into halves: InOutCubic at 0.75 is 1 - 0.5 * 0.5^3 = 0.9375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1 - std::cos(0.25f * 3.14159265f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1) * 0.5f - s)},
        {Ease::OutBack, 0.5f, 1 + 0.25f * ((s + 1) * -0.5f + s)},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
}

TEST(EaseTest, BackAndElasticOvershoot) {
    float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.f;
        maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, Evaluate(Ease::OutElastic, t));
    }
    // The standard back curve with 1.70158 overshoots by about 10%.
    EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);
    EXPECT_NEAR(minInBack, -0.1f, 0.01f);
    EXPECT_GT(maxOutElastic, 1.2f);
    // A smaller overshoot stays closer.
    float gentle = 0;
    // The third argument replaces the default overshoot.
    for (int i = 1; i < 100; ++i) gentle = std::max(gentle, Evaluate(Ease::OutBack, i / 100.f, 0.5f));
    EXPECT_LT(gentle, maxOutBack);
}

// Stored numbers depend on the enum's order, so inserting or moving an entry would change what
// existing content means.
TEST(EaseTest, ContentNamesEasesByNumber) {
    EXPECT_EQ(EaseFromNumber(0), Ease::Unset);
    EXPECT_EQ(EaseFromNumber(1), Ease::Linear);
    EXPECT_EQ(EaseFromNumber(2), Ease::InSine);
    EXPECT_EQ(EaseFromNumber(6), Ease::OutQuad);
    EXPECT_EQ(EaseFromNumber(27), Ease::OutBack);
    EXPECT_EQ(EaseFromNumber(24), Ease::OutElastic);
    // Capturing starts after the valid lookups. Number 0 is a legal Unset, while 99 and -1 also
    // give Unset but log an error each.
    LogCapture log;
    EXPECT_EQ(EaseFromNumber(99), Ease::Unset);
    EXPECT_EQ(EaseFromNumber(-1), Ease::Unset);
    EXPECT_EQ(log.Count(LogLevel::Error, "ease"), 2);
}
