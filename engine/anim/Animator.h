#pragma once
// Animator: runs an AnimatorController on its object, in the frame's animation phase. Clips are
// not sampled (there are no bones to pose); states keep their clocks exactly, so the events and
// hooks the game's combat hangs on fire at the right frames.
//
// Per layer and frame: a pending Play() switches state (old state's exit hooks, new state's
// enter hooks); a state just entered runs its enter hooks; the clocks advance by the frame time
// x animator speed x state speed (x its speed parameter); events whose time was passed are sent
// to this object (SendMessage(function, argument)), only while the layer's weight is above 0;
// a cross-fade in progress ends once its duration is reached (the old state's exit hooks);
// otherwise the any-state transitions, then the current state's, are tried in order, and the
// first that holds starts: its triggers are consumed, the new state's enter hooks run at once,
// and during the cross-fade both states advance and fire their events. A zero-length fade
// exits the old state, then enters the new one.
//
// Disabling the animator (or its object) freezes it: nothing fires. Enabling it again starts
// from the default states with the parameters at their defaults.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    float speed = 1.f;
    UpdateMode updateMode = UpdateMode::Normal;

    template <class Archive> void Fields(Archive& a) {
        a("controller", controller)("speed", speed)("updateMode", updateMode);
    }

    void SetController(AnimatorController* c);
    AnimatorController* GetController() const { return controller.Get(); }

    // ---- parameters (an unknown name logs a warning and reads as zero/false) ----
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;  // also reads a trigger
    // A trigger stays set until a transition that tests it starts, or until it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // ---- layers ----
    int GetLayerCount() const { return int(layers.size()); }
    int GetLayerIndex(std::string_view layerName) const;  // -1 when none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // ---- states ----
    // Switches to the state at the next animation step (layer -1: the first layer that has it).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    // Starts a cross-fade of `seconds` to the state now.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1);
    std::string_view GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const { return GetCurrentStateName(layer) == stateName; }
    bool IsInTransition(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state being faded to; empty name when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    // Length in seconds of the controller's clip of that name; 0 and an error when none.
    float GetClipLength(std::string_view clipName) const;
    // Every clip of the controller: name and length.
    std::vector<std::pair<std::string, float>> GetClipLengths() const;

    // One animation step of `dt` seconds (before the animator's speed). Run by the animation
    // phase; a disabled or inactive animator does nothing.
    void Advance(float dt);
    // Back to the default states and parameter values.
    void ResetToDefaults();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct StateRun {
        int state = -1;
        float time = 0;  // seconds of clip time since the state started
        bool fresh = true;
    };
    struct LayerRun {
        StateRun current;
        StateRun next;
        bool inTransition = false;
        float elapsed = 0;
        float duration = 0;
        float weight = 1;
        bool pendingEnter = true;
        int pendingPlay = -1;
        float pendingPlayTime = 0;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks;  // per state
    };

    void Build();
    bool StepLayer(int layer, float dt);
    bool AdvanceState(int layer, StateRun& run, float dt, bool events);
    bool RunHooks(int layer, const StateRun& run, bool enter);
    bool StartTransition(int layer, const AnimatorTransition& t);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool StillRunning(uint32_t gen) const;
    AnimatorStateInfo Info(int layer, const StateRun& run) const;
    int FindParameterChecked(std::string_view name, AnimatorParameterType expected) const;
    int FindLayerWithState(std::string_view stateName, int layer) const;
    const AnimatorController* Prepared() const;

    Ref<AnimatorController> controller;
    Ref<AnimatorController> builtFor;  // the controller the runtime below was made for
    std::vector<float> values;  // per parameter; bools and triggers as 0/1
    std::vector<LayerRun> layers;
    uint32_t generation = 0;  // bumped by every reset; a step stops when it changes under it
    int systemSlot = -1;
    friend class AnimationSystem;
};

}  // namespace engine
