/*
 * Keeps colour keys and alpha keys as two separate tracks, so each can have its own times. SetKeys
 * and Sort put both in time order, which Evaluate relies on: it samples each track on its own and
 * replaces the colour's alpha with the alpha track's value.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient() {
    colorKeys = {{Color::White(), 0.f}, {Color::White(), 1.f}};
    alphaKeys = {{1.f, 0.f}, {1.f, 1.f}};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    Sort();
}

void Gradient::Sort() {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
template <class Key, class V, class Get>
V Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Finds the first key at or after t. Keys at 0.2 and 0.6 with t = 0.3 blend at f = 0.25.
        // Of two keys at one time the earlier ends the blend, which makes a hard step.
        if (t > keys[i].time) continue;
        if (mode == Gradient::Mode::Fixed) return get(keys[i]);
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        float f = span > 0 ? (t - a.time) / span : 1.f;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; });
    c.a = Sample(alphaKeys, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace engine
