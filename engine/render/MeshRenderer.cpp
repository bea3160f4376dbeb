/*
 * Takes local bounds from the sibling filter's mesh as stored, or default bounds without a filter
 * or mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::GetLocalBounds() const {
    if (auto* f = GetComponent<MeshFilter>())
        if (Mesh* m = f->GetSharedMesh()) return m->bounds;
    return {};
}

}  // namespace engine
