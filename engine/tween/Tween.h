#pragma once
// Tweens: values driven over time from what they are when the tween starts to an end value.
//
//   Tween t = Tweens::Scale(tf, Vector3(1.2f), 0.5f).SetEase(Ease::InOutBack);
//   Tweens::To([&] { return hp; }, [&](float v) { hp = v; }, 0.f, 1.f).OnComplete(Die);
//   Tween seq = Tweens::NewSequence();
//   seq.Append(Tweens::PunchScale(tf, Vector3(0.2f), 0.4f, 4, 1)).AppendInterval(1).SetLoops(-1);
//
// Rules:
// - A tween starts at the first tween phase (World's OnTweens) after its creation: it then
//   reads its start value from the getter, calls OnStart and moves by that frame's time
//   (scaled, or unscaled after SetUnscaled). Delays run before the start.
// - On completion it calls OnComplete and is killed (OnKill). Kill(false) stops it where it
//   is; Kill(true) first jumps it to its end (OnComplete runs). Killing is silent on a dead
//   handle, and a Tween handle never dangles (it answers IsActive() == false).
// - A tween with a target (SetTarget, or the transform of a transform tween) dies silently,
//   no callbacks, once the target is destroyed.
// - A tween appended to a sequence is driven by it and its callbacks fire at its place in the
//   sequence (OnStart when it is reached, OnComplete when it ends); its delay moves its place
//   later, an endless one plays once, and the sequence's time mode and loops apply. A
//   sequence that has started refuses appends (logged); the refused tween plays on its own.
// - Tweens made during the tween phase (in a callback) start at the next frame's.
//
// Shortcuts for other layers: wrap To() with a getter and setter that reach the object by a
// Ref, and bind the tween to it, e.g. a graphic's alpha:
//
//   inline Tween FadeAlpha(Graphic* g, float to, float duration) {
//       Ref<Graphic> ref(g);
//       return Tweens::To([ref] { return ref ? ref->GetColor().a : 0.f; },
//                         [ref](float a) { if (ref) ref->SetAlpha(a); }, to, duration)
//           .SetTarget(ref);
//   }
//
// Keep the lambdas' captures small (a Ref or two) so that they stay inside the function
// object and creating a tween allocates nothing.
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

// Shortest path (each axis turns at most 180 degrees) or the full stated angle.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

class Tween {
public:
    Tween() = default;

    // Alive: not killed, not completed (completion kills).
    bool IsActive() const;
    // Alive, not paused and not complete.
    bool IsPlaying() const;
    bool IsSequence() const;
    // Duration of one loop (a sequence: its whole timeline), and time played so far.
    float Duration() const;
    float Elapsed() const;

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    // Settings; each returns this handle for chaining and does nothing on a dead handle.
    Tween& SetDelay(float seconds);
    // loops: a count, or -1 for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.f);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(Ref<Object> target);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Sequences only.
    Tween& Append(Tween t);
    Tween& Join(Tween t);  // at the same place as the previous Append or Insert
    Tween& Insert(float at, Tween t);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& InsertCallback(float at, std::function<void()> fn);

    bool operator==(const Tween& o) const { return index == o.index && generation == o.generation; }
    uint32_t RawIndex() const { return index; }
    uint32_t RawGeneration() const { return generation; }

private:
    friend struct TweenAccess;
    Tween(uint32_t i, uint32_t g) : index(i), generation(g) {}
    uint32_t index = 0;
    uint32_t generation = 0;
};

namespace detail {
using TweenGetter = std::function<void(float*)>;
using TweenSetter = std::function<void(const float*)>;
// components: 1 to 4; integer: results are rounded (half to even) before the setter.
Tween NewValueTween(uint8_t components, bool integer, TweenGetter get, TweenSetter set, const float* end,
                    float duration);

template <class T> struct TweenValue;
template <> struct TweenValue<float> {
    static constexpr uint8_t kComponents = 1;
    static constexpr bool kInteger = false;
    static void Pack(float v, float* o) { o[0] = v; }
    static float Unpack(const float* i) { return i[0]; }
};
template <> struct TweenValue<int> {
    static constexpr uint8_t kComponents = 1;
    static constexpr bool kInteger = true;
    static void Pack(int v, float* o) { o[0] = static_cast<float>(v); }
    static int Unpack(const float* i) { return static_cast<int>(i[0]); }
};
template <> struct TweenValue<Vector2> {
    static constexpr uint8_t kComponents = 2;
    static constexpr bool kInteger = false;
    static void Pack(const Vector2& v, float* o) { o[0] = v.x; o[1] = v.y; }
    static Vector2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <> struct TweenValue<Vector3> {
    static constexpr uint8_t kComponents = 3;
    static constexpr bool kInteger = false;
    static void Pack(const Vector3& v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
    static Vector3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <> struct TweenValue<Color> {
    static constexpr uint8_t kComponents = 4;
    static constexpr bool kInteger = false;
    static void Pack(const Color& v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
    static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
}  // namespace detail

class Tweens {
public:
    // A value of type T (float, int, Vector2, Vector3, Color) from getter() at the start to
    // `end` over `duration` seconds, handed to setter(value) on every step. T is the type of
    // `end`: write 1.f for a float tween (1 makes an int tween, rounded half to even).
    template <class T, class Getter, class Setter>
    static Tween To(Getter&& getter, Setter&& setter, T end, float duration) {
        using V = detail::TweenValue<T>;
        float e[4] = {0, 0, 0, 0};
        V::Pack(end, e);
        return detail::NewValueTween(
            V::kComponents, V::kInteger,
            [g = std::forward<Getter>(getter)](float* out) { V::Pack(static_cast<T>(g()), out); },
            [s = std::forward<Setter>(setter)](const float* in) { s(V::Unpack(in)); }, e, duration);
    }

    static Tween NewSequence();

    // Transform shortcuts; the transform is the target.
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3(end), duration); }
    // Euler angles in degrees.
    static Tween Rotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
    // Moves to `end` while hopping `jumps` arcs of height `power` on the way.
    static Tween Jump(Transform* t, Vector3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration);
    // Springs out by `punch` and back to where it was, vibrato swings a second, each swing
    // back reaching `elasticity` (0 to 1) of the way past the start.
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Shakes around the start scale by up to `strength`; randomness in degrees (0 to 180);
    // with fadeOut the swings die down towards the end.
    static Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true) {
        return ShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
    }

    // The ease of tweens that name none (sequences are linear unless told).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // Kills every top-level tween bound to `target` (for transform tweens: the transform or
    // its scene object), or every tween of the current world; returns how many.
    static int Kill(Ref<Object> target, bool complete = false);
    static int KillAll(bool complete = false);
    // Live top-level tweens and sequences of the current world.
    static int ActiveCount();
};

}  // namespace engine
