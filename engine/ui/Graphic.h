#pragma once
// Graphic: something a canvas would draw, and what the event system hits. Its colour is
// the authored one; the tint is kept apart from it (buttons and fades write the tint, game
// code writes the colour), and what would be drawn is colour x tint x the canvas groups'
// alpha. Cross-fades of the tint run in the tween phase.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Behaviour {
public:
    static void Require(SceneObject& o);

    Color color = Color::White();
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    const Color& GetTint() const { return tint; }
    // Sets the tint at once, ending any cross-fade.
    void SetTint(const Color& c);
    // Fades the tint to `target` over `duration` seconds (game time, or real time with
    // ignoreTimeScale). Without useAlpha the alpha of the tint stays; without useRGB the
    // colour channels stay. A duration of 0 or less sets it at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsFading() const { return fading; }

    // Colour x tint x the alpha of the canvas groups above.
    Color GetDisplayColor() const;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // True when the screen point lies on this graphic (its rectangle through its canvas).
    virtual bool Raycast(Vector2 screenPoint) const;

    // Called by the UI system's fade step.
    void AdvanceFade(float scaledDelta, float unscaledDelta);

    template <class Archive>
    void Fields(Archive& a) {
        a("color", color)("raycastTarget", raycastTarget);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    Color tint = Color::White();
    Color fadeFrom, fadeTo;
    float fadeDuration = 0, fadeElapsed = 0;
    bool fadeIgnoreTimeScale = true;
    bool fading = false;
    bool fadeListed = false;  // in the UI system's fade list
    mutable Ref<RectTransform> rect;
    int32_t registryIndex = -1;
};

}  // namespace engine
