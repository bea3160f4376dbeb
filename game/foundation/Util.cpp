/*
 * Number texts, jump arcs, colour and vector helpers, random points and version parsing come
 * first; tweens, ground casts, area damage and text lookups follow. The helpers keep no state of
 * their own. The tweens build on the first half: UINumberTween writes GetKMBNumber's text at each
 * step, and DoJumpLive feeds ManualTo's 0 to 1 value into CalcJumpPos. Since a tween outlives the
 * call that made it, its callbacks hold a Ref and resolve it at each step instead of keeping a raw
 * pointer.
 */
#include "game/foundation/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// text::Fixed(scaled, 1) + suffix for a positive float below 10000, without the general
// formatter: the counts of the HUD strip are rewritten on every pick-up. A float times 10
// is exact in a double, and so is adding the half, so the rounding (halves away from zero)
// matches Fixed digit for digit.
std::string OneDecimal(float scaled, char suffix) {
    // The value is held as a whole count of tenths, so the integer part and the digit come from
    // one rounded number and a carry reaches both. 1.25 gives 12.5 + 0.5 = 13, so 13 / 10 = 1 and
    // 13 % 10 = 3, written "1.3" plus the suffix.
    const auto tenths = static_cast<int64_t>(std::floor(static_cast<double>(scaled) * 10.0 + 0.5));
    std::string s = std::to_string(tenths / 10);
    s += '.';
    s += static_cast<char>('0' + tenths % 10);
    s += suffix;
    return s;
}
}  // namespace

// The largest unit is tested first, so each later test can assume a smaller value. 1250 becomes
// "1.3K" and 999 stays "999". A negative value passes no threshold and is written in full: -5000
// gives "-5000".
std::string Util::GetKMBNumber(int value) {
    if (value >= 1000000000) return OneDecimal(static_cast<float>(value) / 1e9f, 'B');
    if (value >= 1000000) return OneDecimal(static_cast<float>(value) / 1e6f, 'M');
    if (value >= 1000) return OneDecimal(static_cast<float>(value) / 1000.f, 'K');
    return std::to_string(value);
}

// The straight line from start to end plus a parabola on y that is 0 at t = 0 and t = 1 and peaks
// at `height` halfway: at t = 0.5 it adds 2 * height - height. The height is measured from the
// line, not from the ground.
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
    // The parameter replaces whatever alpha the parse produced, so a caller who leaves it out gets
    // an opaque colour.
    c->a = alpha;
    return c;
}

// Compares signed values, not magnitudes: (-5, 1, 2) gives 2 here and -5 from GetMinAxis.
float Util::GetMaxAxis(const Vector3& v) { return std::max({v.x, v.y, v.z}); }
float Util::GetMinAxis(const Vector3& v) { return std::min({v.x, v.y, v.z}); }

bool Util::CheckInArc(float angle, const Vector3& forward, const Vector3& dir) {
    // `angle` is the full opening, so half of it lies on each side of forward: 90 degrees accepts
    // up to 45, a dot product above about 0.707. Longer or shorter vectors would scale the dot
    // product and shift that limit. A direction exactly on the edge is outside.
    return glm::dot(forward, dir) > std::cos(angle * 0.5f * math::kDeg2Rad);
}

Vector3 Util::RandomDirection() {
    float x = Random::Range(-1.f, 1.f);
    float y = Random::Range(-1.f, 1.f);
    float z = Random::Range(-1.f, 1.f);
    return math::Normalized({x, y, z});
}

// Picks a point on a ring in the horizontal plane: y is copied from the target, so on uneven
// terrain the result may need GetGroundPosition.
Vector3 Util::GetRandomPositionAroundTarget(const Vector3& target, float minDistance, float maxDistance) {
    float r = Random::Range(minDistance, maxDistance);
    float angle = Random::Range(0.f, 2.f * math::kPi);
    return {target.x + r * std::cos(angle), target.y, target.z + r * std::sin(angle)};
}

// Returns a position, not a direction: a point on the far side of origin from the target. With
// origin (0, 0, 0), target (10, 0, 0) and a drawn distance of 3 the result is (-3, 0, 0).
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
    // One number for comparing versions: 1.12.3 gives 10000 + 1200 + 3 = 11203. The order holds
    // only while minor and patch stay below 100, since 1.100.0 and 2.0.0 both give 20000.
    v.combined = v.major * 10000 + v.minor * 100 + v.patch;
    return v;
}

float Util::GetDurationTimeNextFramePoint(int nextFramePoint, float speed) {
    return static_cast<float>(nextFramePoint / 60) / speed;
}

// ---- tweens, casts and lookups ----

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/NPCObject.h"

namespace {
// Plain text replacement, not printf formatting: a token with a width or precision, such as
// "%02d", does not match "%d".
std::string ReplaceToken(const std::string& format, const char* token, const std::string& value) {
    return text::ReplaceAll(format, token, value);
}
}  // namespace

Tween Util::UINumberTween(Text* txt, const std::string& format, int start, int end, float duration) {
    Ref<Text> ref(txt);
    // Written at once so the label shows the start value without waiting for the tween's first
    // step. With a null txt the tween is still made and simply writes nothing.
    if (txt) txt->SetText(ReplaceToken(format, "%d", GetKMBNumber(start)));
    return Tweens::To<int>([start] { return start; },
                           [ref, format](int v) {
                               if (Text* t = ref.Get()) t->SetText(ReplaceToken(format, "%d", GetKMBNumber(v)));
                           },
                           end, duration)
        .SetTarget(Ref<Object>(txt));
}

