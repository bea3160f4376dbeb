/*
 * Gives the filter a private mesh, copied or adopted, and points the shared reference at it.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::GetMesh() {
    Mesh* m = sharedMesh.Get();
    if (!m) return nullptr;
    // A shared mesh set later differs from the owned one and is copied anew.
    if (m != owned.get()) {
        owned = m->Copy();
        sharedMesh = Ref<Mesh>(owned.get());
    }
    return owned.get();
}

Mesh* MeshFilter::AdoptMesh(std::unique_ptr<Mesh> m) {
    owned = std::move(m);
    sharedMesh = Ref<Mesh>(owned.get());
    return owned.get();
}

}  // namespace engine
