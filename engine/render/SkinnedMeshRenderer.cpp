/*
 * Computes world bounds from the current bone positions and falls back to the base renderer's box
 * when no bone resolves.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Bounds SkinnedMeshRenderer::GetLocalBounds() const {
    if (Mesh* m = sharedMesh.Get()) return m->bounds;
    return {};
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    bool any = false;
    Bounds b;
    for (const auto& r : bones) {
        Transform* t = r.Get();
        if (!t) continue;
        Vector3 p = t->GetPosition();
        // The first live bone seeds the box, so the default Bounds never widens it.
        if (!any) {
            b = Bounds::FromMinMax(p, p);
            any = true;
        } else {
            b.Encapsulate(p);
        }
    }
    if (!any) return Renderer::GetBounds();
    Bounds local = GetLocalBounds();
    Vector3 e = local.extents;
    // Extents are half sizes: (0.5, 0.9, 0.3) gives a pad of 0.3, so Expand receives 0.6.
    float pad = std::min({e.x, e.y, e.z});
    b.Expand(pad * 2.f);
    return b;
}

}  // namespace engine
