/*
 * Drives a camera manager through custom camera switches, damping overrides, the map camera,
 * culling masks and the copied field of view. The fixture builds a small world with a main, a UI
 * and a map camera, one player camera that starts on, and two custom cameras that start off under
 * a common root. Tests call the manager, step simulated time, then read which camera objects are
 * on. Type 0 stands for the player camera in the manager's list and -1 for a custom one.
 */
#include <gtest/gtest.h>

#include "game/foundation/CameraManager.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {
struct CameraTest : testing_support::WorldTest {
    CameraManager* cams = nullptr;
    VirtualCamera* player = nullptr;
    VirtualCamera* intro = nullptr;
    VirtualCamera* quest = nullptr;

    VirtualCamera* Virtual(const char* name, Transform* parent, bool active) {
        SceneObject* o = world.CreateObject(name, parent);
        auto* v = o->AddComponent<VirtualCamera>();
        // Three different values, so that a damping override put back wrongly on one axis would
        // show.
        v->followDamping = Vector3(1, 2, 3);
        o->SetActive(active);
        return v;
    }
    Camera* MakeCamera(const char* name) {
        SceneObject* o = world.CreateObject(name);
        return o->AddComponent<Camera>();
    }
    void SetUp() override {
        Camera* main = MakeCamera("Main Camera");
        main->GetSceneObject()->SetTag("MainCamera");
        Camera* ui = MakeCamera("UI Camera");
        Camera* map = MakeCamera("Map Camera");
        map->orthographic = true;
        map->GetSceneObject()->SetActive(false);
        player = Virtual("PlayerCamera", nullptr, true);
        Transform* root = world.CreateObject("CustomCameras")->GetTransform();
        intro = Virtual("IntroVirtualCamera", root, false);
        quest = Virtual("QuestNavigationCamera", root, false);

        // Created unwoken so that every reference is set before Wake starts the component.
        SceneObject* o = world.CreateObjectUnwoken("CameraManager", nullptr);
        auto* m = static_cast<CameraManager*>(o->AddComponent(std::make_unique<CameraManager>(), kCallbackLateUpdate));
        m->virtualCameras = {Ref<VirtualCamera>(player)};
        m->mainCamera = Ref<Camera>(main);
        m->uiCamera = Ref<Camera>(ui);
        m->mapCamera = Ref<Camera>(map);
        m->customCameraRoot = Ref<Transform>(root);
        m->cameraBrain = Ref<CameraBrain>(main->GetSceneObject()->AddComponent<CameraBrain>());
        world.Wake(o);
        cams = m;
    }
    bool On(VirtualCamera* v) { return v->GetSceneObject()->ActiveSelf(); }
};
}  // namespace

TEST_F(CameraTest, ASecondCustomCameraIsIgnoredAndTheTimedReturnRestoresThePlayer) {
    Transform* target = world.CreateObject("target")->GetTransform();
    // The camera is asked to stay for 2.5 seconds. The intro request after 1 second comes too
    // early and is dropped, and at 1 + 1.6 = 2.6 seconds the player camera is back.
    cams->SetCustomCamera("QuestNavigationCamera", 2.5f, 1.f, 5, target);
    EXPECT_EQ(cams->GetCurrentType(), -1);
    EXPECT_TRUE(On(quest));
    EXPECT_FALSE(On(player));
    EXPECT_EQ(quest->GetFollow(), target);
    EXPECT_EQ(cams->GetMainCamera()->GetSceneObject()->GetComponent<CameraBrain>()->defaultBlend.style,
              CameraBlendStyle::HardOut);
    Seconds(1.f);
    cams->SetCustomCamera("IntroVirtualCamera", 5.f);
    EXPECT_FALSE(On(intro));
    Seconds(1.6f);
    EXPECT_EQ(cams->GetCurrentType(), 0);
    EXPECT_TRUE(On(player));
    EXPECT_FALSE(On(quest));
}

TEST_F(CameraTest, AnEndlessCustomCameraWaitsForOffAllThenATimedOneReturnsToThePlayer) {
    // A negative duration means no timed return, so the camera is still on after ten seconds.
    cams->SetCustomCamera("IntroVirtualCamera", -1, 2.f);
    Seconds(10.f);
    EXPECT_TRUE(On(intro));
    cams->OffAllCustomCamera();
    EXPECT_FALSE(On(intro));
    EXPECT_EQ(cams->GetCurrentType(), 0);
    EXPECT_FALSE(On(player));  // the timed return of the next one switches it on
    cams->SetCustomCamera("IntroVirtualCamera", 5.f, 2.f);
    Seconds(5.1f);
    EXPECT_TRUE(On(player));
    EXPECT_FALSE(On(intro));
    // An unknown name changes nothing.
    cams->SetCustomCamera("NoSuchCamera", 1.f);
    EXPECT_EQ(cams->GetCurrentType(), 0);
}

TEST_F(CameraTest, ASecondDampingOverrideKillsTheFirstAndOnlyItsCallbackRuns) {
    std::vector<std::string> done;
    cams->SetDamping(0, {10, 10, 10}, 1.f, [&] { done.push_back("first"); });
    EXPECT_EQ(player->followDamping, Vector3(10.f));
    Seconds(0.4f);
    // The second override starts at 0.4 s and ends at 1.4 s. At 1.3 s nothing has reported,
    // although the first would have ended at 1.0 s, and at 1.5 s the second alone has. The damping
    // returns to the original 1, 2, 3 and not to the 10 that was in force when the second began.
    cams->SetDamping(0, {20, 20, 20}, 1.f, [&] { done.push_back("second"); });
    EXPECT_EQ(player->followDamping, Vector3(20.f));
    Seconds(0.9f);
    EXPECT_TRUE(done.empty());
    Seconds(0.2f);
    EXPECT_EQ(done, (std::vector<std::string>{"second"}));
    EXPECT_EQ(player->followDamping, Vector3(1, 2, 3));
}

TEST_F(CameraTest, MapCameraCullingMaskAndUiFieldOfView) {
    cams->SetMapCameraPos({5, 0, 7});
    // With true the camera jumps to the target at height 100. With false it covers part of the gap
    // in one frame: 30 times 1/60 is half of the 10 units between 5 and 15, giving x = 10.
    cams->MapCameraUpdate(true);
    EXPECT_EQ(cams->mapCamera->GetTransform()->GetPosition(), Vector3(5, 100, 7));
    cams->SetMapCameraPos({15, 0, 7});
    Frames(1);
    cams->MapCameraUpdate(false);
    EXPECT_NEAR(cams->mapCamera->GetTransform()->GetPosition().x, 5.f + 10.f * 30.f / 60.f, 1e-3f);

    cams->DisableCullingMask("UI");
    EXPECT_FALSE(cams->GetMainCamera()->IsLayerVisible(5));
    cams->EnableCullingMask("UI");
    EXPECT_TRUE(cams->GetMainCamera()->IsLayerVisible(5));

    cams->GetMainCamera()->fieldOfView = 40.f;
    // The UI camera takes over the main camera's field of view during a frame, so one must pass
    // first.
    Frames(1);
    EXPECT_FLOAT_EQ(cams->GetUICamera()->fieldOfView, 40.f);
}
