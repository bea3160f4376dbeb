#pragma once
// Easing curves. The numbering is the usual one and content names eases by it: 0 unset (the
// library default), 1 linear, 2 in-sine, 3 out-sine, 4 in-out-sine, then quad, cubic,
// quart, quint, expo, circ, elastic, back, bounce (in, out, in-out each), then the flashes.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Overshoot of the back eases and amplitude of the elastic ones.
constexpr float kDefaultOvershoot = 1.70158f;

// An ease by its content number; numbers out of range give Unset (with an error logged).
Ease EaseFromNumber(int number);

// The eased fraction for t in [0, 1]. `overshoot` is the back overshoot or the elastic
// amplitude; `period` is the elastic period (0 = 0.3) or, for the flashes, the number of
// flashes. Unset evaluates as linear (resolve it to the default before).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f);

}  // namespace engine
