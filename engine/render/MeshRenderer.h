#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds GetLocalBounds() const override;
};

}  // namespace engine
