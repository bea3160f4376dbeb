/*
 * Steps a test world frame by frame under transform tweens and compares the pose partway and at
 * the end with values worked out by hand. The fixture puts the object under an offset parent, so
 * world and local positions differ and a tween that mixes them up lands in the wrong place. The
 * table-driven tests reset the pose, make the tween, step and read back. The halfway numbers hold
 * only for a linear ease, which the fixture sets as the default.
 */
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 32;  // exact in binary: quarter points land on frames

class TransformTweenTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The default ease is shared state that outlives the fixture, so TearDown puts OutQuad
        // back for the tests that run later.
        Tweens::SetDefaultEase(Ease::Linear);
        parent = world.CreateObject("parent")->GetTransform();
        parent->SetPosition(Vector3(10, 0, 0));
        tf = world.CreateObject("o", parent)->GetTransform();
        tf->SetLocalPosition(Vector3(1, 2, 3));
    }
    void TearDown() override { Tweens::SetDefaultEase(Ease::OutQuad); }
    void Play(float s) { world.StepFrames(static_cast<int>(std::lround(s / kDt)), kDt); }
    Transform* parent = nullptr;
    Transform* tf = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same orientation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // The dot of two unit quaternions is the cosine of half the angle between them, so a tolerance
    // of 1e-4 lets through about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f);
}

}  // namespace

