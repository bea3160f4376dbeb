#pragma once
// AnimationCurve: keyframes with in and out tangents, evaluated as cubic Hermite segments.
// Outside the keys the curve holds the first or last value. An infinite tangent makes a
// step (the segment keeps its left key's value).
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    template <class Archive>
    void Fields(Archive& a) {
        a("time", time)("value", value)("inTangent", inTangent)("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    // Keeps the keys in time order; returns the new key's index.
    int AddKey(Keyframe k);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }

    template <class Archive>
    void Fields(Archive& a) {
        a("keys", keys);
    }
    void Sort();

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
