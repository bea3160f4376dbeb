/*
 * Drives a camera through its brain frame by frame and checks which virtual camera is followed,
 * how a change is blended and how a follow target is chased. The fixture puts Camera and
 * CameraBrain on one object; the tests add virtual cameras, step the world with Frames or Seconds,
 * then read the brain or the camera's transform. Changes are followed by at least one frame before
 * the result is read. The blend numbers count on 60 frames making one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class CameraRigTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        SceneObject* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<Camera>();
        brain = o->AddComponent<CameraBrain>();
    }
    // No frame runs in here, so position, priority and active state are in place together by the
    // next Frames call. Creation order matters to the callers, since it settles ties in priority.
    VirtualCamera* MakeVcam(const char* name, int priority, Vector3 pos, bool active = true) {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform()->SetPosition(pos);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        o->SetActive(active);
        return v;
    }
    Vector3 CameraPos() const { return camera->GetTransform()->GetPosition(); }
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(CameraRigTest, LiveIsHighestPriorityThenMostRecentlyActivated) {
    VirtualCamera* player = MakeVcam("Player", 10, {0, 10, -10});
    VirtualCamera* low = MakeVcam("Low", 5, {50, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), player);
    EXPECT_EQ(CameraPos(), Vector3(0, 10, -10));  // the first live camera is a cut

    VirtualCamera* intro = MakeVcam("Intro", 10, {5, 5, 5});
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), intro);  // equal priority: the newer wins

    // Off and on again with no frame between: the activation order must change even though the
    // brain never ran while the object was inactive.
    player->GetSceneObject()->SetActive(false);
    player->GetSceneObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), player);  // re-activation makes it the newest

    player->GetSceneObject()->SetActive(false);
    intro->GetSceneObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), low);
    // Disabling just the component withdraws the camera as well. It was the last candidate, so the
    // brain falls back to null.
    low->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), nullptr);
}

TEST_F(CameraRigTest, ChangeBlendsWithTheDefaultBlendAndRecordsIt) {
    MakeVcam("Player", 10, {0, 0, 0});
    // Player has to be live before the next camera appears, otherwise the change would be a cut
    // from nothing and not a blend.
    Frames(2);
    brain->defaultBlend = {CameraBlendStyle::HardOut, 1.f};
    VirtualCamera* quest = MakeVcam("QuestNavigationCamera", 20, {10, 0, 0});
    Frames(1);
    const CameraBrain::Blend& blend = brain->GetActiveBlend();
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(blend.to.Get(), quest);
    EXPECT_EQ(blend.definition.style, CameraBlendStyle::HardOut);
    EXPECT_FLOAT_EQ(blend.definition.time, 1.f);
    // The first frame of a blend still shows the outgoing pose, so the 30 frames below are counted
    // from zero progress.
    EXPECT_EQ(CameraPos(), Vector3(0, 0, 0));

    Frames(30);  // half way in time; hard-out is already 1 - 0.5^3 = 0.875 there
    EXPECT_NEAR(CameraPos().x, 8.75f, 0.05f);
    Frames(30);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPos().x, 10.f, 1e-4f);

    // A Cut ignores its time: with 1 s set, the camera is still back at Player after a single
    // frame.
    brain->defaultBlend = {CameraBlendStyle::Cut, 1.f};
    quest->GetSceneObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(CameraPos(), Vector3(0, 0, 0));
}

// At t = 0.25 the expected values are t^2 = 0.0625 for EaseIn, 1 - 0.75^2 = 0.4375 for EaseOut,
// 3t^2 - 2t^3 = 0.15625 for EaseInOut, 1 - 0.75^3 = 0.578125 for HardOut and t^3 = 0.015625 for
// HardIn. Whatever the style, the curve has to end on 1, or a finished blend would stop short of
// its target.
TEST_F(CameraRigTest, BlendCurves) {
    struct Case {
        CameraBlendStyle style;
        float at_quarter;
    } cases[] = {
        {CameraBlendStyle::Cut, 1.f},           {CameraBlendStyle::Linear, 0.25f},
        {CameraBlendStyle::EaseIn, 0.0625f},    {CameraBlendStyle::EaseOut, 0.4375f},
        {CameraBlendStyle::EaseInOut, 0.15625f}, {CameraBlendStyle::HardOut, 0.578125f},
        {CameraBlendStyle::HardIn, 0.015625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CameraBlendDefinition::Evaluate(c.style, 0.25f), c.at_quarter, 1e-6f) << int(c.style);
        EXPECT_NEAR(CameraBlendDefinition::Evaluate(c.style, 1.f), 1.f, 1e-6f);
    }
}

TEST_F(CameraRigTest, FollowBodyDampsEachAxisOnItsOwn) {
    SceneObject* hero = world.CreateObject("Hero");
    VirtualCamera* v = MakeVcam("Player", 10, {0, 0, 0});
    v->SetFollow(hero->GetTransform());
    v->followOffset = {0, 10, -10};
    // Damping is the time in seconds in which 99% of a gap is closed, given per axis; zero follows
    // at once.
    v->followDamping = {0, 1, 2};
    Frames(1);
    EXPECT_EQ(CameraPos(), Vector3(0, 10, -10));  // a camera switched on starts on its point

    hero->GetTransform()->SetPosition({6, 6, 6});
    Seconds(1.f);
    Vector3 p = CameraPos();
    EXPECT_NEAR(p.x, 6.f, 1e-4f);               // no damping: at once
    EXPECT_NEAR(p.y, 10 + 6 * 0.99f, 0.01f);     // 1 s damping: 99% after 1 s
    EXPECT_NEAR(p.z, -10 + 6 * 0.9f, 0.01f);     // 2 s damping: 90% after 1 s
    // The chase moves the virtual camera's own transform, and the brain copies that pose to the
    // real camera.
    EXPECT_EQ(v->GetTransform()->GetPosition(), p);

    // A stronger damping set later (the teleport) slows the chase from then on.
    v->followDamping = {10, 10, 10};
    // The gap on x is now 100. With 10 s damping one frame closes 1 - 0.01^(1/600), about 0.77%,
    // so x goes from 6 to roughly 6.77.
    hero->GetTransform()->SetPosition({106, 6, 6});
    Frames(1);
    EXPECT_LT(CameraPos().x, 7.f);
}

TEST_F(CameraRigTest, DampIsFrameRateIndependent) {
    float at60 = 0, gap = 1;
    for (int i = 0; i < 60; ++i) {
        // Damp returns the part of the gap to close in this step, not what remains, so the caller
        // subtracts it. Both loops cover one second, and with 0.5 s damping each ends near 1 -
        // 0.01^2 = 0.9999.
        float step = VirtualCamera::Damp(gap, 0.5f, 1.f / 60.f);
        at60 += step;
        gap -= step;
    }
    float at10 = 0;
    gap = 1;
    for (int i = 0; i < 10; ++i) {
        float step = VirtualCamera::Damp(gap, 0.5f, 0.1f);
        at10 += step;
        gap -= step;
    }
    EXPECT_NEAR(at60, at10, 1e-4f);
    // Zero damping hands back the whole gap, whatever the time step.
    EXPECT_FLOAT_EQ(VirtualCamera::Damp(3.f, 0.f, 0.016f), 3.f);
}
