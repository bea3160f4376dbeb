#pragma once
// Walkable (or blocking) geometry baked into the navigation mesh. Content puts one on each
// ground piece; it is read once, when the scene is built, whether its object is active or not.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class NavMeshSourceShape { BOX, MESH };

class NavMeshSource final : public Component {
public:
    NavMeshSource();

    NavMeshSourceShape shape = NavMeshSourceShape::BOX;
    // BOX: a box in local space.
    Vector3 center{0.f};
    Vector3 size{1.f};
    // MESH: triangles in local space (three indices per triangle; either winding).
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    // Off: the geometry only blocks (walls, rocks), nothing on it is walkable.
    bool walkable = true;
    int area = 0;  // 0..15

    template <class Archive>
    void Fields(Archive& a) {
        a("shape", shape)("center", center)("size", size)("vertices", vertices)("indices", indices)(
            "walkable", walkable)("area", area);
    }

    // The source's triangles in world space appended to `out` (three points each).
    void AppendWorldTriangles(std::vector<Vector3>& out) const;
};

}  // namespace engine
