#pragma once
// A sprite: a rectangle of a texture with a pivot, shown by UI images.
#include "engine/core/Math.h"
#include "engine/content/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
public:
    Ref<Texture> texture;
    Vector4 rect{0.f};  // x, y, width, height in texture pixels
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;

    template <class Archive> void Fields(Archive& a) {
        a("texture", texture)("rect", rect)("pivot", pivot)("pixelsPerUnit", pixelsPerUnit);
    }
};

}  // namespace engine