Tween Util::UINumberTween(Text* txt, const std::string& format, float start, float end, float duration) {
    Ref<Text> ref(txt);
    if (txt) txt->SetText(ReplaceToken(format, "%f", text::Fixed(start, 1)));
    return Tweens::To<float>([start] { return start; },
                             [ref, format](float v) {
                                 if (Text* t = ref.Get()) t->SetText(ReplaceToken(format, "%f", text::Fixed(v, 1)));
                             },
                             end, duration)
        .SetTarget(Ref<Object>(txt));
}

Tween Util::ManualTo(std::function<void(float)> func, float duration, std::function<void()> onComplete) {
    // The getter and the setter are separate closures, so the value lives in a shared float that
    // both hold. It stays alive as long as either of them does.
    auto value = std::make_shared<float>(0.f);
    Tween t = Tweens::To<float>([value] { return *value; },
                                [value, func = std::move(func)](float v) {
                                    *value = v;
                                    if (func) func(v);
                                },
                                1.f, duration);
    if (onComplete) t.OnComplete(std::move(onComplete));
    return t;
}

Tween Util::DoJumpLive(Transform* tf, Transform* endTransform, float jumpPower, float duration, const Vector3& offset) {
    if (!tf) {
        Log::Error("Util.DoJumpLive: no transform to move");
        return {};
    }
    // The take-off point is fixed at the call; only the landing point is read again during the
    // jump.
    Vector3 start = tf->GetPosition();
    Ref<Transform> self(tf), target(endTransform);
    // Without an end transform the jump goes up and lands where it began.
    Vector3 lastEnd = endTransform ? endTransform->GetPosition() + offset : start;
    return ManualTo(
               [self, target, start, jumpPower, offset, lastEnd](float t) mutable {
                   Transform* me = self.Get();
                   if (!me) return;
                   // lastEnd is kept between steps, which is why the lambda is mutable: if the end
                   // object goes away in mid-jump, the arc finishes at its last known position.
                   if (Transform* e = target.Get()) lastEnd = e->GetPosition() + offset;
                   me->SetPosition(CalcJumpPos(t, start, lastEnd, jumpPower));
               },
               duration)
        .SetTarget(Ref<Object>(tf));
}

Vector3 Util::GetGroundPosition(const Vector3& position) {
    RaycastHit hit;
    // Starting 50 above also finds ground higher than the position. From y = 0 the ray covers y =
    // 50 down to y = -50.
    if (Physics::Raycast(position + Vector3(0, 50, 0), Vector3(0, -1, 0), hit, 100.f, LayerMask::GetMask({"Ground"})))
        return hit.point;
    return position;
}

// Snaps the transform to the ground and reports the surface normal. On failure the transform stays
// where it is and normal is zero, because it is cleared before the first return.
bool Util::CastGround(Transform* tf, Vector3& normal) {
    normal = Vector3(0.f);
    if (!tf) return false;
    RaycastHit hit;
    if (!Physics::Raycast(tf->GetPosition() + Vector3(0, 50, 0), Vector3(0, -1, 0), hit, 100.f,
                          LayerMask::GetMask({"Ground"})))
        return false;
    tf->SetPosition(hit.point);
    normal = hit.normal;
    return true;
}

bool Util::CastGround(Transform* tf) {
    Vector3 n;
    return CastGround(tf, n);
}

void Util::RadiusAttack(int targetLayer, const Vector3& position, float radius, int damage) {
    // Targets are collected first and damaged afterwards, so nothing TakeDamage sets off can
    // disturb the overlap results while they are being read. Refs are stored because one
    // character's damage may remove another that is still waiting; such an entry resolves to null
    // and is skipped.
    std::vector<Ref<NPCObject>> hit;
    for (Collider* c : Physics::OverlapSphere(position, radius, targetLayer)) {
        if (!c) continue;
        // The character's own object carries it; a bone collider of a child does not count.
        NPCObject* npc = c->GetSceneObject()->GetComponent<NPCObject>();
        if (!npc) continue;
        Ref<NPCObject> ref(npc);
        // A character with several colliders on its object turns up once per collider and must
        // still be hit once.
        if (std::find(hit.begin(), hit.end(), ref) != hit.end()) continue;
        hit.push_back(ref);
    }
    for (auto& r : hit)
        if (NPCObject* npc = r.Get()) npc->TakeDamage(damage, nullptr, nullptr);
}

bool Util::IsPointerOverUIElement() {
    EventSystem& es = EventSystem::Get();
    // The whole hit list is searched, so a UI element counts even when an object on another layer
    // is listed before it.
    for (const RaycastResult& r : es.RaycastAll(Input::Get().MousePosition())) {
        SceneObject* o = r.gameObject.Get();
        if (o && o->GetLayer() == 5) return true;
    }
    return false;
}

void Util::LocalizedString(Text* txt, const std::string& tableRef, const std::string& key) {
    if (!txt) {
        Log::Error("Util.LocalizedString: no text for '{}/{}'", tableRef, key);
        return;
    }
    txt->SetText(LocalizationManager::Instance()->GetLocalizedString(tableRef, key));
}

void Util::LocalizedString(Text* txt, const engine::LocalizedString& local) { LocalizedString(txt, local.table, local.key); }
