#pragma once
// Texture assets. Nothing is uploaded anywhere: a texture is a name and a size that
// materials, sprites and cameras refer to.
#include "engine/content/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
    template <class Archive> void Fields(Archive& a) { a("width", width)("height", height); }
};

// A texture a camera draws into instead of the screen.
class RenderTexture : public Texture {};

}  // namespace engine
