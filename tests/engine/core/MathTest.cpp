// The frame conventions: +y up, +z forward, +x right; yaw y faces (sin y, 0, cos y);
// Euler degrees applied about z, then x, then y, read back in [0, 360).
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {
// Compares each component on its own with a tolerance, since results that went through sines and
// cosines are rarely exact.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// At yaw 90 the sine is 1 and the cosine 0, so forward ends up on +x.
TEST(MathTest, YawTurnsForwardTowardRight) {
    for (float yaw : {0.f, 30.f, 90.f, 180.f, 270.f}) {
        Vector3 f = math::Euler(0, yaw, 0) * math::Forward();
        ExpectVec(f, {std::sin(yaw * math::kDeg2Rad), 0, std::cos(yaw * math::kDeg2Rad)});
    }
}

TEST(MathTest, PitchAndRollFollowTheLeftHandedFrame) {
    ExpectVec(math::Euler(90, 0, 0) * math::Forward(), {0, -1, 0});  // pitch down
    ExpectVec(math::Euler(0, 0, 90) * math::Right(), {0, 1, 0});
}

// Negative and overfull angles wrap: -10 reads back as 350, and 450 as 90.
TEST(MathTest, EulerRoundTripsInto0To360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{45, 135, 60}, {45, 135, 60}},
    };
    for (const auto& c : cases) ExpectVec(math::ToEuler(math::Euler(c.in)), c.out, 1e-2f);
}

TEST(MathTest, EulerOrderIsZThenXThenY) {
    Quaternion q = math::Euler(30, 40, 50);
    // The rightmost factor acts first, so z stands last in the product.
    Quaternion manual = math::AngleAxis(40, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) * math::AngleAxis(50, {0, 0, 1});
    // q and -q are the same rotation, so the sign of the dot product doesn't matter.
    EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.f, 1e-5f);
}

TEST(MathTest, LookRotation) {
    ExpectVec(math::LookRotation({1, 0, 0}) * math::Forward(), {1, 0, 0});
    ExpectVec(math::ToEuler(math::LookRotation({1, 0, 0})), {0, 90, 0}, 1e-2f);
    // A zero direction has no heading and gives the identity.
    Quaternion id = math::LookRotation({0, 0, 0});
    EXPECT_FLOAT_EQ(id.w, 1.f);
    // Straight up must work too, although the direction is then parallel to the up axis.
    ExpectVec(math::LookRotation({0, 1, 0}) * math::Forward(), {0, 1, 0});
}

// Only exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.6 is simply nearer
// to 3.
TEST(MathTest, RoundToIntIsHalfToEven) {
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    EXPECT_EQ(math::RoundToInt(-2.5f), -2);
    EXPECT_EQ(math::RoundToInt(2.6f), 3);
}
