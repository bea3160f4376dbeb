#pragma once
// Mesh: geometry kept for its bounds and for code that builds or reads it (warning shapes,
// equipment models). Content meshes carry their bounds; meshes built by code recompute them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/content/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle, clockwise seen from the front
    std::vector<Vector2> uv;
    std::vector<Vector3> normals;
    Bounds bounds;

    int VertexCount() const { return int(vertices.size()); }
    void SetVertices(std::vector<Vector3> v) { vertices = std::move(v); }
    // Logs and keeps the old list when an index is out of range or the count is not a multiple of 3.
    bool SetTriangles(std::vector<int> t);
    void SetUVs(std::vector<Vector2> u) { uv = std::move(u); }
    void RecalculateBounds();
    void Clear();
    std::unique_ptr<Mesh> Copy() const;

    template <class Archive> void Fields(Archive& a) {
        a("vertices", vertices)("triangles", triangles)("uv", uv)("normals", normals)
         ("boundsCenter", bounds.center)("boundsExtents", bounds.extents);
    }
};

}  // namespace engine
