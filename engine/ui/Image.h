/*
 * Adds a sprite and the settings for how it is drawn and filled to Graphic, which supplies colour,
 * tint and hit test. The layout code counts an image as preferring size 0, whatever its sprite.
 */
#pragma once
// Image: a sprite on a rectangle (a sprite asset; content names it by resource path).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(const Sprite* s) { sprite = Ref<Sprite>(s); }
    void SetSprite(Ref<Sprite> s) { sprite = s; }
    bool HasSprite() const { return static_cast<bool>(sprite); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float GetFillAmount() const { return fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float v);

    // Archives the base fields first, so colour and raycastTarget go along with the image's own.
    template <class Archive>
    void Fields(Archive& a) {
        Graphic::Fields(a);
        a("sprite", sprite)("type", type)("fillMethod", fillMethod)("fillAmount", fillAmount)("fillOrigin", fillOrigin)(
            "fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
    }

private:
    Ref<Sprite> sprite;
    // Starts full. Code outside sets it through SetFillAmount, which turns 1.5 into 1 and -0.2
    // into 0.
    float fillAmount = 1.f;
};

}  // namespace engine
