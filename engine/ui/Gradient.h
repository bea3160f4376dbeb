#pragma once
// Gradient: colour keys and alpha keys over 0..1, blended or stepped.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
    template <class Archive>
    void Fields(Archive& a) {
        a("color", color)("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    template <class Archive>
    void Fields(Archive& a) {
        a("alpha", alpha)("time", time);
    }
};

class Gradient {
public:
    enum class Mode { Blend = 0, Fixed = 1 };

    // White, opaque, from 0 to 1.
    Gradient();
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    Mode mode = Mode::Blend;

    // Before the first key its value, after the last its value; Fixed takes the first key
    // at or after t.
    Color Evaluate(float t) const;

    template <class Archive>
    void Fields(Archive& a) {
        a("mode", mode)("colorKeys", colorKeys)("alphaKeys", alphaKeys);
    }
    // After a loader wrote the keys directly: puts them in time order.
    void Sort();

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

}  // namespace engine
