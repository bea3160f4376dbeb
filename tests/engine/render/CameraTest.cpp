/*
 * Checks Camera's mapping between world and screen, its choice of main camera, its layer mask and
 * where its pixel size comes from. Expected points are worked out by hand from a 1080 x 1920
 * default screen whose centre is (540, 960), with y growing upwards and z holding the depth in
 * front of the camera. Screen is global state that tests change, so the fixture resets it after
 * each one. The parameterised suite runs one round trip over several poses and both projections,
 * while the single tests pin exact numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::WorldTest {
protected:
    // Without the reset, a resolution set by one test would carry over and shift the hand-computed
    // pixel positions of the next.
    void TearDown() override { Screen::Reset(); }
    Camera* MakeCamera(const char* name, const char* tag = "MainCamera") {
        SceneObject* o = world.CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }
};

// Compares per component with a tolerance, since projecting and unprojecting in floats doesn't
// give back exact values.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in failure messages
// instead of raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }


const ProjectionCase kProjectionCases[] = {
    {"perspective_default", false, {0, 0, 0}, {0, 0, 0}, 1080, 1920},
    {"perspective_tilted", false, {3, 12, -8}, {45, 30, 0}, 1080, 1920},
    {"perspective_landscape", false, {-5, 2, 4}, {10, 200, 5}, 1920, 1080},
    {"orthographic_map", true, {0, 100, 0}, {90, 0, 0}, 1080, 1920},
    {"orthographic_turned", true, {7, 3, -2}, {20, -70, 0}, 800, 600},
};

}  // namespace

// CameraTest already derives from a GoogleTest fixture, so only the parameter interface is mixed
// in; TestWithParam would bring in a second Test base.
class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, WorldScreenWorldRoundTripAndRayThroughPoint) {
    const ProjectionCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    Camera* cam = MakeCamera("Cam");
    cam->orthographic = c.orthographic;
    cam->orthographicSize = 20;
    cam->GetTransform()->SetPosition(c.cameraPosition);
    cam->GetTransform()->SetEulerAngles(c.cameraEuler);

    // Offsets are in the camera's own space with z above zero, so the points lie in front of it
    // whatever its pose.
    const Vector3 offsets[] = {{0, 0, 10}, {2, -3, 15}, {-4, 5, 30}, {0.5f, 0.5f, 1}};
    for (const Vector3& local : offsets) {
        // This local hides the fixture's world for the rest of the loop body.
        Vector3 world = cam->GetTransform()->TransformPoint(local);
        Vector3 screen = cam->WorldToScreenPoint(world);
        // Screen z is the distance along the camera's forward axis, not the straight distance to
        // the point. ScreenToWorldPoint needs it to find the way back.
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        ExpectNear(cam->ScreenToWorldPoint(screen), world);

        Ray ray = cam->ScreenPointToRay(screen);
        Vector3 toPoint = world - ray.origin;
        // The direction has unit length, so the dot product is the distance along the ray to the
        // spot nearest the point. If the ray really passes through the point, GetPoint at that
        // distance lands on it.
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.f);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

// The lambda turns the case name into the test name, so names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraProjection, ::testing::ValuesIn(kProjectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, PerspectiveMapsTheViewEdgesToTheScreenEdges) {
    Camera* cam = MakeCamera("Cam");
    cam->fieldOfView = 90;  // half-height at distance d is d
    // A point on the view axis lands in the middle of the screen, at half of 1080 and half of
    // 1920.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 960, 10});
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {540, 1920, 10});
    // Portrait: the half-width is the half-height times 1080/1920.
    ExpectNear(cam->WorldToScreenPoint({-10 * 1080.f / 1920.f, -10, 10}), {0, 0, 10});
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera("Map");
    cam->orthographic = true;
    cam->orthographicSize = 10;
    // Height 10 is the top edge at depth 3 and at depth 50 alike: without perspective, depth
    // changes z and nothing else.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 3}), {540, 1920, 3});
    ExpectNear(cam->WorldToScreenPoint({0, 10, 50}), {540, 1920, 50});
    // Even from the screen corner the ray runs straight along forward, as orthographic rays are
    // parallel.
    Ray r = cam->ScreenPointToRay({0, 0, 0});
    ExpectNear(r.direction, {0, 0, 1});
}

TEST_F(CameraTest, ScreenSizeComesFromTheSettingsOrTheTargetTexture) {
    Camera* cam = MakeCamera("Cam");
    EXPECT_EQ(cam->PixelWidth(), 1080);
    EXPECT_EQ(cam->PixelHeight(), 1920);
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(cam->PixelWidth(), 720);
    {
        LogCapture log;
        // A zero width is refused with one error and the previous resolution stays, so Width still
        // reads 720 afterwards.
        Screen::SetResolution(0, 100);
        EXPECT_EQ(log.Errors(), 1);
    }
    EXPECT_EQ(Screen::Width(), 720);
    RenderTexture rt;
    rt.width = 256;
    rt.height = 128;
    // A target texture takes over from the screen: the width becomes 256 and the aspect 256 / 128
    // = 2.
    cam->targetTexture = Ref<RenderTexture>(&rt);
    EXPECT_EQ(cam->PixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.f);
}

// Candidates queue in the order in which they were enabled. Disabling the component, deactivating
// its object or destroying it takes a camera out of the queue, and coming back puts it at the end.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* ui = MakeCamera("UI Camera", "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("Main A");
    Camera* second = MakeCamera("Main B");
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);  // re-enabled cameras queue behind
    EXPECT_EQ(Camera::Main(), second);
    second->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    world.DestroyImmediate(first->GetSceneObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    // The list holds active cameras whatever their tag, so the untagged one is what remains; Main
    // B is still inactive.
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{ui});
}

TEST_F(CameraTest, CullingMaskBitsFollowLayerNumbers) {
    Camera* cam = MakeCamera("Cam");
    EXPECT_TRUE(cam->IsLayerVisible(5));
    cam->SetLayerVisible(5, false);
    EXPECT_FALSE(cam->IsLayerVisible(5));
    // Clearing layer 5 clears bit 5 alone. Setting it again gives -1, the value with all 32 bits
    // set.
    EXPECT_EQ(cam->cullingMask, ~(1 << 5));
    cam->SetLayerVisible(5, true);
    EXPECT_EQ(cam->cullingMask, -1);
    cam->cullingMask = 0;
    // Layer 31 is the sign bit of the int mask and has to work like the others. Layer 32 has no
    // bit, so it is reported as an error.
    cam->SetLayerVisible(31, true);
    EXPECT_TRUE(cam->IsLayerVisible(31));
    EXPECT_FALSE(cam->IsLayerVisible(0));
    LogCapture log;
    cam->SetLayerVisible(32, true);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(CameraTest, BatchProjectionMatchesSinglePoints) {
    Camera* cam = MakeCamera("Cam");
    cam->GetTransform()->SetPosition({1, 2, 3});
    cam->GetTransform()->SetEulerAngles({30, 40, 0});
    std::vector<Vector3> pts = {{0, 0, 10}, {5, 1, 20}, {-3, 4, 8}};
    std::vector<Vector3> out(pts.size());
    // The output array is sized by the caller beforehand and must hold as many points as are
    // passed in.
    cam->WorldToScreenPoints(pts.data(), out.data(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) ExpectNear(out[i], cam->WorldToScreenPoint(pts[i]));
}

// Settings are changed between calls on the same camera, without stepping a frame, so a stale
// matrix would show up at once.
TEST_F(CameraTest, ProjectionFollowsEveryChangeOfPoseAndSettings) {
    SceneObject* rig = world.CreateObject("Rig");
    Camera* cam = MakeCamera("Cam");
    cam->GetTransform()->SetParent(rig->GetTransform());
    Vector3 p(0, 0, 10);
    ExpectNear(cam->WorldToScreenPoint(p), {540, 960, 10});
    rig->GetTransform()->SetPosition({0, 0, 5});  // the parent moves the camera
    EXPECT_NEAR(cam->WorldToScreenPoint(p).z, 5, 1e-4f);
    cam->fieldOfView = 90;
    // The rig left the camera 5 away from the point, and at 90 degrees the half-height there is 5,
    // so y = 5 is the top edge.
    ExpectNear(cam->WorldToScreenPoint({0, 5, 10}), {540, 1920, 5});
    cam->orthographic = true;
    cam->orthographicSize = 2.5f;
    // Height 5 is two half-heights of 2.5 above the centre: 960 + 2 * 960 = 2880. Points outside
    // the view are not clamped to the screen.
    ExpectNear(cam->WorldToScreenPoint({0, 5, 10}), {540, 2880, 5});
    Screen::SetResolution(1080, 960);
    ExpectNear(cam->WorldToScreenPoint({0, 2.5f, 10}), {540, 960, 5});
}
