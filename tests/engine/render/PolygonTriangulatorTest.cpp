/*
 * Checks that a polygon outline is filled with triangles that cover it exactly, wind clockwise and
 * avoid thin corners, and that bad outlines are refused with an error. Helpers build round
 * outlines and measure area in two independent ways, from the contour and from the triangles, so
 * the tests can compare them without knowing the triangulation itself. The later tests cover the
 * variant that returns a mesh, including repeated fills of one shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/PolygonTriangulator.h"

using namespace engine;

namespace {

// Points run counter-clockwise from (radius, 0). The first one isn't repeated at the end, as the
// contour closes itself.
std::vector<Vector2> Circle(float radius, int n) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = float(i) * 360.f / float(n) * math::kDeg2Rad;
        pts.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    return pts;
}

// A pie slice opening around the +y axis: the tip at the origin, then 21 rim points from 90 -
// angle / 2 to 90 + angle / 2 degrees. Above 180 degrees, as in arc_300, the tip becomes a concave
// corner.
std::vector<Vector2> Arc(float radius, float angle) {
    std::vector<Vector2> pts{{0, 0}};
    for (int i = 0; i <= 20; ++i) {
        float a = (90.f - angle / 2 + float(i) * angle / 20.f) * math::kDeg2Rad;
        pts.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    return pts;
}

// Shoelace formula. The modulo joins the last point to the first, and the absolute value makes the
// result independent of the winding.
double PolygonArea(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return std::fabs(a) / 2;
}

// Sum of triangle areas, and whether every triangle is clockwise.
double MeshArea(const Triangulation& t, bool& allClockwise) {
    double sum = 0;
    allClockwise = true;
    for (size_t i = 0; i < t.triangles.size(); i += 3) {
        Vector2 a = t.points[size_t(t.triangles[i])], b = t.points[size_t(t.triangles[i + 1])],
                c = t.points[size_t(t.triangles[i + 2])];
        // Twice the signed area of the triangle, negative when it is clockwise. A triangle with
        // zero area gives 0 and so fails the clockwise check too.
        double cross = double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
        if (cross >= 0) allClockwise = false;
        sum += std::fabs(cross) / 2;
    }
    return sum;
}

struct ShapeCase {
    const char* name;
    std::vector<Vector2> contour;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }


}  // namespace

class TriangulateShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TriangulateShapes, CoversThePolygonWithWellShapedTriangles) {
    const ShapeCase& c = GetParam();
    Triangulation t;
    LogCapture log;
    // The contour is filled with a wanted minimum angle of 26 degrees; 0.1 is the edge length
    // below which triangles needn't be refined further.
    ASSERT_TRUE(PolygonTriangulator::Triangulate(c.contour, 26.f, 0.1f, t));
    EXPECT_EQ(log.Errors(), 0);
    bool clockwise = false;
    // Gaps would make the sum too small and overlaps too large, so equal areas stand for exact
    // coverage. The tolerance is 0.1% of the polygon's own area, to suit small and big shapes
    // alike.
    EXPECT_NEAR(MeshArea(t, clockwise), PolygonArea(c.contour), 1e-3 * PolygonArea(c.contour));
    // The rectangle case is given clockwise and the others counter-clockwise, so the output
    // winding must not depend on that of the input.
    EXPECT_TRUE(clockwise);
    // The corners come first and unchanged, in the caller's order.
    for (size_t i = 0; i < c.contour.size(); ++i) EXPECT_EQ(t.points[i], c.contour[i]);
    // Every triangle meets the angle unless it is too small to refine.
    for (size_t i = 0; i < t.triangles.size(); i += 3) {
        // A triangulation of just this triangle lets MinimumAngle measure it alone. The full point
        // list is copied along so that the indices stay valid.
        Triangulation one;
        one.points = t.points;
        one.triangles = {t.triangles[i], t.triangles[i + 1], t.triangles[i + 2]};
        float shortest = 1e9f;
        for (int k = 0; k < 3; ++k)
            shortest = std::min(shortest, glm::length(t.points[size_t(t.triangles[i + k])] -
                                                      t.points[size_t(t.triangles[i + (k + 1) % 3])]));
        // Triangles with an edge under the limit are left out, since refinement may stop there
        // before the angle is reached.
        if (shortest >= 0.1f) {
            EXPECT_GE(PolygonTriangulator::MinimumAngle(one), 26.f - 1e-3f) << c.name << " " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriangulateShapes,
    ::testing::Values(ShapeCase{"circle", Circle(3.f, 32)}, ShapeCase{"big_circle", Circle(8.f, 32)},
                      ShapeCase{"arc_90", Arc(5.f, 90.f)}, ShapeCase{"arc_300", Arc(4.f, 300.f)},
                      ShapeCase{"rectangle", {{-1, 6}, {1, 6}, {1, 0}, {-1, 0}}},
                      ShapeCase{"l_shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases fail for different reasons: too few points, four points of which two are distinct, no
// area, and edges that cross at (1, 1). Each must return false, log exactly one error and leave no
// triangles behind.
TEST(PolygonTriangulator, RejectsWhatIsNotASimplePolygon) {
    struct Case {
        const char* name;
        std::vector<Vector2> contour;
    } cases[] = {
        {"two_points", {{0, 0}, {1, 0}}},
        {"repeated_points", {{0, 0}, {0, 0}, {1, 1}, {1, 1}}},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}},
        {"bow_tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Triangulation t;
        EXPECT_FALSE(PolygonTriangulator::Triangulate(c.contour, 26.f, 0.1f, t)) << c.name;
        EXPECT_EQ(log.Errors(), 1) << c.name;
        EXPECT_TRUE(t.triangles.empty());
    }
}

TEST(PolygonTriangulator, MeshLiesInTheHorizontalPlane) {
    auto mesh = PolygonTriangulator::TriangulateToMesh(Circle(2.f, 32), 26.f, 0.1f);
    ASSERT_TRUE(mesh);
    // The 32 corners are the minimum, as refinement may add points.
    EXPECT_GE(mesh->VertexCount(), 32);
    for (const Vector3& v : mesh->vertices) EXPECT_EQ(v.y, 0.f);
    EXPECT_NEAR(mesh->bounds.Size().x, 4.f, 1e-4f);
    // The contour's second coordinate becomes z in the mesh, so the circle's diameter of 4 shows
    // up in x and z while y stays flat.
    EXPECT_NEAR(mesh->bounds.Size().z, 4.f, 1e-3f);
    EXPECT_EQ(mesh->bounds.Size().y, 0.f);
    EXPECT_EQ(PolygonTriangulator::TriangulateToMesh({{0, 0}}, 26.f, 0.1f), nullptr);
}

// A polygon filled again (the boss's circles come back) gets the very same mesh, bit for bit
// and whatever else was filled in between; one that cannot be filled is reported every time.
TEST(PolygonTriangulator, AShapeFilledAgainGetsTheSameMesh) {
    const auto circle = Circle(5.f, 32);
    auto first = PolygonTriangulator::TriangulateToMesh(circle, 26.f, 0.1f);
    ASSERT_TRUE(first);
    // The warning circle's fill: its 32 corners and 20 refined points.
    EXPECT_EQ(first->VertexCount(), 52);
    // With 52 points, 32 of them on the outline, a full triangulation has 2 * 52 - 32 - 2 = 70
    // triangles, which fits 20 added points inside the circle.
    EXPECT_EQ(first->triangles.size(), 70u * 3u);
    for (int i = 0; i < 12; ++i) PolygonTriangulator::TriangulateToMesh(Circle(1.f + float(i), 32), 26.f, 0.1f);
    auto again = PolygonTriangulator::TriangulateToMesh(circle, 26.f, 0.1f);
    // The same outline with another edge limit is a different request. It comes before the
    // comparisons, so it must not disturb the result for 0.1.
    auto coarser = PolygonTriangulator::TriangulateToMesh(circle, 26.f, 0.5f);
    ASSERT_TRUE(again && coarser);
    EXPECT_EQ(again->vertices, first->vertices);
    EXPECT_EQ(again->triangles, first->triangles);
    Triangulation direct;
    ASSERT_TRUE(PolygonTriangulator::Triangulate(circle, 26.f, 0.1f, direct));
    // The mesh path and the direct call have to agree on the very same indices.
    EXPECT_EQ(direct.triangles, first->triangles);
    for (int i = 0; i < 2; ++i) {
        LogCapture log;
        EXPECT_EQ(PolygonTriangulator::TriangulateToMesh({{0, 0}, {1, 0}, {2, 0}}, 26.f, 0.1f), nullptr);
        EXPECT_EQ(log.Errors(), 1) << "call " << i;
    }
}
