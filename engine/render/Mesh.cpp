/*
 * Checks, measures, clears and copies mesh geometry held in plain arrays. Bounds are stored, not
 * derived on demand, so changed vertices need a RecalculateBounds call.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

// Set the vertices first, because indices are checked against the current vertex count. With 4
// vertices, 0 to 3 pass. The list is replaced after the whole check, so a failure changes nothing.
bool Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} triangle indices is not a multiple of 3", GetName(), t.size());
        return false;
    }
    for (int i : t) {
        if (i < 0 || i >= VertexCount()) {
            Log::Error("Mesh '{}': triangle index {} is outside the {} vertices", GetName(), i, VertexCount());
            return false;
        }
    }
    triangles = std::move(t);
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    normals.clear();
    bounds = Bounds();
}

std::unique_ptr<Mesh> Mesh::Copy() const {
    auto m = std::make_unique<Mesh>();
    m->SetName(GetName());
    m->vertices = vertices;
    m->triangles = triangles;
    m->uv = uv;
    m->normals = normals;
    m->bounds = bounds;
    return m;
}

}  // namespace engine
