#pragma once
// PolygonTriangulator: fills a simple polygon with triangles of decent shape (ground warning
// shapes). Ear clipping gives a first fill, edge flips make it constrained Delaunay, and
// Steiner points (circumcentres, segment midpoints) are added until no triangle has an angle
// below `minAngle` degrees. `threshold` is the shortest edge worth refining: triangles whose
// shortest edge is below it are kept as they are, so refinement always ends.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Triangulation {
    std::vector<Vector2> points;  // the polygon's corners first, in their order, then added points
    std::vector<int> triangles;   // three indices each, clockwise (front faces seen from +y in xz)
};

class PolygonTriangulator {
public:
    // False (with an error logged) for fewer than 3 distinct corners, no area, or a contour
    // that crosses itself. Corners may come in either turning direction.
    static bool Triangulate(const std::vector<Vector2>& contour, float minAngle, float threshold, Triangulation& out);
    // A flat mesh in the xz plane (the polygon's second coordinate becomes z), bounds set.
    // The last few polygons filled on this thread are remembered, so a shape drawn again
    // costs a copy instead of a triangulation.
    static std::unique_ptr<Mesh> TriangulateToMesh(const std::vector<Vector2>& contour, float minAngle, float threshold);
    // Smallest interior angle in degrees over all triangles.
    static float MinimumAngle(const Triangulation& t);
};

}  // namespace engine
