#pragma once
// The figure of the new-skin screen, wearing the skin just obtained.
#include <string>

#include "engine/render/SkinnedMeshRenderer.h"

class NewSkinPlayerDummy : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinMesh;

    template <class A>
    void Fields(A& a) {
        a("skinMesh", skinMesh);
    }

    // An unknown skin leaves the figure's body as it is.
    void Init(const std::string& guid);
};
