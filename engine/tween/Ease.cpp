/*
 * Maps a time fraction to an eased fraction with closed formulas that keep no state between calls.
 * Evaluate pins both ends, picks the formula for the ease and hands the elastic, bounce and flash
 * families to the helpers above it. The parameter s serves as back overshoot or elastic amplitude,
 * and period as elastic period or flash count, so their meaning depends on the ease. Results may
 * leave the range 0 to 1 for back and elastic eases.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.f;
constexpr float kTwoPi = kPi * 2.f;

// Four parabolas of equal steepness, each shifted to its own low point. At t = 0.5 the second
// applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude below 1 is treated as 1 (the curve would not reach its end otherwise).
float ElasticShift(float& amplitude, float period) {
    // Raises the caller's amplitude as well, so callers must use it only after this call.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // The shift makes the sine equal 1/amplitude in size where the swing must meet 0 or 1. For
    // amplitude 1.70158 and period 0.3 it is about 0.03.
    return period / kTwoPi * std::asin(1 / amplitude);
}

float InElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    t -= 1;
    return -(a * std::pow(2.f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    // The formula still carries a remainder of up to a/1024 at t = 1, so the ends are returned
    // outright.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    return a * std::pow(2.f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    // Now runs from -1 to 1; both halves give 0.5 at the middle, so they join.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.f, 10 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

// Flashes go back and forth `count` times along the curve, then settle at the end.
float FlashCurve(float t, float count, int dir) {
    int n = count < 1 ? 1 : static_cast<int>(std::ceil(count));
    float step = 1.f / n;
    float seg = std::floor(t / step);
    // Rounding in t / step can reach n just before t = 1.
    if (seg >= n) return 1;
    float local = (t - seg * step) / step;
    // Even segments rise, odd ones fall. With count 4 and t = 0.3, seg is 1, local 0.2 and v 0.8.
    float v = (static_cast<int>(seg) % 2 == 0) ? local : 1 - local;
    if (dir < 0) v = v * v;
    if (dir > 0) v = 1 - (1 - v) * (1 - v);
    // Each flash lands closer to the end value.
    float reach = (seg + 1) / n;
    // Continuing with dir 0: reach is 0.5, so the result is 0.8 * 0.5 + 0.5 * 0.3 = 0.55.
    return v * reach + (1 - reach) * t;
}
}  // namespace

Ease EaseFromNumber(int number) {
    // Checked before the cast, which would wrap 256 to 0 in the one-byte enum. The bound relies on
    // InOutFlash staying the last enumerator.
    if (number < 0 || number > static_cast<int>(Ease::InOutFlash)) {
        Log::Error("Ease: no ease numbered {}; using the default", number);
        return Ease::Unset;
    }
    return static_cast<Ease>(number);
}

float Evaluate(Ease ease, float t, float s, float period) {
    // Makes the ends exact for every ease; InExpo alone would give about 0.001 at 0. It also keeps
    // the square roots of the circ eases off negative values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The flashes and InOutElastic read period itself, not this default.
    float p = period > 0 ? period : 0.3f;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
        case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; float u = t - 1; return 1 - 8 * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1; return 1 + u * u * u * u * u; }
        case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; float u = t - 1; return 1 + 16 * u * u * u * u * u; }
        case Ease::InExpo: return std::pow(2.f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo: return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
        case Ease::InOutCirc: {
            float u = t * 2;
            if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
            u -= 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InElastic: return InElastic(t, s, p);
        case Ease::OutElastic: return OutElastic(t, s, p);
        case Ease::InOutElastic: return InOutElastic(t, s, period > 0 ? period : 0.45f);
        // Negative while t < s / (s + 1), about 0.63 by default; t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        case Ease::InOutBack: {
            // k takes the place of s in both halves, about 2.59 by default; the halves meet at
            // 0.5.
            float k = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        // OutBounce turned around both axes: at t = 0.5 it gives 1 - 0.7656 = 0.2344.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
        case Ease::Flash: return FlashCurve(t, period, 0);
        case Ease::InFlash: return FlashCurve(t, period, -1);
        case Ease::OutFlash: return FlashCurve(t, period, 1);
        // Unlike the other in-out eases, t is not remapped per half; only the shaping of v
        // switches.
        case Ease::InOutFlash: return FlashCurve(t, period, t < 0.5f ? -1 : 1);
    }
    // Reached for a value outside the enumerators, which is then treated as linear.
    return t;
}

}  // namespace engine
