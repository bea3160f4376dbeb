/*
 * Checks Util helpers against fixed values: short number texts, version parsing, jump arcs, frame
 * timing, view arcs and colours. The first five tests are plain calls that need no world. The last
 * one runs on WorldTest and repeats its random draws 200 times, because one draw says little about
 * a range.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "game/foundation/Util.h"
#include "tests/support/WorldFixture.h"

using testing_support::WorldTest;

TEST(UtilTest, KMBNumbers) {
    // 999999 gives 1000.0K rather than 1.0M: the suffix follows the integer before scaling, and
    // 999.999 is then rounded to one decimal.
    struct Case {
        int v;
        const char* out;
    } cases[] = {{999, "999"}, {1000, "1.0K"}, {1500, "1.5K"}, {999999, "1000.0K"}, {1000000, "1.0M"},
                 {2500000, "2.5M"}, {1000000000, "1.0B"}, {-5, "-5"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(Util::GetKMBNumber(c.v), c.out) << c.v;
}

// The short form is the general one-decimal formatting of the scaled float, digit for digit,
// across each range and around every rounding edge (x.x5 and the carry into a new digit).
TEST(UtilTest, KMBNumbersMatchTheGeneralFormatting) {
    struct Range {
        int from, to, step;
        float scale;
        const char* suffix;
    } ranges[] = {{1000, 1000000, 1, 1000.f, "K"},
                  {1000000, 1000000000, 997, 1e6f, "M"},
                  {1000000000, 2147483647 - 1013, 1013 * 1013, 1e9f, "B"}};
    for (const Range& r : ranges) {
        // The counter is 64 bits wide because the B range steps by 1026169: its last value is
        // 2147256942, and the next increment reaches 2148283111, past what an int can hold.
        for (int64_t v = r.from; v < r.to; v += r.step) {
            const int i = static_cast<int>(v);
            const std::string general = engine::text::Fixed(static_cast<float>(i) / r.scale, 1) + r.suffix;
            // ASSERT stops at the first mismatch; the K range alone has 999000 values and could
            // flood the log.
            ASSERT_EQ(Util::GetKMBNumber(i), general) << i;
        }
    }
    for (int edge : {1049, 1050, 1051, 9949, 9950, 9999, 99950, 999949, 999950, 999999, 1049999, 1050000,
                     999950000, 2147483647}) {
        const float scale = edge >= 1000000000 ? 1e9f : edge >= 1000000 ? 1e6f : 1000.f;
        const char* suffix = edge >= 1000000000 ? "B" : edge >= 1000000 ? "M" : "K";
        EXPECT_EQ(Util::GetKMBNumber(edge), engine::text::Fixed(static_cast<float>(edge) / scale, 1) + suffix) << edge;
    }
}

TEST(UtilTest, ParseVersion) {
    // The parts weigh 10000, 100 and 1, so 1.10.2 is 10000 + 1000 + 2 = 11002 and ranks above
    // 1.3.0. A fourth part is ignored, but fewer than three parts or a part that is not a number
    // gives an empty result.
    EXPECT_EQ(Util::ParseVersion("1.3.0")->combined, 10300);
    EXPECT_EQ(Util::ParseVersion("1.10.2")->combined, 11002);
    EXPECT_EQ(Util::ParseVersion("1.2.5.9")->combined, 10205);
    EXPECT_FALSE(Util::ParseVersion("1.3"));
    EXPECT_FALSE(Util::ParseVersion("1.x.0"));
    EXPECT_FALSE(Util::ParseVersion(""));
}

TEST(UtilTest, JumpArcAndFramePoints) {
    engine::Vector3 p = Util::CalcJumpPos(0.5f, {0, 0, 0}, {10, 0, 0}, 2.f);
    // Halfway along, the point is midway between the ends and at the full arc height of 2.
    EXPECT_FLOAT_EQ(p.x, 5.f);
    EXPECT_FLOAT_EQ(p.y, 2.f);
    // Past the end the position is clamped but the arc keeps going down.
    engine::Vector3 q = Util::CalcJumpPos(1.5f, {0, 0, 0}, {10, 0, 0}, 2.f);
    EXPECT_FLOAT_EQ(q.x, 10.f);
    EXPECT_LT(q.y, 0.f);
    EXPECT_FLOAT_EQ(Util::GetDurationTimeNextFramePoint(90, 1), 1.f);
    EXPECT_FLOAT_EQ(Util::GetDurationTimeNextFramePoint(59, 1), 0.f);
    EXPECT_FLOAT_EQ(Util::GetDurationTimeNextFramePoint(120, 2), 1.f);
}

TEST(UtilTest, ArcsAndColours) {
    // This direction is about 26.6 degrees off forward and the next one 90 degrees off, so only
    // the first is inside.
    EXPECT_TRUE(Util::CheckInArc(90, {0, 0, 1}, glm::normalize(engine::Vector3(0.5f, 0, 1))));
    EXPECT_FALSE(Util::CheckInArc(90, {0, 0, 1}, {1, 0, 0}));
    auto red = Util::ToColor("#ff1b1b", 0.5f);
    ASSERT_TRUE(red);
    EXPECT_FLOAT_EQ(red->a, 0.5f);
}

TEST_F(WorldTest, RandomPositionsStayInTheirRings) {
    for (int i = 0; i < 200; ++i) {
        engine::Vector3 p = Util::GetRandomPositionAroundTarget({1, 2, 3}, 2.f, 4.f);
        float d = glm::length(engine::Vector2(p.x - 1, p.z - 3));
        // The ring is measured in the XZ plane around (1, 3). The small margin absorbs float
        // rounding.
        ASSERT_GE(d, 2.f - 1e-4f);
        ASSERT_LE(d, 4.f + 1e-4f);
        ASSERT_FLOAT_EQ(p.y, 2.f);
        engine::Vector3 away = Util::GetOppositeDirection({0, 0, 0}, {1, 0, 0}, 1.f, 2.f);
        ASSERT_LE(away.x, -1.f + 1e-4f);
        float len = glm::length(Util::RandomDirection());
        // A zero vector is a legal result here, so callers must not divide by its length.
        ASSERT_TRUE(len == 0.f || std::abs(len - 1.f) < 1e-4f);
    }
    std::vector<int> empty;
    EXPECT_EQ(Util::GetRandomElement(empty), nullptr);
}
