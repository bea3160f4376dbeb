/*
 * Builds tweens that read and write a material's colour property through a reference held by the
 * callbacks. If the material goes away, reads give a default and writes do nothing.
 */
#pragma once
// Tweens of a material's colour or alpha by property name ("_BaseColor").
#include <string>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine::materialtween {

// The whole colour is written, alpha included, so running this beside Fade on the same property
// makes both write alpha.
inline Tween ColorTo(Material* m, Color to, float duration, std::string property = Material::kBaseColor) {
    Ref<Material> ref(m);
    return Tweens::To<Color>([ref, property] { return ref ? ref->GetColor(property) : Color(); },
                             [ref, property](Color c) { if (Material* x = ref.Get()) x->SetColor(property, c); }, to,
                             duration)
        .SetTarget(Ref<Object>(m));
}

inline Tween Fade(Material* m, float to, float duration, std::string property = Material::kBaseColor) {
    Ref<Material> ref(m);
    return Tweens::To<float>([ref, property] { return ref ? ref->GetColor(property).a : 0.f; },
                             [ref, property](float a) {
                                 if (Material* x = ref.Get()) {
                                     // The colour is read again at each step, so red, green and
                                     // blue changes made during the fade survive.
                                     Color c = x->GetColor(property);
                                     c.a = a;
                                     x->SetColor(property, c);
                                 }
                             },
                             to, duration)
        .SetTarget(Ref<Object>(m));
}

}  // namespace engine::materialtween
