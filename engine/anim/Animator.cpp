/*
 * Runs animator controllers as layered state machines. Once a frame AnimationSystem calls Advance
 * on the enabled animators, and StepLayer then applies a queued Play, moves clip time, sends clip
 * events and picks at most one transition per layer. The controller holds the definitions, while
 * each animator keeps its own run state in layers and its parameters in values. Hooks and events
 * can disable, destroy or reset the animator in the middle of a step, so the code compares
 * generation after such callbacks and returns false up the chain to end the step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// The animation phase: every enabled animator, in the order they were enabled.
class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& w) : WorldSystem(w) {}

    // Does nothing if the animator already has a slot, so it can't be stepped twice a frame. The
    // slot is its index in the list, which lets Remove find it without a search.
    void Add(Animator* a) {
        if (a->systemSlot >= 0) return;
        a->systemSlot = int(animators.size());
        animators.emplace_back(a);
    }
    // Empties the slot instead of erasing it, because a hook may call this while OnAnimation is
    // walking the list by index. Compact closes the gap later.
    void Remove(Animator* a) {
        if (a->systemSlot < 0) return;
        animators[size_t(a->systemSlot)].Reset();
        a->systemSlot = -1;
        holes = true;
    }

    void OnAnimation() override {
        const TimeState& t = world.GetTime();
        // Animators enabled by a hook during this pass start next frame.
        size_t end = animators.size();
        // Goes by index, since a hook that enables another animator can grow the vector and move
        // its storage.
        for (size_t i = 0; i < end; ++i) {
            Animator* a = animators[i].Get();
            // An empty slot comes from Remove or from an animator that no longer exists; either
            // way the list needs compacting.
            if (!a) {
                holes = true;
                continue;
            }
            float dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
            a->Advance(dt);
        }
        if (holes) Compact();
    }

private:
    // Closes the gaps while keeping the order, and gives each moved animator its new slot number.
    // In a list of A, empty, C, the slot of C goes from 2 to 1. It runs after the pass, so indices
    // don't shift under the loop.
    void Compact() {
        holes = false;
        size_t out = 0;
        for (size_t i = 0; i < animators.size(); ++i) {
            Animator* a = animators[i].Get();
            if (!a) continue;
            a->systemSlot = int(out);
            animators[out++] = animators[i];
        }
        animators.resize(out);
    }
    std::vector<Ref<Animator>> animators;
    bool holes = false;
};

namespace {
// Tolerance for comparing summed frame times with event, fade and exit times.
constexpr float kTimeEpsilon = 1e-5f;
}

// ---- set-up ----

void Animator::SetController(AnimatorController* c) {
    controller = Ref<AnimatorController>(c);
    Build();
}

// Prepares the controller asset on first use. Null when no controller is set.
const AnimatorController* Animator::Prepared() const {
    AnimatorController* c = controller.Get();
    if (c && !c->IsPrepared()) c->Prepare();
    return c;
}

// Recreates everything whose shape depends on the controller: one run per layer, and this
// animator's own hook objects per state. A hook type that can't be created is left out. Without a
// controller the animator stays empty.
void Animator::Build() {
    layers.clear();
    values.clear();
    // Must be recorded before ResetToDefaults is called below, which compares it with controller
    // and would otherwise call Build again.
    builtFor = controller;
    const AnimatorController* c = Prepared();
    if (!c) return;
    layers.resize(c->layers.size());
    for (size_t l = 0; l < c->layers.size(); ++l) {
        const AnimatorLayer& def = c->layers[l];
        layers[l].hooks.resize(def.states.size());
        for (size_t s = 0; s < def.states.size(); ++s)
            for (const StateHook& h : def.states[s].behaviours)
                if (auto b = StateMachineBehaviours::Create(h.type, h.fields)) layers[l].hooks[s].push_back(std::move(b));
    }
    ResetToDefaults();
}

// Puts parameters and layers back to their starting values. If the layers don't fit the current
// controller it hands over to Build, which calls back here once they do.
void Animator::ResetToDefaults() {
    generation++;
    const AnimatorController* c = Prepared();
    if (!c) return;
    if (builtFor != controller || layers.size() != c->layers.size()) {  // set by content, or changed shape
        Build();
        return;
    }
    // Every parameter type is kept as a float: booleans and triggers as 0 or 1, and integers
    // exactly up to 2^24.
    values.assign(c->parameters.size(), 0.f);
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const AnimatorParameter& p = c->parameters[i];
        switch (p.type) {
            case AnimatorParameterType::Float: values[i] = p.defaultFloat; break;
            case AnimatorParameterType::Int: values[i] = float(p.defaultInt); break;
            case AnimatorParameterType::Bool: values[i] = p.defaultBool ? 1.f : 0.f; break;
            case AnimatorParameterType::Trigger: values[i] = 0.f; break;
        }
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        LayerRun& lr = layers[l];
        const AnimatorLayer& def = c->layers[l];
        // A layer without states gets state -1, which the stepping code takes as nothing to do.
        lr.current = StateRun{def.states.empty() ? -1 : def.defaultStateIndex, 0.f, true};
        lr.next = StateRun{};
        lr.inTransition = false;
        lr.elapsed = lr.duration = 0;
        // The first layer has full weight whatever its definition says.
        lr.weight = l == 0 ? 1.f : def.defaultWeight;
        // The enter hooks of the default state are only noted here; StepLayer runs them on the
        // next step.
        lr.pendingEnter = lr.current.state >= 0;
        lr.pendingPlay = -1;
    }
}

// Enabling starts over from the default states, so parameters set before a disable are lost.
void Animator::OnEnable() {
    ResetToDefaults();
    GetWorld().GetSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    if (auto* sys = GetWorld().FindSystem<AnimationSystem>()) sys->Remove(this);
    generation++;  // a step in progress stops here
}

// ---- parameters ----

int Animator::FindParameterChecked(std::string_view n, AnimatorParameterType expected) const {
    const AnimatorController* c = controller.Get();
    int i = c ? c->FindParameter(n) : -1;
    // The second test covers a controller whose values haven't been filled yet, as before the
    // first enable; that ends in the same warning.
    if (i < 0 || size_t(i) >= values.size()) {
        Log::Warning("Animator on '{}': parameter '{}' does not exist", GetSceneObject()->GetName(), n);
        return -1;
    }
    AnimatorParameterType t = c->parameters[size_t(i)].type;
    // The boolean calls also accept a trigger, so SetBool and GetBool work on one. The reverse is
    // refused: SetTrigger on a boolean only warns.
    bool compatible = t == expected || (expected == AnimatorParameterType::Bool && t == AnimatorParameterType::Trigger);
    if (!compatible) {
        Log::Warning("Animator on '{}': parameter '{}' is of another type", GetSceneObject()->GetName(), n);
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view n, float v) {
    if (int i = FindParameterChecked(n, AnimatorParameterType::Float); i >= 0) values[size_t(i)] = v;
}
// A failed lookup reads as 0 after the warning; GetInteger and GetBool likewise give 0 and false.
float Animator::GetFloat(std::string_view n) const {
    int i = FindParameterChecked(n, AnimatorParameterType::Float);
    return i >= 0 ? values[size_t(i)] : 0.f;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (int i = FindParameterChecked(n, AnimatorParameterType::Int); i >= 0) values[size_t(i)] = float(v);
}
int Animator::GetInteger(std::string_view n) const {
    int i = FindParameterChecked(n, AnimatorParameterType::Int);
    return i >= 0 ? int(values[size_t(i)]) : 0;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (int i = FindParameterChecked(n, AnimatorParameterType::Bool); i >= 0) values[size_t(i)] = v ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view n) const {
    int i = FindParameterChecked(n, AnimatorParameterType::Bool);
    return i >= 0 && values[size_t(i)] != 0.f;
}
// The trigger stays set until a transition with a condition on it starts, or until ResetTrigger or
// a reset to defaults clears it.
void Animator::SetTrigger(std::string_view n) {
    if (int i = FindParameterChecked(n, AnimatorParameterType::Trigger); i >= 0) values[size_t(i)] = 1.f;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int i = FindParameterChecked(n, AnimatorParameterType::Trigger); i >= 0) values[size_t(i)] = 0.f;
}
// Asks the controller directly, so it gives no warning and doesn't look at the type.
bool Animator::HasParameter(std::string_view n) const {
    const AnimatorController* c = controller.Get();
    return c && c->FindParameter(n) >= 0;
}

// ---- layers ----

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (const AnimatorController* c = controller.Get())
        for (size_t i = 0; i < c->layers.size(); ++i)
            if (c->layers[i].name == layerName) return int(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= GetLayerCount()) {
        Log::Error("Animator on '{}': no layer {}", GetSceneObject()->GetName(), layer);
        return 0.f;
    }
    return layers[size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= GetLayerCount()) {
        Log::Error("Animator on '{}': no layer {}", GetSceneObject()->GetName(), layer);
        return;
    }
    // At weight 0 the layer still advances and changes state, but StepLayer stops sending its clip
    // events.
    layers[size_t(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

// ---- states ----

int Animator::FindLayerWithState(std::string_view stateName, int layer) const {
    const AnimatorController* c = controller.Get();
    if (!c) return -1;
    // A given layer must itself hold the state. A negative layer means a search through all of
    // them, and the first match wins.
    if (layer >= 0) return layer < int(c->layers.size()) && c->layers[size_t(layer)].FindState(stateName) >= 0 ? layer : -1;
    for (size_t l = 0; l < c->layers.size(); ++l)
        if (c->layers[l].FindState(stateName) >= 0) return int(l);
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int l = FindLayerWithState(stateName, layer);
    if (l < 0) {
        Log::Error("Animator on '{}': no state '{}' to play", GetSceneObject()->GetName(), stateName);
        return;
    }
    // Only queues the change; StepLayer carries it out on the next step, so a second Play before
    // then replaces the first. The time is a fraction of the state's length: 0.25 in a state of 2
    // seconds starts at 0.5.
    LayerRun& lr = layers[size_t(l)];
    lr.pendingPlay = controller->layers[size_t(l)].FindState(stateName);
    lr.pendingPlayTime = normalizedTime;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer) {
    int l = FindLayerWithState(stateName, layer);
    if (l < 0) {
        Log::Error("Animator on '{}': no state '{}' to fade to", GetSceneObject()->GetName(), stateName);
        return;
    }
    AnimatorTransition t;
    t.destinationState = std::string(stateName);
    t.destinationIndex = controller->layers[size_t(l)].FindState(stateName);
    t.duration = seconds;
    // Unlike Play, the fade starts inside this call, enter hooks included. On a disabled animator
    // the request is dropped.
    if (!IsActiveAndEnabled()) return;
    StartTransition(l, t);
}

AnimatorStateInfo Animator::Info(int layer, const StateRun& run) const {
    AnimatorStateInfo info;
    const AnimatorController* c = controller.Get();
    // Without a state, as on an empty layer, the caller gets a default info.
    if (!c || run.state < 0 || layer < 0 || size_t(layer) >= c->layers.size()) return info;
    const AnimatorState& s = c->layers[size_t(layer)].states[size_t(run.state)];
    info.name = s.name;
    info.length = s.length;
    // Counts whole laps too: 3 seconds into a clip of 2 gives 1.5.
    info.normalizedTime = run.time / s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

std::string_view Animator::GetCurrentStateName(int layer) const { return GetCurrentAnimatorStateInfo(layer).name; }

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < GetLayerCount() && layers[size_t(layer)].inTransition;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= GetLayerCount()) return {};
    return Info(layer, layers[size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // Outside a fade there is no next state, so the result is a default info.
    if (!IsInTransition(layer)) return {};
    return Info(layer, layers[size_t(layer)].next);
}

float Animator::GetClipLength(std::string_view clipName) const {
    const AnimatorController* c = controller.Get();
    float len = c ? c->FindClipLength(clipName) : -1.f;
    // A negative length is the controller's answer for an unknown clip.
    if (len < 0) {
        Log::Error("Animator on '{}': no clip named '{}'", GetSceneObject()->GetName(), clipName);
        return 0.f;
    }
    return len;
}

// Lists each clip name once. When several states share a clip, the length of the first one found
// is kept.
std::vector<std::pair<std::string, float>> Animator::GetClipLengths() const {
    std::vector<std::pair<std::string, float>> out;
    if (const AnimatorController* c = controller.Get())
        for (const auto& l : c->layers)
            for (const auto& s : l.states) {
                const std::string& n = s.ClipName();
                if (std::none_of(out.begin(), out.end(), [&](const auto& e) { return e.first == n; }))
                    out.emplace_back(n, s.length);
            }
    return out;
}

// ---- stepping ----

bool Animator::StillRunning(uint32_t gen) const { return gen == generation && IsActiveAndEnabled() && !IsDestroying(); }

void Animator::Advance(float dt) {
    const AnimatorController* c = Prepared();
    // Skips the frame if the layers don't match the controller, since the steps index one by the
    // other.
    if (!c || !IsActiveAndEnabled() || layers.size() != c->layers.size()) return;
    float scaled = dt * speed;
    // Lets the loop notice that a callback destroyed this animator before it touches a member
    // again.
    Ref<Animator> self(this);
    for (size_t l = 0; l < layers.size(); ++l) {
        if (!StepLayer(int(l), scaled)) return;
        if (!self) return;
    }
}

// False when a callback stopped this animator (disabled, destroyed, reset): the step ends.
bool Animator::RunHooks(int layer, const StateRun& run, bool enter) {
    if (run.state < 0) return true;
    auto& hooks = layers[size_t(layer)].hooks[size_t(run.state)];
    if (hooks.empty()) return true;
    Ref<Animator> self(this);
    // Remembers the generation so that a reset or disable made by a hook is seen right after that
    // hook returns, before the next one runs.
    uint32_t gen = generation;
    // Taken once before the loop, so all hooks of this call get the same picture of the state.
    AnimatorStateInfo info = Info(layer, run);
    for (size_t i = 0; i < hooks.size(); ++i) {
        StateMachineBehaviour* h = hooks[i].get();
        GetWorld().Guard(enter ? "OnStateEnter" : "OnStateExit", [&] {
            if (enter) h->OnStateEnter(*this, info, layer);
            else h->OnStateExit(*this, info, layer);
        });
        // The reference is tested first because StillRunning reads members of this animator.
        if (!self || !StillRunning(gen)) return false;
    }
    return true;
}

// Moves one state's clock by dt and sends the clip events it passed. Returns false when an event's
// receiver stopped the animator.
bool Animator::AdvanceState(int layer, StateRun& run, float dt, bool events) {
    if (run.state < 0) return true;
    const AnimatorState& s = controller->layers[size_t(layer)].states[size_t(run.state)];
    float rate = s.speed;
    // The parameter multiplies the state's own speed: speed 2 with a parameter of 0.5 plays at 1.
    if (s.speedParameterIndex >= 0 && size_t(s.speedParameterIndex) < values.size()) rate *= values[size_t(s.speedParameterIndex)];
    float prev = run.time;
    float now = prev + dt * rate;
    bool fresh = run.fresh;
    // Time is stored before any event goes out, so a receiver that asks for the state info sees
    // the new time. It isn't clamped to the clip's length.
    run.time = now;
    run.fresh = false;
    // A clock that stood still or ran backwards sends nothing.
    if (!events || s.events.empty() || now <= prev) return true;

    Ref<Animator> self(this);
    uint32_t gen = generation;
    SceneObject* owner = GetSceneObject();
    auto fire = [&](const AnimationClipEvent& e) {
        owner->SendMessage(e.functionName, e.stringParameter);
        return self && StillRunning(gen);
    };
    // Windows are (prev, now] shifted by a hair, so a sum of frame times that lands a rounding
    // error short of an event still sends it in that frame, and never twice.
    auto passed = [&](float at) { return (fresh ? at >= prev : at > prev + kTimeEpsilon) && at <= now + kTimeEpsilon; };
    // On the first step after entering, the window also includes its start, so an event at time 0
    // is sent.
    if (!s.loop) {
        for (const AnimationClipEvent& e : s.events)
            if (passed(e.time) && !fire(e)) return false;
        return true;
    }
    // A looping clip sends its events again on every lap the step covered.
    long first = long(std::floor(prev / s.length));
    // Limits how many laps one very long step replays. With length 2 and a step from 1.5 to 4.2,
    // laps 0 to 2 are checked, and an event at 0.5 is sent once, at 2.5.
    long last = std::min(long(std::floor(now / s.length)), first + 100);
    for (long lap = first; lap <= last; ++lap)
        for (const AnimationClipEvent& e : s.events) {
            float at = float(lap) * s.length + e.time;
            // An event at or past the clip's end is not sent on a loop, as its time would already
            // belong to the next lap.
            if (e.time < s.length && passed(at) && !fire(e)) return false;
        }
    return true;
}

// All conditions must hold, so an empty list passes. A condition whose parameter wasn't resolved
// fails the whole transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex < 0 || size_t(c.parameterIndex) >= values.size()) return false;
        float v = values[size_t(c.parameterIndex)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0.f; break;
            case AnimatorConditionMode::IfNot: ok = v == 0.f; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Begins a move to another state and runs the hooks due now. False means a hook stopped the
// animator; a destination that doesn't exist changes nothing and returns true.
bool Animator::StartTransition(int layer, const AnimatorTransition& t) {
    const AnimatorLayer& def = controller->layers[size_t(layer)];
    if (t.destinationIndex < 0 || size_t(t.destinationIndex) >= def.states.size()) return true;
    // Triggers are used up before any hook runs, so one set again by a hook stays set for a later
    // transition.
    for (const AnimatorCondition& c : t.conditions)
        if (c.parameterIndex >= 0 && controller->parameters[size_t(c.parameterIndex)].type == AnimatorParameterType::Trigger)
            values[size_t(c.parameterIndex)] = 0.f;
    LayerRun& lr = layers[size_t(layer)];
    const AnimatorState& dest = def.states[size_t(t.destinationIndex)];
    float duration = t.duration;
    // Without a fixed duration the value is a fraction of the current state's length: 0.25 of 2
    // seconds fades for 0.5.
    if (!t.hasFixedDuration && lr.current.state >= 0) duration *= def.states[size_t(lr.current.state)].length;
    StateRun incoming{t.destinationIndex, t.offset * dest.length, true};

    if (lr.inTransition) {
        // A fade cut short: the state it was heading to counts as the one being left.
        StateRun abandoned = lr.current;
        // When a fade from A to B is cut short by C, A gets its exit hooks now and the new fade
        // runs from B to C.
        lr.current = lr.next;
        lr.inTransition = false;
        if (!RunHooks(layer, abandoned, false)) return false;
    }
    if (duration <= 0.f) {
        // With no duration the switch is made before the hooks, so the old state's exit hook
        // already sees the new state as current.
        StateRun old = lr.current;
        lr.current = incoming;
        if (!RunHooks(layer, old, false)) return false;
        return RunHooks(layer, lr.current, true);
    }
    // The incoming state is entered at once, but the outgoing one gets its exit hooks only when
    // StepLayer finishes the fade.
    lr.inTransition = true;
    lr.next = incoming;
    lr.elapsed = 0;
    lr.duration = duration;
    return RunHooks(layer, lr.next, true);
}

// Steps one layer in a fixed order: queued Play, owed enter hooks, clip time and events, then
// either the running fade or a search for a transition.
bool Animator::StepLayer(int layer, float dt) {
    const AnimatorLayer& def = controller->layers[size_t(layer)];
    if (def.states.empty()) return true;
    LayerRun& lr = layers[size_t(layer)];

    if (lr.pendingPlay >= 0) {
        int target = lr.pendingPlay;
        // Cleared before the hooks run, so a Play made by one of them is kept for the next step.
        lr.pendingPlay = -1;
        StateRun old = lr.current, fading = lr.next;
        // Exit hooks go only to states that were entered. A default state replaced before its
        // first step gets none, while a state being faded to was entered when its fade began and
        // does.
        bool wasEntered = !lr.pendingEnter, wasFading = lr.inTransition;
        lr.current = StateRun{target, lr.pendingPlayTime * def.states[size_t(target)].length, true};
        lr.inTransition = false;
        lr.pendingEnter = true;
        if (wasEntered && !RunHooks(layer, old, false)) return false;
        if (wasFading && !RunHooks(layer, fading, false)) return false;
    }
    if (lr.pendingEnter) {
        lr.pendingEnter = false;
        if (!RunHooks(layer, lr.current, true)) return false;
    }

    bool events = lr.weight > 0.f;
    const AnimatorState& cur = def.states[size_t(lr.current.state)];
    // Read before the clock moves; the exit test below needs both ends of the step.
    float prevNorm = lr.current.time / cur.length;
    if (!AdvanceState(layer, lr.current, dt, events)) return false;
    if (lr.inTransition) {
        if (!AdvanceState(layer, lr.next, dt, events)) return false;
        lr.elapsed += dt;
        // The incoming state becomes current with the time it has already played. Transitions
        // aren't searched during a fade or in the step that ends it, so only Play or
        // CrossFadeInFixedTime can cut one short.
        if (lr.elapsed >= lr.duration - kTimeEpsilon) {
            StateRun old = lr.current;
            lr.current = lr.next;
            lr.inTransition = false;
            if (!RunHooks(layer, old, false)) return false;
        }
        return true;
    }

    float norm = lr.current.time / cur.length;
    auto exitReached = [&](const AnimatorTransition& t) {
        // A transition with neither exit time nor conditions would fire at once, so it is never
        // taken.
        if (!t.hasExitTime) return !t.conditions.empty();
        // On a loop an exit time below 1 is met only in the step that crosses it, once per lap.
        // With exit time 0.75, a step from 1.7 to 1.8 crosses it, as the floors go from 0 to 1. In
        // the other cases it stays met once passed, and the conditions may come true later.
        if (cur.loop && t.exitTime < 1.f)
            return std::floor(norm - t.exitTime + kTimeEpsilon) > std::floor(prevNorm - t.exitTime + kTimeEpsilon);
        return norm >= t.exitTime - kTimeEpsilon;
    };
    // Transitions from any state come before the current state's own, and within each list the
    // first match wins.
    for (const AnimatorTransition& t : def.anyStateTransitions) {
        // Keeps a condition that remains true from restarting the same state on every step.
        if (!t.canTransitionToSelf && t.destinationIndex == lr.current.state) continue;
        if (exitReached(t) && ConditionsHold(t)) return StartTransition(layer, t);
    }
    for (const AnimatorTransition& t : cur.transitions)
        if (exitReached(t) && ConditionsHold(t)) return StartTransition(layer, t);
    return true;
}

}  // namespace engine