TEST_F(TransformTweenTest, MovesAndScales) {
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<Vector3()> read;
        Vector3 mid;
        Vector3 end;
    };
    // With the parent at x = 10 the object starts at world x 11, so the world move to 13 is at 12
    // halfway. The local move goes from y 2 to 6, through 4.
    const Case cases[] = {
        {"move (world)", [&] { return Tweens::Move(tf, Vector3(13, 2, 3), 1); }, [&] { return tf->GetPosition(); },
         Vector3(12, 2, 3), Vector3(13, 2, 3)},
        {"local move", [&] { return Tweens::LocalMove(tf, Vector3(1, 6, 3), 1); },
         [&] { return tf->GetLocalPosition(); }, Vector3(1, 4, 3), Vector3(1, 6, 3)},
        {"scale", [&] { return Tweens::Scale(tf, 3, 1); }, [&] { return tf->GetLocalScale(); }, Vector3(2), Vector3(3)},
        {"scale by axis", [&] { return Tweens::Scale(tf, Vector3(1, 0, 1), 1); },
         [&] { return tf->GetLocalScale(); }, Vector3(1, 0.5f, 1), Vector3(1, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave the object moved: after the world move its local x is 3, not 1.
        tf->SetLocalPosition(Vector3(1, 2, 3));
        tf->SetLocalScale(Vector3(1));
        Tween t = c.make();
        Play(0.5f);
        ExpectNear(c.read(), c.mid);
        Play(0.5f);
        ExpectNear(c.read(), c.end, 1e-5f);
        // 32 frames of 1/32 s add up to exactly 1 s, so the tween has to end on this very frame.
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TransformTweenTest, RotateShortestPathOrFullAngle) {
    struct Case {
        const char* name;
        bool local;
        RotateMode mode;
        Vector3 end;
        float midYaw;  // degrees, halfway
    };
    // Fast treats 270 as -90 and is at -45 halfway. FastBeyond360 keeps the number given: 270 / 2
    // = 135 and 450 / 2 = 225. The end alone could not tell the modes apart, as 270 and -90 are
    // the same orientation.
    const Case cases[] = {
        {"shortest: 270 turns back 90", false, RotateMode::Fast, Vector3(0, 270, 0), -45},
        {"full angle: 270 goes the long way", false, RotateMode::FastBeyond360, Vector3(0, 270, 0), 135},
        {"full angle past 360", true, RotateMode::FastBeyond360, Vector3(0, 450, 0), 225},
        {"local shortest", true, RotateMode::Fast, Vector3(0, 90, 0), 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent->SetRotation(math::Identity());
        tf->SetLocalRotation(math::Identity());
        // The turned parent makes local and world yaw differ by 30 degrees, so a local tween that
        // wrote world rotation would miss the expected values.
        if (c.local) parent->SetRotation(math::Euler(0, 30, 0));
        auto read = [&] { return c.local ? tf->GetLocalRotation() : tf->GetRotation(); };
        Tween t = c.local ? Tweens::LocalRotate(tf, c.end, 1, c.mode) : Tweens::Rotate(tf, c.end, 1, c.mode);
        Play(0.5f);
        ExpectSameRotation(read(), math::Euler(0, c.midYaw, 0));
        Play(0.5f);
        ExpectSameRotation(read(), math::Euler(c.end));
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TransformTweenTest, FullAngleRotationPassesEveryQuarter) {
    // 0 to 720 over 1 s passes yaw 90 at 1/8 s: only the full-angle mode turns twice.
    tf->SetLocalRotation(math::Identity());
    Tweens::LocalRotate(tf, Vector3(0, 720, 0), 1, RotateMode::FastBeyond360);
    Play(0.125f * 5);  // 450 degrees
    // 450 is one full turn plus 90. The shortest path from 0 to 720 is no turn at all, which would
    // leave yaw at 0 here.
    ExpectSameRotation(tf->GetLocalRotation(), math::Euler(0, 90, 0));
}

TEST_F(TransformTweenTest, JumpArcs) {
    struct Case {
        const char* name;
        bool local;
        int jumps;
        float at;
        float expectedLift;  // above the straight line
    };
    // Each hop is a parabola of height 2: the lift is 2 * 4u(1 - u), with u the fraction of the
    // hop done. A quarter into a single hop gives 8 * 0.25 * 0.75 = 1.5. With two hops, 0.25 s is
    // the middle of the first.
    const Case cases[] = {
        {"one jump, top at the middle", false, 1, 0.5f, 2},
        {"one jump, a quarter", false, 1, 0.25f, 1.5f},
        {"two jumps, first top", true, 2, 0.25f, 2},
        {"two jumps, touching down between", true, 2, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tf->SetLocalPosition(Vector3(0, 0, 0));
        Vector3 start = c.local ? tf->GetLocalPosition() : tf->GetPosition();
        // The end is 1 higher than the start, so the arc has to ride on a sloped line, not on the
        // start height.
        Vector3 end = start + Vector3(4, 1, 0);
        Tween t = c.local ? Tweens::LocalJump(tf, end, 2, c.jumps, 1) : Tweens::Jump(tf, end, 2, c.jumps, 1);
        Play(c.at);
        Vector3 now = c.local ? tf->GetLocalPosition() : tf->GetPosition();
        Vector3 line = start + (end - start) * c.at;
        ExpectNear(now, line + Vector3(0, c.expectedLift, 0));
        Play(1);
        ExpectNear(c.local ? tf->GetLocalPosition() : tf->GetPosition(), end, 1e-5f);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TransformTweenTest, PunchesSwingOutAndComeBack) {
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<Vector3()> read;
        Vector3 rest;
        Vector3 punch;
    };
    const Case cases[] = {
        {"position", [&] { return Tweens::PunchPosition(tf, Vector3(0, 1, 0), 0.5f, 10, 1); },
         [&] { return tf->GetLocalPosition(); }, Vector3(1, 2, 3), Vector3(0, 1, 0)},
        {"scale", [&] { return Tweens::PunchScale(tf, Vector3(0.2f), 0.4f, 4, 1); },
         [&] { return tf->GetLocalScale(); }, Vector3(1), Vector3(0.2f)},
        {"rotation", [&] { return Tweens::PunchRotation(tf, Vector3(5, 0, 5), 0.3f, 10, 1); },
         [&] { return tf->GetLocalEulerAngles(); }, Vector3(0), Vector3(5, 0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tf->SetLocalPosition(Vector3(1, 2, 3));
        tf->SetLocalScale(Vector3(1));
        tf->SetLocalRotation(math::Identity());
        Tween t = c.make();
        float reach = 0, maxDev = 0;
        float len = glm::length(c.punch);
        // 40 frames are 1.25 s, well over the longest punch of 0.5 s; the cap keeps a tween that
        // never ends from hanging the test.
        for (int i = 0; i < 40 && t.IsActive(); ++i) {
            world.Step(kDt);
            Vector3 d = c.read() - c.rest;
            // Euler read-back wraps: -1 degree reads 359.
            for (int k = 0; k < 3; ++k) d[k] = std::remainder(d[k], 360.f);
            maxDev = std::max(maxDev, glm::length(d));
            // Dividing the dot product by the length gives the signed deviation along the punch,
            // so a swing the other way does not count.
            reach = std::max(reach, glm::dot(d, c.punch) / len);
        }
        EXPECT_FALSE(t.IsActive());
        EXPECT_GT(reach, 0.5f * len);            // it does swing out along the punch
        EXPECT_LE(maxDev, len * 1.001f + 1e-4f);  // never further than the punch
        Vector3 back = c.read() - c.rest;
        for (int k = 0; k < 3; ++k) back[k] = std::remainder(back[k], 360.f);
        ExpectNear(back, Vector3(0), 1e-4f);
    }
}

TEST_F(TransformTweenTest, ShakeScaleStaysWithinStrengthAndSettles) {
    for (bool fade : {true, false}) {
        SCOPED_TRACE(fade);
        tf->SetLocalScale(Vector3(1));
        Tween t = Tweens::ShakeScale(tf, 0.6f, 0.3f, 10, 90, fade);
        float maxDev = 0;
        bool moved = false;
        for (int i = 0; i < 40 && t.IsActive(); ++i) {
            world.Step(kDt);
            Vector3 d = tf->GetLocalScale() - Vector3(1);
            // Strength bounds each axis on its own. The length of the vector could reach 0.3 *
            // sqrt(3), about 0.52, with no axis over 0.3.
            maxDev = std::max(maxDev, std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}));
            // Without this flag a shake that did nothing would pass the other checks.
            moved |= glm::length(d) > 0.01f;
        }
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(moved);
        EXPECT_LE(maxDev, 0.3f + 1e-4f);
        ExpectNear(tf->GetLocalScale(), Vector3(1), 1e-5f);
    }
}

TEST_F(TransformTweenTest, NullTransformIsAnErrorAndMakesNoTween) {
    Tween t = Tweens::Move(nullptr, Vector3(1), 1);
    EXPECT_FALSE(t.IsActive());
}
