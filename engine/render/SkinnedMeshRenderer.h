#pragma once
// SkinnedMeshRenderer: a renderer with its own mesh (bodies and armour). With bones, its world
// bounds follow them (a ragdoll that falls takes its bounds along): the box around every
// bone, grown by the mesh's half size on the smallest axis so limbs stay inside. Without
// bones the bounds are the mesh's.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* GetSharedMesh() const { return sharedMesh.Get(); }
    void SetSharedMesh(Mesh* m) { sharedMesh = Ref<Mesh>(m); }
    Bounds GetLocalBounds() const override;
    Bounds GetBounds() const override;

    std::vector<Ref<Transform>> bones;

    template <class Archive> void Fields(Archive& a) {
        Renderer::Fields(a);
        a("sharedMesh", sharedMesh)("bones", bones);
    }

private:
    Ref<Mesh> sharedMesh;
};

}  // namespace engine
