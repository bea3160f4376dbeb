/*
 * Plays tweens kept as records in a process-wide pool and reached through index-and-generation
 * handles. Each frame OnTweens walks the world's active list; Tick uses up the delay, and Goto
 * turns played time into a loop and a fraction. Apply then writes an eased value, or Drive sends a
 * sequence's children through Goto in turn. Callbacks can kill tweens midway, so Goto, Drive and
 * Fire return false once their record has died, and callers must then leave it alone. Pool::Busy
 * holds back recycling while such work runs. Setup such as loops, delay and sequence contents has
 * to come before the first Goto.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <deque>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A Callback record has no value to write; it exists to sit in a sequence with zero duration and
// fire its onComplete when the sequence reaches it.
enum class Kind : uint8_t { Value, Sequence, Callback };
// Where a value goes: through the setter, or straight into a transform.
enum class Prop : uint8_t { Custom, Position, LocalPosition, LocalScale, Rotation, LocalRotation };
// How the eased fraction becomes a value.
enum class Shape : uint8_t { Lerp, Jump, Keys };

// Punches and shakes are lists of these. Offsets are relative to the value read at start, and the
// last key's offset is zero, so the motion ends where it began.
struct Key {
    float offset[3];
    float end;  // time at which this key is reached, in seconds from the start
};

// The sequence holds only a handle, so a child that was killed on its own is simply not found when
// the sequence looks it up. `at` is on the sequence's timeline and already includes the child's
// former delay.
struct Child {
    Tween tween;
    float at;
};

// One pooled record per tween. Hot fields first; the function objects and vectors keep
// their storage across reuse.
struct Rec {
    // Goes up each time the record is retired, which makes old handles to the slot fail. Never 0
    // after a retire.
    uint32_t generation = 1;
    uint32_t index = 0;  // own slot in the pool
    bool alive = false;
    bool playing = false;
    bool started = false;
    // Set when the end is reached and cleared when play moves back before it, so a rewound child
    // can complete again in the next loop.
    bool complete = false;
    bool unscaled = false;
    bool autoKill = true;
    bool inSequence = false;
    // Tells a tween that never had a target from one whose target has died; only the second is to
    // be killed.
    bool hasTarget = false;
    bool integer = false;
    Kind kind = Kind::Value;
    Prop prop = Prop::Custom;
    Shape shape = Shape::Lerp;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t components = 1;
    // Negative means endless; SetLoops stores 1 for 0, so 0 does not get in through it.
    int32_t loops = 1;
    // Index of the loop that play was in at the last Goto, not a count of finished ones at the
    // very end: three full loops leave it at 2.
    int32_t loopsDone = 0;
    int32_t jumps = 1;
    float duration = 0;
    // Counted down by Tick only. Children are driven without Tick, so Place moves their delay into
    // Child::at.
    float delayLeft = 0;
    double position = 0;  // played time since the start, all loops (double: endless loops)
    float overshoot = kDefaultOvershoot;
    float period = 0;
    float jumpPower = 0;
    float lastAt = 0;  // sequences: where the last Append/Insert went (for Join)
    // Read from the target at the first Goto, not when the tween is made. Incremental loops move
    // it forward.
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};
    Ref<Object> target;
    Ref<Transform> transform;
    // Not owned. Decides whose active list and stale count the record belongs to.
    TweenSystem* system = nullptr;
    std::vector<Key> keys;
    std::vector<Child> children;
    detail::TweenGetter get;
    detail::TweenSetter set;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
};

// Copied into a tween when it is made, so a change does not reach tweens that already exist.
Ease gDefaultEase = Ease::OutQuad;

// Records live for the whole process and are shared by every world (a handle stays
// checkable after its world is gone). Addresses are stable (deque), so a record can be
// worked on while callbacks create more.
class Pool {
public:
    static Pool& Get() {
        static Pool* pool = new Pool;  // never freed: handles may be checked during exit
        return *pool;
    }

    // Null for index 0, an index out of range, a retired record, or a slot that has since been
    // reused for another tween. Every handle method goes through this test.
    Rec* Find(const Tween& t) {
        uint32_t i = t.RawIndex();
        if (i == 0 || i >= recs.size()) return nullptr;
        Rec& r = recs[i];
        return (r.alive && r.generation == t.RawGeneration()) ? &r : nullptr;
    }

    // Takes the most recently freed slot first and grows the deque only when none is free.
    // Functions, keys and children are not reset here because Flush has emptied them; from, to and
    // change keep old numbers until the maker and Startup fill them.
    uint32_t Alloc() {
        uint32_t i;
        if (!freeList.empty()) {
            i = freeList.back();
            freeList.pop_back();
        } else {
            if (recs.empty()) recs.emplace_back();  // index 0 is never used
            i = static_cast<uint32_t>(recs.size());
            recs.emplace_back();
        }
        Rec& r = recs[i];
        uint32_t gen = r.generation;
        r.index = i;
        r.alive = true;
        r.playing = true;
        r.started = r.complete = r.unscaled = r.inSequence = r.hasTarget = r.integer = false;
        r.autoKill = true;
        r.kind = Kind::Value;
        r.prop = Prop::Custom;
        r.shape = Shape::Lerp;
        r.ease = Ease::Unset;
        r.loopType = LoopType::Restart;
        r.rotateMode = RotateMode::Fast;
        r.components = 1;
        r.loops = 1;
        r.loopsDone = 0;
        r.jumps = 1;
        r.duration = r.delayLeft = r.position = r.period = r.jumpPower = r.lastAt = 0;
        r.overshoot = kDefaultOvershoot;
        r.target.Reset();
        r.transform.Reset();
        r.system = nullptr;
        r.generation = gen;
        return i;
    }

    // The record stops answering at once; its storage is recycled when no callback can be
    // running on it.
    void Retire(uint32_t i) {
        // Call once per life, on a live record: a second call would put the slot on the free list
        // twice. Kill guards this with its alive test.
        Rec& r = recs[i];
        r.alive = false;
        ++r.generation;
        // Skips 0 when the counter wraps.
        if (r.generation == 0) r.generation = 1;
        pendingFree.push_back(i);
        if (busy == 0) Flush();
    }

    // Runs only with no Busy held. Dropping the functions here rather than in Retire lets a
    // callback kill its own tween without its record being emptied or handed out under it.
    void Flush() {
        for (uint32_t i : pendingFree) {
            Rec& r = recs[i];
            r.get = nullptr;
            r.set = nullptr;
            r.onStart = r.onUpdate = r.onComplete = r.onKill = nullptr;
            r.keys.clear();
            r.children.clear();
            freeList.push_back(i);
        }
        pendingFree.clear();
    }

    // Scopes nest by counting; the outermost one to end does the recycling. Hold one around code
    // that may run callbacks and touches a record afterwards.
    struct Busy {
        Busy() { ++Pool::Get().busy; }
        ~Busy() {
            Pool& p = Pool::Get();
            if (--p.busy == 0) p.Flush();
        }
    };

    std::deque<Rec> recs;
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> pendingFree;
    int busy = 0;
};

TweenSystem* CurrentSystem() {
    if (!World::HasCurrent()) return nullptr;
    return &World::Current().GetSystem<TweenSystem>();
}

// The second half covers transform tweens, which depend on their transform even with no explicit
// target.
bool TargetGone(const Rec& r) {
    return (r.hasTarget && !r.target) || (r.prop != Prop::Custom && !r.transform);
}

// With the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

// Engine-side access to the private parts of Tween and TweenSystem.
struct TweenAccess {
    // Takes the generation the record has now, so call it while the record is alive; a handle made
    // from it stops working at the next retire.
    static Tween Make(uint32_t i) { return Tween(i, Pool::Get().recs[i].generation); }
    static uint32_t Index(const Tween& t) { return t.index; }
    static std::vector<Tween>& Active(TweenSystem& s) { return s.active; }
    static size_t& Stale(TweenSystem& s) { return s.stale; }
    static bool InPass(TweenSystem& s) { return s.inPass; }
};

namespace {

// Binds the tween to the world that is current at this moment. `index` is set only when the result
// is not null.
Rec* NewRec(uint32_t& index) {
    TweenSystem* sys = CurrentSystem();
    if (!sys) {
        Log::Error("Tween: no world to run in; the tween is not made");
        return nullptr;
    }
    Pool& pool = Pool::Get();
    index = pool.Alloc();
    Rec& r = pool.recs[index];
    r.system = sys;
    TweenAccess::Active(*sys).push_back(TweenAccess::Make(index));
    return &r;
}

void Kill(Rec& r, bool complete, bool silent);
bool Goto(Rec& r, double pos);

// Fires a callback and tells whether the record is still the same live tween afterwards.
// The function is taken out of its slot while it runs, so that it may set a new one (an
// OnComplete that sets another) without destroying itself mid-call; records are never
// recycled while a callback runs, so the slot stays valid.
bool Fire(Rec& r, std::function<void()>& slot) {
    // The slot is empty during the call, so a callback that leads back to the same event on its
    // own tween does not run itself again.
    if (!slot) return true;
    uint32_t gen = r.generation;
    std::function<void()> call = std::exchange(slot, nullptr);
    call();
    bool same = r.alive && r.generation == gen;
    // Put back unless the callback installed a new one: a child in a looping sequence needs its
    // callbacks again in the next loop.
    if (same && !slot) slot = std::move(call);
    return same;
}

void Read(Rec& r, float* out) {
    Transform* t = r.transform.Get();
    switch (r.prop) {
        case Prop::Custom:
            if (r.get) r.get(out);
            return;
        case Prop::Position: detail::TweenValue<Vector3>::Pack(t->GetPosition(), out); return;
        case Prop::LocalPosition: detail::TweenValue<Vector3>::Pack(t->GetLocalPosition(), out); return;
        case Prop::LocalScale: detail::TweenValue<Vector3>::Pack(t->GetLocalScale(), out); return;
        case Prop::Rotation: detail::TweenValue<Vector3>::Pack(t->GetEulerAngles(), out); return;
        case Prop::LocalRotation: detail::TweenValue<Vector3>::Pack(t->GetLocalEulerAngles(), out); return;
    }
}

// For every property but Custom the transform must be alive. Tick and Drive test TargetGone before
// they let Goto come this far.
void Write(Rec& r, const float* v) {
    if (r.prop == Prop::Custom) {
        if (r.set) r.set(v);
        return;
    }
    Transform* t = r.transform.Get();
    Vector3 x(v[0], v[1], v[2]);
    switch (r.prop) {
        case Prop::Position: t->SetPosition(x); break;
        case Prop::LocalPosition: t->SetLocalPosition(x); break;
        case Prop::LocalScale: t->SetLocalScale(x); break;
        case Prop::Rotation: t->SetRotation(math::Euler(x)); break;
        case Prop::LocalRotation: t->SetLocalRotation(math::Euler(x)); break;
        case Prop::Custom: break;
    }
}

// Runs at the first Goto, after any delay, so the tween starts from where the target is then. Two
// moves appended to a sequence therefore join up without knowing each other's end.
void Startup(Rec& r) {
    if (r.kind != Kind::Value) return;
    Read(r, r.from);
    bool rotation = r.prop == Prop::Rotation || r.prop == Prop::LocalRotation;
    for (int i = 0; i < r.components; ++i) {
        float c = r.to[i] - r.from[i];
        // Only a plain Fast rotation replaces the difference with DeltaAngle. Keys shapes ignore
        // `change` altogether and work from `from` plus offsets.
        if (rotation && r.rotateMode == RotateMode::Fast && r.shape == Shape::Lerp) c = math::DeltaAngle(r.from[i], r.to[i]);
        r.change[i] = c;
    }
}

// `frac` is the uneased place within one loop. Keys ease each segment on its own; the other shapes
// ease the whole loop once.
void Apply(Rec& r, float frac) {
    float v[4];
    if (r.shape == Shape::Keys) {
        float time = frac * r.duration;
        size_t k = 0;
        while (k + 1 < r.keys.size() && time > r.keys[k].end) ++k;
        // The first segment starts at time 0 with offset 0. With key ends 0.1 and 0.3, time 0.2 is
        // halfway through the second segment, so s is 0.5 before easing.
        float segStart = k == 0 ? 0.f : r.keys[k - 1].end;
        float segLen = r.keys[k].end - segStart;
        float s = segLen > 0 ? (time - segStart) / segLen : 1.f;
        if (s > 1) s = 1;
        float e = Evaluate(r.ease, s, r.overshoot, r.period);
        for (int i = 0; i < 3; ++i) {
            float prev = k == 0 ? 0.f : r.keys[k - 1].offset[i];
            v[i] = r.from[i] + prev + (r.keys[k].offset[i] - prev) * e;
        }
    } else {
        float e = Evaluate(r.ease, frac, r.overshoot, r.period);
        for (int i = 0; i < r.components; ++i) v[i] = r.from[i] + r.change[i] * e;
        if (r.shape == Shape::Jump) {
            // Splits the eased path into hops and puts a parabola on each. With 2 jumps, e = 0.25
            // gives p = 0.5 and the full jumpPower, while e = 0.5 gives p = 0, a landing.
            float p = e * r.jumps;
            p -= std::floor(p);
            // An ease that overshoots takes e past 1, which would otherwise begin one more hop.
            if (e >= 1) p = 0;
            v[1] += r.jumpPower * 4 * p * (1 - p);
        }
        if (r.integer)
            for (int i = 0; i < r.components; ++i) v[i] = RoundHalfEven(v[i]);
    }
    Write(r, v);
}

// Time a child takes up in its sequence, all loops included: 0.5 s with 3 loops takes 1.5 s. An
// endless tween counts as one loop.
float ChildSpan(const Rec& c) { return c.duration * static_cast<float>(c.loops < 0 ? 1 : c.loops); }

// Moves every child to its place for sequence-local time `local`.
bool Drive(Rec& seq, float local) {
    // Remembered because each child's callbacks may kill the sequence; after that its child list
    // is gone and the walk must stop.
    uint32_t gen = seq.generation;
    for (size_t i = 0; i < seq.children.size(); ++i) {
        // A copy, since a callback run below may kill the sequence and empty the vector. Children
        // go in the order they were added, not by start time.
        Child ch = seq.children[i];
        Rec* c = Pool::Get().Find(ch.tween);
        if (!c) continue;
        if (TargetGone(*c)) {
            // Silent, so no callback runs here and the sequence needs no new check. The other
            // children play on.
            Kill(*c, false, true);
            continue;
        }
        float pos = local - ch.at;
        if (pos < 0) {
            // Before its place: rewind it (a restarted or yoyoing sequence).
            if (c->started && (c->position > 0 || c->complete)) {
                c->complete = false;
                if (c->kind == Kind::Value && c->duration > 0) {
                    // Writes the start value back. Children that have not started are left out
                    // above, as they have not changed anything yet.
                    Goto(*c, 0);
                    if (!(seq.alive && seq.generation == gen)) return false;
                } else {
                    c->position = 0;  // rewinding an instant must not fire it
                }
            }
            continue;
        }
        float span = ChildSpan(*c);
        if (pos > span) pos = span;
        // A finished child is left alone, so it neither rewrites its value nor fires again each
        // frame. A callback at 0.5 s fires once when the sequence gets there.
        if (c->complete && pos >= span) continue;
        Goto(*c, pos);
        if (!(seq.alive && seq.generation == gen)) return false;
    }
    return true;
}

// Puts the tween at `pos` seconds of play (after its delay), firing its callbacks on the
// way. Returns false when it died meanwhile.
bool Goto(Rec& r, double pos) {
    // Alive alone is not enough to recognise the tween after a callback; the generation must match
    // too.
    uint32_t gen = r.generation;
    auto same = [&] { return r.alive && r.generation == gen; };
    if (!r.started) {
        r.started = true;
        Startup(r);
        if (!Fire(r, r.onStart)) return false;
    }
    const float d = r.duration;
    // Inside a sequence a tween is always finite, since the sequence's length was worked out from
    // one loop of it.
    const bool forever = r.loops < 0 && !r.inSequence;
    const int loops = r.loops < 0 ? 1 : r.loops;
    const double total = forever ? std::numeric_limits<double>::infinity() : double(d) * loops;
    // Frame times are floats: 50 steps of 0.02f fall a hair short of 1 s.
    if (pos > total - 1e-5) pos = total;
    if (pos < 0) pos = 0;
    if (pos < total) r.complete = false;

    int loop = 0;
    float local = 0;
    // No length to divide by: go straight to the last loop, and the fraction below becomes 1.
    if (d <= 0) {
        loop = forever ? 0 : loops - 1;
        local = 0;
    } else {
        // Example: d = 0.5, 3 loops, pos = 1.2 gives loop 2, local 0.2 and a fraction of 0.4.
        loop = static_cast<int>(std::floor(pos / d));
        local = static_cast<float>(pos - double(loop) * d);
        // At the very end the division yields one loop too many. Staying at the end of the last
        // loop keeps the final value instead of jumping to a new start: 1.5 s of 3 x 0.5 s is loop
        // 2 with local 0.5.
        if (!forever && loop >= loops) {
            loop = loops - 1;
            local = d;
        }
    }
    const bool yoyo = r.loopType == LoopType::Yoyo;
    if (loop != r.loopsDone) {
        int passed = loop - r.loopsDone;
        // Taken before loopsDone changes, as it is about the loop being left. A backward loop ends
        // with the children at 0, a forward one at d.
        bool wasBackwards = yoyo && (r.loopsDone % 2 == 1);
        r.loopsDone = loop;
        if (r.kind == Kind::Sequence && passed > 0) {
            // Finish the loop that ended, then let the children rewind in the new one.
            if (!Drive(r, wasBackwards ? 0 : d)) return false;
        } else if (r.loopType == LoopType::Incremental && passed > 0) {
            // Each loop starts where the last one ended: from 0 with a change of 2, the third loop
            // runs from 4 to 6.
            for (int i = 0; i < r.components; ++i) r.from[i] += r.change[i] * passed;
        }
    }
    // Stored after the loop change but before children and callbacks run, so a callback that asks
    // for Elapsed gets the new time.
    r.position = pos;
    const bool backwards = yoyo && (loop % 2 == 1);
    float frac = d <= 0 ? 1.f : local / d;
    // Odd loops run back, so a Yoyo tween with 2 loops finishes at its start value.
    if (backwards) frac = 1 - frac;

    if (r.kind == Kind::Sequence) {
        float eased = r.ease == Ease::Linear || r.ease == Ease::Unset ? frac : Evaluate(r.ease, frac, r.overshoot, r.period);
        // Easing a sequence bends its clock: the children are placed at the eased time and then
        // apply their own eases.
        if (!Drive(r, eased * d)) return false;
    } else if (r.kind == Kind::Value) {
        Apply(r, frac);
        if (!same()) return false;
    }
    if (!Fire(r, r.onUpdate)) return false;
    if (pos >= total && !r.complete) {
        // Set before the callback, so a Goto to the end from inside OnComplete does not complete
        // the tween twice.
        r.complete = true;
        if (!Fire(r, r.onComplete)) return false;
        // Children stay alive after completing because the sequence may rewind them; they die with
        // it in Kill.
        if (!r.inSequence && r.autoKill) {
            Kill(r, false, false);
            return false;
        }
    }
    return same();
}

// With `complete`, plays to the end first so that the final value and OnComplete take effect. The
// record is retired before OnKill runs, so the tween's own handle is already inactive there.
// `silent` leaves out OnKill, also for the children.
void Kill(Rec& r, bool complete, bool silent) {
    if (!r.alive) return;
    Pool::Busy busy;
    uint32_t gen = r.generation;
    if (complete && !r.complete) {
        bool keep = r.autoKill;
        r.autoKill = false;  // we kill it ourselves below
        // For an endless tween the end of the loop it is in: with d = 2 and loopsDone = 3, loops
        // becomes 4 and the end 8 s.
        double end = r.loops < 0 ? double(r.loopsDone + 1) * r.duration : double(r.duration) * r.loops;
        bool forever = r.loops < 0;
        if (forever) r.loops = r.loopsDone + 1;  // a forever tween completes its current loop
        Goto(r, end);
        // A callback on the way killed the tween itself; retiring it again would free the slot
        // twice.
        if (!(r.alive && r.generation == gen)) return;
        r.autoKill = keep;
    }
    std::function<void()> onKill = silent ? nullptr : r.onKill;
    // Moved out before OnKill can run. The children need no completing of their own, since the
    // Goto above has already driven them.
    std::vector<Child> children = std::move(r.children);
    r.children.clear();
    Pool::Get().Retire(r.index);
    if (r.system) ++TweenAccess::Stale(*r.system);
    if (onKill) onKill();
    for (const Child& ch : children)
        if (Rec* c = Pool::Get().Find(ch.tween)) Kill(*c, false, silent);
}

void Tick(Rec& r, float dt) {
    if (!r.playing) return;
    if (TargetGone(r)) {
        Kill(r, false, true);
        return;
    }
    // Time beyond the delay is not lost: with 0.1 s left and a frame of 0.25 s, play starts 0.15 s
    // in. If a sliver of delay remains, dt turns slightly negative and Goto raises the position to
    // 0.
    if (r.delayLeft > 0) {
        r.delayLeft -= dt;
        if (r.delayLeft > 1e-5f) return;  // float frame times: 25 x 0.02f is a hair under 0.5
        dt = -r.delayLeft;
        r.delayLeft = 0;
    }
    Goto(r, r.position + dt);
}

Rec* Live(const Tween& t) { return Pool::Get().Find(t); }


}  // namespace

// ---- system ----

TweenSystem::~TweenSystem() { OnWorldShutdown(); }

void TweenSystem::OnWorldShutdown() {
    // Held to the end so that no slot is recycled while the list is being worked through.
    Pool::Busy busy;
    // Taken over first, so a second call, such as the destructor after an explicit shutdown, finds
    // nothing to do. The kills are silent: no OnKill runs while the world goes down.
    std::vector<Tween> all = std::move(active);
    active.clear();
    for (const Tween& t : all)
        if (Rec* r = Live(t); r && r->system == this) Kill(*r, false, true);
    // Last, because each Kill above has raised it.
    stale = 0;
}

void TweenSystem::OnTweens() {
    Pool::Busy busy;
    // Keeps Tween::Kill from shortening the list, which would shift entries under the index loop
    // below.
    inPass = true;
    const TimeState& t = world.GetTime();
    const float scaled = t.deltaTime;
    const float unscaled = t.unscaledDeltaTime;
    // Tweens made during the pass start next frame.
    const size_t end = active.size();
    for (size_t i = 0; i < end; ++i) {
        // Looked up by index every time, as a callback that makes a tween can reallocate the list.
        Rec* r = Live(active[i]);
        if (!r || r->inSequence) continue;
        // One tween whose callback throws is killed and logged; the rest of the frame's tweens
        // still run. The handle is looked up again because the tween may have died before the
        // throw.
        try {
            Tick(*r, r->unscaled ? unscaled : scaled);
        } catch (const std::exception& e) {
            Log::Exception("Tween", e);
            if (Rec* again = Live(active[i])) Kill(*again, false, true);
        } catch (...) {
            Log::Exception("Tween");
            if (Rec* again = Live(active[i])) Kill(*again, false, true);
        }
    }
    inPass = false;
    // Closes the gaps while keeping the order. Children leave the list here for good; their
    // sequence still holds them and kills them when it dies.
    size_t j = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        Rec* r = Live(active[i]);
        if (!r || r->inSequence) continue;
        active[j++] = active[i];
    }
    active.resize(j);
    stale = 0;
}

// Counts a sequence as one and leaves out its children, even when they are still in the list.
int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const Tween& t : active)
        if (Rec* r = Live(t); r && !r->inSequence) ++n;
    return n;
}

// ---- handle ----

bool Tween::IsActive() const { return Live(*this) != nullptr; }

// True during the delay as well. A finished tween kept alive with autoKill off is not playing.
bool Tween::IsPlaying() const {
    Rec* r = Live(*this);
    return r && r->playing && !r->complete;
}

bool Tween::IsSequence() const {
    Rec* r = Live(*this);
    return r && r->kind == Kind::Sequence;
}

// Length of one loop, without the delay; for a sequence, the span built up so far.
float Tween::Duration() const {
    Rec* r = Live(*this);
    return r ? r->duration : 0.f;
}

// Played time over all loops. It stays 0 during the delay.
float Tween::Elapsed() const {
    Rec* r = Live(*this);
    return r ? static_cast<float>(r->position) : 0.f;
}

void Tween::Kill(bool complete) {
    if (Rec* r = Live(*this)) {
        Rec& rec = *r;
        engine::Kill(rec, complete, false);
        // Drop the list entry at once when it is the newest (make-and-kill stays flat).
        if (rec.system && !TweenAccess::InPass(*rec.system)) {
            auto& list = TweenAccess::Active(*rec.system);
            if (!list.empty() && list.back() == *this) {
                list.pop_back();
                --TweenAccess::Stale(*rec.system);
            } else if (TweenAccess::Stale(*rec.system) > 64 && TweenAccess::Stale(*rec.system) * 2 > list.size()) {
                size_t j = 0;
                for (size_t i = 0; i < list.size(); ++i)
                    if (Live(list[i])) list[j++] = list[i];
                list.resize(j);
                TweenAccess::Stale(*rec.system) = 0;
            }
        }
    }
}

void Tween::Complete() {
    if (Rec* r = Live(*this)) {
        Pool::Busy busy;
        // The sequence sets its children's time on every frame, so a jump made here would not
        // hold.
        if (r->inSequence) {
            Log::Warning("Tween: Complete on a tween inside a sequence is ignored");
            return;
        }
        if (r->loops < 0) {
            Log::Warning("Tween: Complete on an endless tween is ignored");
            return;
        }
        // Completing also works during the delay or while paused. Goto fires the callbacks and,
        // with autoKill on, retires the tween.
        r->delayLeft = 0;
        Goto(*r, double(r->duration) * r->loops);
    }
}

void Tween::Pause() {
    if (Rec* r = Live(*this)) r->playing = false;
}

void Tween::Play() {
    if (Rec* r = Live(*this)) r->playing = true;
}

// Has no effect once the tween has started. Set it before adding the tween to a sequence, because
// Place reads the delay only then.
Tween& Tween::SetDelay(float seconds) {
    if (Rec* r = Live(*this); r && !r->started) r->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

// Refused after the start, since loopsDone and the end depend on it. Set it before adding the
// tween to a sequence: the sequence's length is worked out at that moment.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Rec* r = Live(*this)) {
        if (r->started) {
            Log::Warning("Tween: loops can only be set before the tween starts");
            return *this;
        }
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (Rec* r = Live(*this)) {
        r->ease = ease == Ease::Unset ? (r->kind == Kind::Sequence ? Ease::Linear : gDefaultEase) : ease;
        r->overshoot = overshoot;
        r->period = period;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Rec* r = Live(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (Rec* r = Live(*this)) {
        r->target = target;
        // Passing an unset reference removes the target, so the tween is no longer tied to an
        // object's life.
        r->hasTarget = !target.IsUnset();
    }
    return *this;
}

// Off means that the finished tween stays alive until it is killed or its world shuts down.
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Rec* r = Live(*this)) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (Rec* r = Live(*this)) r->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Rec* r = Live(*this)) r->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Rec* r = Live(*this)) r->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (Rec* r = Live(*this)) r->onKill = std::move(fn);
    return *this;
}

// ---- sequences ----

namespace {
// Gate for every method that builds a sequence. A started one is refused because its length and
// place in time are already in use.
Rec* OpenSequence(const Tween& seq, const char* what) {
    Rec* s = Live(seq);
    if (!s) return nullptr;
    if (s->kind != Kind::Sequence) {
        Log::Error("Tween: {} on a tween that is not a sequence", what);
        return nullptr;
    }
    if (s->started) {
        Log::Warning("Tween: {} on a sequence that has already started is refused; the tween plays on its own", what);
        return nullptr;
    }
    return s;
}

// Turns a free tween into a child. Append A (1 s), then B (2 s, delay 0.5 s): B is placed at 1,
// starts at 1.5, and the length becomes 3.5.
void Place(Rec& s, const Tween& seq, const Tween& t, float at, const char* what) {
    Rec* c = Live(t);
    if (!c) return;
    if (c == &s || c->inSequence || c->started) {
        Log::Warning("Tween: {} of a tween that has started or is in a sequence is refused", what);
        return;
    }
    (void)seq;
    float start = at + c->delayLeft;
    c->delayLeft = 0;
    if (c->loops < 0) c->loops = 1;  // an endless tween plays once inside a sequence
    c->inSequence = true;
    if (c->system) ++TweenAccess::Stale(*c->system);
    s.children.push_back(Child{t, start});
    // The place without the child's delay, so a Join lines up with where the previous tween was
    // put, not with its delayed start.
    s.lastAt = at;
    // Insert may put a child inside the present span, so the length only ever grows.
    s.duration = std::max(s.duration, start + ChildSpan(*c));
}
}  // namespace

Tween& Tween::Append(Tween t) {
    if (Rec* s = OpenSequence(*this, "Append")) Place(*s, *this, t, s->duration, "Append");
    return *this;
}

Tween& Tween::Join(Tween t) {
    if (Rec* s = OpenSequence(*this, "Join")) Place(*s, *this, t, s->lastAt, "Join");
    return *this;
}

Tween& Tween::Insert(float at, Tween t) {
    if (Rec* s = OpenSequence(*this, "Insert")) Place(*s, *this, t, at < 0 ? 0 : at, "Insert");
    return *this;
}

// Moves the end but not lastAt, so a Join afterwards still lines up with the last tween added.
Tween& Tween::AppendInterval(float seconds) {
    if (Rec* s = OpenSequence(*this, "AppendInterval")) s->duration += seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::PrependInterval(float seconds) {
    if (Rec* s = OpenSequence(*this, "PrependInterval")) {
        float d = seconds > 0 ? seconds : 0;
        // Length and lastAt move along with the children, so later Append and Join calls still
        // fit.
        for (Child& c : s->children) c.at += d;
        s->duration += d;
        s->lastAt += d;
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    if (Rec* s = OpenSequence(*this, "AppendCallback")) InsertCallback(s->duration, std::move(fn));
    return *this;
}

Tween& Tween::InsertCallback(float at, std::function<void()> fn) {
    Rec* s = OpenSequence(*this, "InsertCallback");
    if (!s) return *this;
    uint32_t i;
    Rec* c = NewRec(i);
    if (!c) return *this;
    s = Live(*this);  // the pool may have grown
    c->kind = Kind::Callback;
    // Goto fires onComplete as soon as a record of zero duration is reached, which makes it the
    // right slot for the user's function.
    c->onComplete = std::move(fn);
    Place(*s, *this, TweenAccess::Make(i), at < 0 ? 0 : at, "InsertCallback");
    return *this;
}

// ---- facade ----

Tween detail::NewValueTween(uint8_t components, bool integer, TweenGetter get, TweenSetter set, const float* end,
                            float duration) {
    uint32_t i;
    Rec* r = NewRec(i);
    if (!r) return {};
    r->components = components;
    r->integer = integer;
    r->get = std::move(get);
    r->set = std::move(set);
    // Reads four floats whatever `components` says, so `end` must have room for four.
    for (int k = 0; k < 4; ++k) r->to[k] = end[k];
    // A zero or negative duration becomes 0, and the tween jumps to its end value at its first
    // step.
    r->duration = duration > 0 ? duration : 0;
    r->ease = gDefaultEase;
    return TweenAccess::Make(i);
}

Tween Tweens::NewSequence() {
    uint32_t i;
    Rec* r = NewRec(i);
    if (!r) return {};
    r->kind = Kind::Sequence;
    r->ease = Ease::Linear;
    return TweenAccess::Make(i);
}

namespace {
// Checks the transform before a record is taken, so an error leaves nothing behind in the pool.
// `i` is valid only when the result is not null.
Rec* NewTransformRec(Transform* t, Prop prop, const Vector3& end, float duration, const char* what, uint32_t& i) {
    if (!t) {
        Log::Error("Tween: {} with no transform", what);
        return nullptr;
    }
    Rec* r = NewRec(i);
    if (!r) return nullptr;
    r->prop = prop;
    r->components = 3;
    r->transform = Ref<Transform>(t);
    detail::TweenValue<Vector3>::Pack(end, r->to);
    r->duration = duration > 0 ? duration : 0;
    r->ease = gDefaultEase;
    return r;
}

Tween TransformTween(Transform* t, Prop prop, const Vector3& end, float duration, const char* what) {
    uint32_t i;
    return NewTransformRec(t, prop, end, duration, what, i) ? TweenAccess::Make(i) : Tween{};
}

Tween JumpTween(Transform* t, Prop prop, const Vector3& end, float power, int jumps, float duration) {
    uint32_t i;
    Rec* r = NewTransformRec(t, prop, end, duration, "Jump", i);
    if (!r) return {};
    r->shape = Shape::Jump;
    r->jumpPower = power;
    r->jumps = jumps < 1 ? 1 : jumps;
    return TweenAccess::Make(i);
}

// Swing times: the n-th of `count` swings lasts in proportion to n (later swings slower),
// scaled so that they fill `duration`; with `even` all last the same.
void SwingTimes(std::vector<Key>& keys, float duration, bool even) {
    size_t n = keys.size();
    float sum = 0;
    for (size_t k = 0; k < n; ++k) sum += even ? 1.f : float(k + 1);
    float t = 0;
    for (size_t k = 0; k < n; ++k) {
        t += duration * (even ? 1.f : float(k + 1)) / sum;
        keys[k].end = t;
    }
    // Makes up for rounding in the sum, so the last key ends exactly with the tween.
    if (n) keys[n - 1].end = duration;
}

Vector3 ClampMagnitude(const Vector3& v, float max) {
    float m = glm::length(v);
    // The second test avoids dividing by zero for a zero vector.
    return m > max && m > 0 ? v * (max / m) : v;
}

// Swings out and back with shrinking strength. A punch of length 1 with 4 swings and elasticity
// 0.5 gives offsets of 1, -0.375, 0.5 and 0 along the punch. With elasticity 0 the backward swings
// stop at the start value.
Tween PunchTween(Transform* t, Prop prop, const Vector3& punch, float duration, int vibrato, float elasticity) {
    uint32_t i;
    Rec* r = NewTransformRec(t, prop, Vector3(0), duration, "Punch", i);
    if (!r) return {};
    r->shape = Shape::Keys;
    r->ease = Ease::OutQuad;
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    float strength = glm::length(punch);
    int count = static_cast<int>(vibrato * duration);
    // At least two keys: one swing out and one home.
    if (count < 2) count = 2;
    float decay = strength / count;
    r->keys.resize(count);
    for (int k = 0; k < count; ++k) {
        Vector3 o(0);
        // The last key keeps the zero offset, which brings the property back to its start value.
        if (k < count - 1) {
            if (k == 0)
                o = punch;
            else if (k % 2 == 1)
                o = -ClampMagnitude(punch, strength * elasticity);
            else
                o = ClampMagnitude(punch, strength);
        }
        r->keys[k].offset[0] = o.x;
        r->keys[k].offset[1] = o.y;
        r->keys[k].offset[2] = o.z;
        strength -= decay;
    }
    SwingTimes(r->keys, r->duration, false);
    return TweenAccess::Make(i);
}
}  // namespace

Tween Tweens::Move(Transform* t, Vector3 end, float d) { return TransformTween(t, Prop::Position, end, d, "Move"); }
Tween Tweens::LocalMove(Transform* t, Vector3 end, float d) { return TransformTween(t, Prop::LocalPosition, end, d, "LocalMove"); }
Tween Tweens::Scale(Transform* t, Vector3 end, float d) { return TransformTween(t, Prop::LocalScale, end, d, "Scale"); }

Tween Tweens::Rotate(Transform* t, Vector3 end, float d, RotateMode mode) {
    Tween tw = TransformTween(t, Prop::Rotation, end, d, "Rotate");
    // Setting the mode after making the tween is in time, because Startup reads it at the first
    // step.
    if (Rec* r = Live(tw)) r->rotateMode = mode;
    return tw;
}

Tween Tweens::LocalRotate(Transform* t, Vector3 end, float d, RotateMode mode) {
    Tween tw = TransformTween(t, Prop::LocalRotation, end, d, "LocalRotate");
    if (Rec* r = Live(tw)) r->rotateMode = mode;
    return tw;
}

Tween Tweens::Jump(Transform* t, Vector3 end, float power, int jumps, float d) {
    return JumpTween(t, Prop::Position, end, power, jumps, d);
}
Tween Tweens::LocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    return JumpTween(t, Prop::LocalPosition, end, power, jumps, d);
}

Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTween(t, Prop::LocalPosition, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTween(t, Prop::LocalRotation, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTween(t, Prop::LocalScale, punch, d, vibrato, elasticity);
}

Tween Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    uint32_t i;
    Rec* r = NewTransformRec(t, Prop::LocalScale, Vector3(0), duration, "ShakeScale", i);
    if (!r) return {};
    r->shape = Shape::Keys;
    r->ease = Ease::OutQuad;
    randomness = std::clamp(randomness, 0.f, 180.f);
    int count = static_cast<int>(vibrato * duration);
    if (count < 2) count = 2;
    // A world is sure to be current, since the record could not have been made without one.
    RandomSource& rnd = World::Current().GetRandom();
    float magnitude = 1.f;
    const float decay = 1.f / count;
    // Each swing heads roughly away from the last one, turned by up to `randomness` degrees.
    Vector3 dir = rnd.OnUnitSphere();
    r->keys.resize(count);
    for (int k = 0; k < count; ++k) {
        Vector3 o(0);
        if (k < count - 1) {
            if (k > 0) {
                // An axis at right angles to `dir`, so the random turn changes the direction by
                // its full angle. If the two vectors are almost parallel the cross product nearly
                // vanishes and cannot be normalized, hence the fixed axis. With randomness 0 each
                // swing is the exact opposite of the last.
                Vector3 axis = glm::cross(dir, rnd.OnUnitSphere());
                if (glm::length(axis) < 1e-4f) axis = Vector3(0, 1, 0);
                dir = math::AngleAxis(rnd.Range(-randomness, randomness), glm::normalize(axis)) * -dir;
            }
            // Strength works per axis: a zero component leaves that axis of the scale still.
            o = dir * strength * magnitude;
        }
        r->keys[k].offset[0] = o.x;
        r->keys[k].offset[1] = o.y;
        r->keys[k].offset[2] = o.z;
        // With 4 swings the magnitudes are 1, 0.75 and 0.5, then the closing zero key.
        if (fadeOut) magnitude -= decay;
    }
    SwingTimes(r->keys, r->duration, !fadeOut);
    return TweenAccess::Make(i);
}

void Tweens::SetDefaultEase(Ease ease) { gDefaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
Ease Tweens::DefaultEase() { return gDefaultEase; }

// Kills the tweens tied to `target` in the current world and returns how many. Children are passed
// over, and a sequence matches only through its own SetTarget, so a transform moved only by a
// sequence's child is not found here.
int Tweens::Kill(Ref<Object> target, bool complete) {
    TweenSystem* sys = CurrentSystem();
    if (!sys) return 0;
    // A copy, because each Kill may shorten the active list and its callbacks may add to it.
    // Handles that died meanwhile fail the Live test.
    std::vector<Tween> list = TweenAccess::Active(*sys);
    int n = 0;
    for (Tween& t : list) {
        Rec* r = Live(t);
        if (!r || r->inSequence) continue;
        bool match = r->hasTarget && r->target == target;
        if (!match && r->prop != Prop::Custom) {
            // A transform tween answers to its transform and to its scene object.
            Transform* t = r->transform.Get();
            match = Ref<Object>(r->transform) == target || (t && Ref<Object>(t->GetSceneObject()) == target);
        }
        if (!match) continue;
        t.Kill(complete);
        ++n;
    }
    return n;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* sys = CurrentSystem();
    if (!sys) return 0;
    // Copied for the same reason as in Kill; tweens made by callbacks during the loop are not in
    // the copy and survive.
    std::vector<Tween> list = TweenAccess::Active(*sys);
    int n = 0;
    for (Tween& t : list) {
        Rec* r = Live(t);
        if (!r || r->inSequence) continue;
        t.Kill(complete);
        ++n;
    }
    return n;
}

int Tweens::ActiveCount() {
    TweenSystem* sys = CurrentSystem();
    return sys ? sys->ActiveCount() : 0;
}

}  // namespace engine
