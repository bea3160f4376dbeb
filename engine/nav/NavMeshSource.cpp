#include "engine/nav/NavMeshSource.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

NavMeshSource::NavMeshSource() {
    // The mesh is built when the scene is, before anything wakes: the system has to exist by
    // then, and a scene with ground is the one that needs it.
    if (World::HasCurrent()) World::Current().GetSystem<NavMeshSystem>();
}

void NavMeshSource::AppendWorldTriangles(std::vector<Vector3>& out) const {
    const Matrix4& m = GetTransform()->LocalToWorldMatrix();
    auto world = [&](const Vector3& p) { return Vector3(m * Vector4(p, 1.f)); };
    if (shape == NavMeshSourceShape::BOX) {
        Vector3 h = size * 0.5f;
        Vector3 v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = world(center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
        // Two triangles per face; corners indexed by their x, y, z bits.
        static constexpr int faces[6][4] = {{0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1},
                                            {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            out.insert(out.end(), {v[f[0]], v[f[1]], v[f[2]], v[f[0]], v[f[2]], v[f[3]]});
        }
        return;
    }
    const int n = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            Log::Error("NavMeshSource '{}': triangle {} points past the {} vertices", GetSceneObject()->GetName(),
                       i / 3, n);
            return;
        }
        out.insert(out.end(), {world(vertices[a]), world(vertices[b]), world(vertices[c])});
    }
}

}  // namespace engine
