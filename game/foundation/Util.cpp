#include "game/foundation/Util.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace engine;

std::string Util::GetKMBNumber(int value) {
    if (value >= 1000000000) return text::Fixed(static_cast<float>(value) / 1e9f, 1) + "B";
    if (value >= 1000000) return text::Fixed(static_cast<float>(value) / 1e6f, 1) + "M";
    if (value >= 1000) return text::Fixed(static_cast<float>(value) / 1000.f, 1) + "K";
    return std::to_string(value);
}

Vector3 Util::CalcJumpPos(float t, const Vector3& start, const Vector3& end, float height) {
    float a = std::clamp(t, 0.f, 1.f);
    Vector3 p = start + a * (end - start);
    p.y += 4.f * height * t - 4.f * height * t * t;  // the arc uses t itself
    return p;
}

std::optional<Color> Util::ToColor(const std::string& htmlColor, float alpha) {
    auto c = text::ParseHtmlColor(htmlColor);
    if (!c) {
        Log::Error("Util.ToColor: '{}' is not a colour", htmlColor);
        return std::nullopt;
    }
    c->a = alpha;
    return c;
}

float Util::GetMaxAxis(const Vector3& v) { return std::max({v.x, v.y, v.z}); }
float Util::GetMinAxis(const Vector3& v) { return std::min({v.x, v.y, v.z}); }

bool Util::CheckInArc(float angle, const Vector3& forward, const Vector3& dir) {
    return glm::dot(forward, dir) > std::cos(angle * 0.5f * math::kDeg2Rad);
}

Vector3 Util::RandomDirection() {
    float x = Random::Range(-1.f, 1.f);
    float y = Random::Range(-1.f, 1.f);
    float z = Random::Range(-1.f, 1.f);
    return math::Normalized({x, y, z});
}

Vector3 Util::GetRandomPositionAroundTarget(const Vector3& target, float minDistance, float maxDistance) {
    float r = Random::Range(minDistance, maxDistance);
    float angle = Random::Range(0.f, 2.f * math::kPi);
    return {target.x + r * std::cos(angle), target.y, target.z + r * std::sin(angle)};
}

Vector3 Util::GetOppositeDirection(const Vector3& origin, const Vector3& targetPosition, float minDist, float maxDist) {
    Vector3 dir = math::Normalized(targetPosition - origin);
    float d = Random::Range(minDist, maxDist);
    return origin - dir * d;
}

std::optional<ParsedVersion> Util::ParseVersion(const std::string& version) {
    std::vector<std::string> parts = text::Split(version, '.');
    if (parts.size() < 3) return std::nullopt;
    ParsedVersion v;
    auto ma = text::ParseInt(parts[0]), mi = text::ParseInt(parts[1]), pa = text::ParseInt(parts[2]);
    if (!ma || !mi || !pa) return std::nullopt;
    v.major = static_cast<int>(*ma);
    v.minor = static_cast<int>(*mi);
    v.patch = static_cast<int>(*pa);
    v.combined = v.major * 10000 + v.minor * 100 + v.patch;
    return v;
}

float Util::GetDurationTimeNextFramePoint(int nextFramePoint, float speed) {
    return static_cast<float>(nextFramePoint / 60) / speed;
}
