#pragma once
// SkinnedMeshRenderer: a renderer with its own mesh (bodies and armour). Bones are not posed
// here; the bounds are the mesh's.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* GetSharedMesh() const { return sharedMesh.Get(); }
    void SetSharedMesh(Mesh* m) { sharedMesh = Ref<Mesh>(m); }
    Bounds GetLocalBounds() const override;

    template <class Archive> void Fields(Archive& a) {
        Renderer::Fields(a);
        a("sharedMesh", sharedMesh);
    }

private:
    Ref<Mesh> sharedMesh;
};

}  // namespace engine
