/*
 * Checks the ground shapes that Draw2DMesh draws: circles, arcs and rectangles, plain or charging
 * over a set time. Each draw call returns a parent object that carries the outline, with a child
 * named Fill that holds the mesh and its material, and the tests read both sides through two small
 * helpers. Geometry is checked straight after the call, since it is built at once. Charging shapes
 * also need the world stepped by frames or seconds, because their growth, pulsing and removal
 * happen over time.
 */
#include "game/characters/Draw2DMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Both helpers follow the child's name without a null check, so a shape whose child is not called
// Fill, or has no MeshRenderer, crashes the test instead of failing an expectation.
class Draw2DMeshTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    }
    // Resources is reached through static calls, so whatever a test loaded would otherwise still
    // be there for the next one.
    void TearDown() override { Resources::UnloadAll(); }

    static Transform* Fill(SceneObject* shape) { return shape->GetTransform()->Find("Fill"); }
    static Material* FillMaterial(SceneObject* shape) {
        return Fill(shape)->GetComponent<MeshRenderer>()->GetMaterial();
    }
};

// The 32 corners are doubled twice by midpoints, 32 to 64 to 128, which is why a corner falls on
// each fourth index.
TEST_F(Draw2DMeshTest, CircleOutlineHas128PointsLoopingOnTheRadius) {
    SceneObject* shape = Draw2DMesh::DrawCircle({3, 1, -2}, 2.f, {1, 0, 0, 1}, nullptr);
    EXPECT_EQ(shape->GetName(), "Shape");
    const Vector3 p = shape->GetTransform()->GetPosition();
    EXPECT_NEAR(p.y, 1.2f, 1e-5f);  // floats 0.2 above the point
    EXPECT_NEAR(p.x, 3.f, 1e-5f);
    auto* line = shape->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetPositionCount(), 128);
    EXPECT_TRUE(line->loop);
    EXPECT_FALSE(line->useWorldSpace);
    // Every fourth point is a corner of the 32-gon, on the radius; the first is at angle 0.
    for (int i = 0; i < 128; i += 4) EXPECT_NEAR(math::Magnitude(line->GetPosition(i)), 2.f, 1e-4f) << i;
    // Points are relative to the shape, so the first reads x = 2, the radius, although the shape
    // itself stands at x = 3.
    EXPECT_NEAR(line->GetPosition(0).x, 2.f, 1e-5f);
    // The last point is the midpoint closing the loop back to the first.
    const Vector3 last = line->GetPosition(127);
    const Vector3 beforeLast = line->GetPosition(126);
    const Vector3 first = line->GetPosition(0);
    EXPECT_NEAR(math::Magnitude(last - (beforeLast + first) * 0.5f), 0.f, 1e-5f);

    auto* fill = Fill(shape)->GetComponent<Draw2DMesh>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->vertices.size(), 32u);
    ASSERT_TRUE(fill->mesh);
    EXPECT_GE(fill->mesh->VertexCount(), 32);
    EXPECT_EQ(Fill(shape)->GetComponent<MeshFilter>()->GetSharedMesh(), fill->mesh.Get());
    // The outline shares the fill's own material, coloured as asked.
    Material* m = FillMaterial(shape);
    // With one material between them, a colour change on the fill shows on the outline too.
    EXPECT_EQ(line->GetSharedMaterial(), m);
    EXPECT_EQ(m->GetColor(Draw2DMesh::SHADER_COLOR_NAME), Color(1, 0, 0, 1));
    EXPECT_TRUE(Fill(shape)->GetComponent<MeshRenderer>()->OwnsMaterial(m));
}

