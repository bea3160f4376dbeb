#pragma once
// MeshFilter: which mesh a mesh renderer on the same object shows. It can own a mesh made by
// code (warning shapes), which then lives and dies with the filter.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    Mesh* GetSharedMesh() const { return sharedMesh.Get(); }
    void SetSharedMesh(Mesh* m) { sharedMesh = Ref<Mesh>(m); }
    // The filter's own mesh: a copy of the shared one made on first use (nullptr without one).
    Mesh* GetMesh();
    // Takes ownership of a mesh built by code and shows it.
    Mesh* AdoptMesh(std::unique_ptr<Mesh> m);

    template <class Archive> void Fields(Archive& a) { a("sharedMesh", sharedMesh); }

private:
    Ref<Mesh> sharedMesh;
    std::unique_ptr<Mesh> owned;
};

}  // namespace engine
