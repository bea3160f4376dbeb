#pragma once
// Blend curves of the camera rig. The numbers are those content uses (5 is the hard-out curve
// every scripted camera change asks for).
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class CameraBlendStyle {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
};

template <>
struct EnumNames<CameraBlendStyle> {
    static constexpr std::pair<CameraBlendStyle, std::string_view> table[] = {
        {CameraBlendStyle::Cut, "Cut"},         {CameraBlendStyle::EaseInOut, "EaseInOut"},
        {CameraBlendStyle::EaseIn, "EaseIn"},   {CameraBlendStyle::EaseOut, "EaseOut"},
        {CameraBlendStyle::HardIn, "HardIn"},   {CameraBlendStyle::HardOut, "HardOut"},
        {CameraBlendStyle::Linear, "Linear"}};
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.f;  // seconds

    CameraBlendDefinition() = default;
    CameraBlendDefinition(CameraBlendStyle s, float t) : style(s), time(t) {}
    // Blend weight at t in 0..1 (a cut is already complete).
    static float Evaluate(CameraBlendStyle style, float t);
    template <class Archive> void Fields(Archive& a) { a("style", style)("time", time); }
};

}  // namespace engine