TEST_F(Draw2DMeshTest, FitUVsSpanZeroToOneAndRepeatUVsAreWorldUnits) {
    SceneObject* shape = Draw2DMesh::DrawCircle({0, 0, 0}, 3.f, {1, 1, 1, 1}, nullptr);
    auto* fill = Fill(shape)->GetComponent<Draw2DMesh>();
    float lo = 1, hi = 0;
    for (const Vector2& uv : fill->mesh->uv) {
        lo = std::min({lo, uv.x, uv.y});
        hi = std::max({hi, uv.x, uv.y});
    }
    EXPECT_NEAR(lo, 0.f, 1e-5f);
    EXPECT_NEAR(hi, 1.f, 1e-5f);
    // Changing the type alone leaves the built mesh as it was; MakeMesh has to run again to write
    // new UVs. Radius 3 gives a width of 6, so the largest repeat UV is 6 where the fitted one was
    // 1.
    fill->uvType = Draw2DMesh::UVType::repeat;
    fill->MakeMesh();
    hi = 0;
    for (const Vector2& uv : fill->mesh->uv) hi = std::max({hi, uv.x, uv.y});
    EXPECT_NEAR(hi, 6.f, 1e-4f);
}

TEST_F(Draw2DMeshTest, ChargingCircleGrowsLinearlyPulsesAndIsGoneAtItsTime) {
    const float t = 2.f;
    SceneObject* shape = Draw2DMesh::DrawCircleCharge(t, {0, 0, 0}, 4.f, {1, 0, 0, 0.5f}, nullptr);
    // A Ref turns false once its object is destroyed, so these can still be asked after the shape
    // has gone, when the raw pointer can't be used.
    Ref<SceneObject> ref(shape);
    Ref<Transform> fill(Fill(shape));
    Ref<Material> m(FillMaterial(shape));
    EXPECT_EQ(fill->GetLocalScale(), Vector3(0.f));
    float peak = 0, low = 1;
    // A pulse: up near a x 1.3 after having been down near a x 0.7 (or at the start).
    int pulses = 0;
    bool armed = true;
    // Stops at 1.98 s of the 2 s, so the shape still exists for the checks on its final size
    // below; the three frames after them carry it past its end.
    for (float elapsed = 0; elapsed < t * 0.99f; elapsed += kFrame) {
        Frames(1);
        ASSERT_TRUE(ref);
        const float a = m->GetColor().a;
        peak = std::max(peak, a);
        low = std::min(low, a);
        // Two thresholds keep one swing from counting twice: after a count above 0.64, alpha must
        // fall below 0.36 before the next can count.
        if (armed && a > 0.64f) {
            ++pulses;
            armed = false;
        } else if (!armed && a < 0.36f) {
            armed = true;
        }
        // The window is one frame wide, so at most one frame is tested. The scale is read after
        // that frame has run, slightly past half time, which the tolerance covers.
        if (std::abs(elapsed - t / 2) < kFrame / 2) {
            EXPECT_NEAR(fill->GetLocalScale().x, 0.5f, 0.03f);  // linear: half way at half time
        }
    }
    EXPECT_NEAR(fill->GetLocalScale().x, 1.f, 0.03f);
    EXPECT_NEAR(peak, 0.65f, 0.02f);  // 0.5 x 1.3
    EXPECT_NEAR(low, 0.35f, 0.02f);   // 0.5 x 0.7
    EXPECT_EQ(pulses, 2);
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(fill);
}

TEST_F(Draw2DMeshTest, NinetyDegreeArcSpansFortyFiveEachSideOfItsDirection) {
    const Vector3 dir = math::Normalized(Vector3(1, 0.7f, 1));  // the height is dropped
    SceneObject* shape = Draw2DMesh::DrawArc({0, 0, 0}, dir, 5.f, 90.f, {1, 1, 0, 1}, nullptr);
    auto* fill = Fill(shape)->GetComponent<Draw2DMesh>();
    ASSERT_EQ(fill->vertices.size(), 22u);
    const Vector3 flat = math::Normalized(Vector3(1, 0, 1));
    float widest = 0;
    // Vertex 0 is left out, so the limit is checked on the other 21. Vertices are local and need
    // the shape's rotation before they can be compared with a world direction.
    for (size_t i = 1; i < fill->vertices.size(); ++i) {
        const Vector3 w = shape->GetTransform()->GetRotation() * fill->vertices[i];
        // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
        // that.
        const float deg = std::acos(std::clamp(glm::dot(math::Normalized(w), flat), -1.f, 1.f)) * math::kRad2Deg;
        widest = std::max(widest, deg);
        EXPECT_LE(deg, 45.f + 1e-2f);
    }
    EXPECT_NEAR(widest, 45.f, 1e-2f);
    EXPECT_EQ(shape->GetComponent<LineRenderer>()->GetPositionCount(), 44);
}

