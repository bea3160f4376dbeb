/*
 * Builds tweens that move one UI property from its current value to a target over a duration. The
 * builders share a pattern: a getter and a setter lambda, each holding its own copy of a Ref to
 * the widget, go to Tweens::To, and SetTarget then names the widget as the tween's target. When
 * the Ref no longer resolves, the getter yields a neutral value and the setter does nothing, so a
 * late step never touches a dead widget.
 */
#pragma once
// Tweens of UI state: each reaches its widget by a Ref and dies with it.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitween {

inline Tween Fade(CanvasGroup* g, float to, float duration) {
    Ref<CanvasGroup> ref(g);
    return Tweens::To<float>([ref] { return ref ? ref->GetAlpha() : 0.f; },
                             [ref](float a) { if (CanvasGroup* c = ref.Get()) c->SetAlpha(a); }, to, duration)
        .SetTarget(Ref<Object>(g));
}

// Only alpha moves. The setter reads the colour afresh at each step and replaces just its a, so a
// change made to r, g or b while the fade runs is kept.
inline Tween Fade(Graphic* g, float to, float duration) {
    Ref<Graphic> ref(g);
    return Tweens::To<float>([ref] { return ref ? ref->GetColor().a : 0.f; },
                             [ref](float a) {
                                 if (Graphic* x = ref.Get()) {
                                     Color c = x->GetColor();
                                     c.a = a;
                                     x->SetColor(c);
                                 }
                             },
                             to, duration)
        .SetTarget(Ref<Object>(g));
}

// Writes the whole colour, alpha included. Run together with Fade on the same graphic, the two
// overwrite each other's alpha, and the later write of a frame shows.
inline Tween ColorTo(Graphic* g, Color to, float duration) {
    Ref<Graphic> ref(g);
    return Tweens::To<Color>([ref] { return ref ? ref->GetColor() : Color(); },
                             [ref](Color c) { if (Graphic* x = ref.Get()) x->SetColor(c); }, to, duration)
        .SetTarget(Ref<Object>(g));
}

inline Tween FillAmount(Image* image, float to, float duration) {
    Ref<Image> ref(image);
    return Tweens::To<float>([ref] { return ref ? ref->GetFillAmount() : 0.f; },
                             [ref](float v) { if (Image* x = ref.Get()) x->SetFillAmount(v); }, to, duration)
        .SetTarget(Ref<Object>(image));
}

inline Tween SizeDelta(RectTransform* rect, Vector2 to, float duration) {
    Ref<RectTransform> ref(rect);
    return Tweens::To<Vector2>([ref] { return ref ? ref->GetSizeDelta() : Vector2(0.f); },
                               [ref](Vector2 v) { if (RectTransform* x = ref.Get()) x->SetSizeDelta(v); }, to, duration)
        .SetTarget(Ref<Object>(rect));
}

inline Tween AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    Ref<RectTransform> ref(rect);
    return Tweens::To<Vector2>([ref] { return ref ? ref->GetAnchoredPosition() : Vector2(0.f); },
                               [ref](Vector2 v) { if (RectTransform* x = ref.Get()) x->SetAnchoredPosition(v); }, to,
                               duration)
        .SetTarget(Ref<Object>(rect));
}

}  // namespace engine::uitween
