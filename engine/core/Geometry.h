#pragma once
// A ray: camera picking and anything else that casts from a point along a direction.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0, 0, 1};  // unit length

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(math::Normalized(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
