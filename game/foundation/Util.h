#pragma once
// Static helpers shared by the whole game: number texts, jump arcs, vector and colour edits,
// random positions, version parsing, collection helpers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

struct ParsedVersion {
    int major = 0, minor = 0, patch = 0;
    int combined = 0;  // major * 10000 + minor * 100 + patch
};

class Util {
public:
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

    // One decimal and "K", "M" or "B" above 999 (the rounding happens after the unit is
    // chosen: 999,999 is "1000.0K").
    static std::string GetKMBNumber(int value);

    static Vector3 CalcJumpPos(float t, const Vector3& start, const Vector3& end, float height);

    static std::optional<Color> ToColor(const std::string& htmlColor, float alpha = 1.f);

    static Vector3 AddX(Vector3 v, float d) { v.x += d; return v; }
    static Vector3 AddY(Vector3 v, float d) { v.y += d; return v; }
    static Vector3 AddZ(Vector3 v, float d) { v.z += d; return v; }
    static Vector3 SetX(Vector3 v, float d) { v.x = d; return v; }
    static Vector3 SetY(Vector3 v, float d) { v.y = d; return v; }
    static Vector3 SetZ(Vector3 v, float d) { v.z = d; return v; }
    static Color AddR(Color c, float d) { c.r += d; return c; }
    static Color AddG(Color c, float d) { c.g += d; return c; }
    static Color AddB(Color c, float d) { c.b += d; return c; }
    static Color AddA(Color c, float d) { c.a += d; return c; }
    static Color SetR(Color c, float d) { c.r = d; return c; }
    static Color SetG(Color c, float d) { c.g = d; return c; }
    static Color SetB(Color c, float d) { c.b = d; return c; }
    static Color SetA(Color c, float d) { c.a = d; return c; }
    static Vector3 ToVector3(const engine::Vector4& v) { return {v.x, v.y, v.z}; }
    static float GetMaxAxis(const Vector3& v);
    static float GetMinAxis(const Vector3& v);

    // dir lies inside a cone of `angle` degrees around forward (both unit vectors).
    static bool CheckInArc(float angle, const Vector3& forward, const Vector3& dir);
    static Vector3 RandomDirection();
    static Vector3 GetRandomPositionAroundTarget(const Vector3& target, float minDistance, float maxDistance);
    static Vector3 GetOppositeDirection(const Vector3& origin, const Vector3& targetPosition, float minDist, float maxDist);

    // Fails (nullopt) on fewer than three parts or a part that is not an integer.
    static std::optional<ParsedVersion> ParseVersion(const std::string& version);
    static float GetDurationTimeNextFramePoint(int nextFramePoint, float speed = 1.f);

    template <class C, class F>
    static void ForEach(const C& collection, F&& action) {
        for (const auto& e : collection) action(e);
    }
    // The element whose scene object is nearest to orig; ties keep the earlier; nullptr when
    // the list is empty.
    template <class T>
    static T* FindNearest(const std::vector<T*>& list, const Vector3& orig) {
        T* best = nullptr;
        float bestSq = 0;
        for (T* e : list) {
            if (!e) continue;
            float sq = engine::math::SqrMagnitude(e->GetTransform()->GetPosition() - orig);
            if (!best || sq < bestSq) {
                best = e;
                bestSq = sq;
            }
        }
        return best;
    }
    template <class C>
    static const typename C::value_type* GetRandomElement(const C& collection) {
        if (collection.empty()) return nullptr;
        int i = engine::Random::Range(0, static_cast<int>(collection.size()));
        auto it = collection.begin();
        std::advance(it, i);
        return &*it;
    }
};
