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
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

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

    // The text set to `format` with every "%d" replaced by the number's K/M/B text, then a
    // tweened integer from start to end, each step written the same way.
    static engine::Tween UINumberTween(engine::Text* text, const std::string& format, int start, int end, float duration);
    // The same for floats: "%f" becomes the value with one decimal.
    static engine::Tween UINumberTween(engine::Text* text, const std::string& format, float start, float end,
                                       float duration);
    // A private value from 0 to 1 over `duration` (default ease, game time): func(value) each
    // step, onComplete at the end.
    static engine::Tween ManualTo(std::function<void(float)> func, float duration, std::function<void()> onComplete = nullptr);
    // An arc that follows a moving end point (endTransform's position + offset) each step.
    static engine::Tween DoJumpLive(engine::Transform* tf, engine::Transform* endTransform, float jumpPower,
                                    float duration, const Vector3& offset = Vector3(0.f));

    // A ray straight down from 50 above `position`, at most 100 long, against "Ground" only:
    // the hit point, or `position` unchanged.
    static Vector3 GetGroundPosition(const Vector3& position);
    static bool CastGround(engine::Transform* tf, Vector3& normal);
    static bool CastGround(engine::Transform* tf);
    // TakeDamage(damage) on each character overlapping the sphere, once per character.
    static void RadiusAttack(int targetLayer, const Vector3& position, float radius, int damage);
    // Any UI object under the pointer on the UI layer (5).
    static bool IsPointerOverUIElement();
    static void LocalizedString(engine::Text* text, const std::string& tableRef, const std::string& key);
    static void LocalizedString(engine::Text* text, const engine::LocalizedString& local);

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

    // Authoring-tool helpers: labels, lines and asset loads of the editor. They do nothing
    // during play.
    static void GizmoText(const std::string&, const Vector3&, const Color&, int fontSize = 12) {}
    static void GUIText(const std::string&, const engine::Vector2&, const Color&, int fontSize = 12) {}
    static void DrawLine(const Vector3&, const Vector3&, const Color&, float thinkness) {}
    static engine::SceneObject* InstantiatePrafab(const std::string&, engine::Transform*) { return nullptr; }
    template <class T>
    static T* LoadAsset(const std::string&) {
        return nullptr;
    }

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
