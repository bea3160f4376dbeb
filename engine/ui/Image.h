#pragma once
// Image: a sprite on a rectangle. The sprite is named by its resource path (such as
// "Sprite/transparent"); this layer draws nothing, so the name is all it keeps.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    const std::string& GetSprite() const { return sprite; }
    void SetSprite(std::string path) { sprite = std::move(path); }
    bool HasSprite() const { return !sprite.empty(); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float GetFillAmount() const { return fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float v);

    template <class Archive>
    void Fields(Archive& a) {
        Graphic::Fields(a);
        a("sprite", sprite)("type", type)("fillMethod", fillMethod)("fillAmount", fillAmount)("fillOrigin", fillOrigin)(
            "fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
    }

private:
    std::string sprite;
    float fillAmount = 1.f;
};

}  // namespace engine