// Dropping the height of a straight-up direction leaves a zero vector, so the arc needs a fallback
// facing, which is +z.
TEST_F(Draw2DMeshTest, VerticalArcFacesWorldForward) {
    SceneObject* shape = Draw2DMesh::DrawArc({0, 0, 0}, {0, 1, 0}, 2.f, 60.f, {1, 1, 1, 1}, nullptr);
    const Vector3 f = shape->GetTransform()->Forward();
    EXPECT_NEAR(f.z, 1.f, 1e-5f);
}

// A length of 6 reaching x = 6 means the rectangle starts at the given point; centred on it, it
// would end at 3. The charge scales only z, so the fill has its full width from the start.
TEST_F(Draw2DMeshTest, RectangleStartsAtItsNearEdgeAndChargesForward) {
    const Quaternion q = math::Euler(0, 90, 0);
    SceneObject* shape = Draw2DMesh::DrawRectCharge(1.f, {0, 0, 0}, q, {2, 0, 6}, {0, 0, 1, 1}, nullptr);
    auto* line = shape->GetComponent<LineRenderer>();
    ASSERT_EQ(line->GetPositionCount(), 16);
    // Turned to face +x: the far corners sit at x = 6.
    EXPECT_NEAR(line->GetPosition(0).x, 6.f, 1e-4f);
    EXPECT_EQ(Fill(shape)->GetLocalScale(), Vector3(1, 1, 0));
    Seconds(0.5f);
    EXPECT_NEAR(Fill(shape)->GetLocalScale().z, 0.5f, 0.03f);
}

// Bad sizes still return a whole shape with its Fill child and material, only without a mesh, so
// callers need no null check on the result. The log capture is made anew for each case, so each
// must log exactly one error of its own.
TEST_F(Draw2DMeshTest, NoRadiusOrNoSpanSkipsTheFillWithOneError) {
    struct Case {
        const char* name;
        std::function<SceneObject*()> draw;
    };
    const Case cases[] = {
        {"zero circle", [] { return Draw2DMesh::DrawCircleCharge(1.f, {0, 0, 0}, 0.f, {1, 0, 0, 1}, nullptr); }},
        {"negative circle", [] { return Draw2DMesh::DrawCircle({0, 0, 0}, -1.f, {1, 0, 0, 1}, nullptr); }},
        {"zero arc", [] { return Draw2DMesh::DrawArc({0, 0, 0}, {0, 0, 1}, 0.f, 90.f, {1, 0, 0, 1}, nullptr); }},
        {"flat rect", [] { return Draw2DMesh::DrawRect({0, 0, 0}, math::Identity(), {0, 0, 3}, {1, 0, 0, 1}, nullptr); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        SceneObject* shape = c.draw();
        EXPECT_EQ(log.Errors(), 1) << c.name;
        auto* fill = Fill(shape)->GetComponent<Draw2DMesh>();
        EXPECT_FALSE(fill->mesh) << c.name;
        EXPECT_NE(FillMaterial(shape), nullptr) << c.name;
    }
    Seconds(1.2f);  // the charging one still goes at its time
}

// Input points keep their order at even indexes, each followed by the midpoint to its successor.
// The last wraps to the first: (2,0,2) and (0,0,0) give (1,0,1). An empty list has no first point
// to wrap to and comes back empty.
TEST_F(Draw2DMeshTest, SmoothLoopDoublesThePointsAndClosesTheLoop) {
    const std::vector<Vector3> square = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    const auto out = Draw2DMesh::GetSmoothLoopVectorList(square);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[1], Vector3(1, 0, 0));
    EXPECT_EQ(out[2], Vector3(2, 0, 0));
    EXPECT_EQ(out[5], Vector3(1, 0, 1));  // between the last point and the first
    EXPECT_TRUE(Draw2DMesh::GetSmoothLoopVectorList({}).empty());
}

}  // namespace
