/*
 * Implements the rotation, angle and interpolation helpers, with degrees at the interface and
 * radians inside. ToEuler undoes the axis order that Euler applies, so the two must change
 * together. Limits before asin and acos keep rounding from producing NaN, and the stepping
 * functions land on the target once it is within one step.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return a + (b - a) * t;
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
    // Applied about z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    // fmod keeps the sign, so -30 stays -30 and is lifted to 330.
    if (a < 0) a += 360.f;
    if (a >= 360.f - 1e-4f) a = 0.f;  // -0.00001 would read back as 359.99999
    return a;
}
}  // namespace

Vector3 ToEuler(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]. Row 1 col 2 = -sin(x).
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89 degrees of pitch the terms used here shrink towards zero and would give
    // noisy angles.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw-roll into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    // A zero direction has no heading to build from, so no rotation is returned.
    if (len < 1e-6f) return Identity();
    Vector3 z = forward / len;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // forward parallel to up: pick any perpendicular axis
        x = glm::cross(std::abs(z.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // Taken from z and x, not from up, so the axes stay at right angles when up is tilted.
    Vector3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // Below about 0.16 degrees the angle counts as 0, which makes RotateTowards return its target.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.f, maxDegrees / angle)));
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
float MoveTowards(float c, float t, float d) { return std::abs(t - c) <= d ? t : c + (t > c ? d : -d); }
Vector3 MoveTowards(const Vector3& c, const Vector3& t, float d) {
    Vector3 delta = t - c;
    float len = glm::length(delta);
    if (len <= d || len == 0.f) return t;
    return c + delta / len * d;
}
// floor, unlike a cast, wraps negatives upward: Repeat(-30, 360) is 330.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.f, length); }
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    // Takes the short way round: from 10 to 350 is 340, which becomes -20.
    if (d > 180.f) d -= 360.f;
    return d;
}
bool Approximately(float a, float b) {
    // The tolerance is relative for large values (about 0.001 at 1000), with a fixed floor near
    // 1e-6 around zero.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8);
}
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // default mode: half to even
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
Vector3 Normalized(const Vector3& v) {
    float len = Magnitude(v);
    // Very short vectors give zero rather than a division by almost nothing.
    return len > 1e-5f ? v / len : Vector3(0);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    Vector3 f = Normalized(from), t = Normalized(to);
    float angle = std::acos(std::clamp(glm::dot(f, t), -1.f, 1.f)) * kRad2Deg;
    // From x to y about z the cross product is z, so the angle is +90; about -z it is -90.
    float sign = glm::dot(axis, glm::cross(f, t)) < 0 ? -1.f : 1.f;
    return angle * sign;
}

}  // namespace math
}  // namespace engine
