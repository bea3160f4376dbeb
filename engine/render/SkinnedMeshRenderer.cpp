#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::GetLocalBounds() const {
    if (Mesh* m = sharedMesh.Get()) return m->bounds;
    return {};
}

}  // namespace engine
