#pragma once
// AnimatorController: the asset an Animator runs: parameters, layers of states, each state a
// clip (known by its length) with a speed, timed events and state hooks, and transitions
// (from a state or from any state) with conditions, exit time and cross-fade duration.
// Content reads it through Fields(); tests and tools build it by code with the Add* helpers.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::pair<AnimatorParameterType, std::string_view> table[] = {
        {AnimatorParameterType::Float, "Float"},
        {AnimatorParameterType::Int, "Int"},
        {AnimatorParameterType::Bool, "Bool"},
        {AnimatorParameterType::Trigger, "Trigger"}};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    template <class Archive> void Fields(Archive& a) {
        a("name", name)("type", type)("defaultFloat", defaultFloat)("defaultInt", defaultInt)("defaultBool", defaultBool);
    }
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::pair<AnimatorConditionMode, std::string_view> table[] = {
        {AnimatorConditionMode::If, "If"},         {AnimatorConditionMode::IfNot, "IfNot"},
        {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
        {AnimatorConditionMode::Equals, "Equals"}, {AnimatorConditionMode::NotEqual, "NotEqual"}};
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // resolved by Prepare()
    template <class Archive> void Fields(Archive& a) { a("mode", mode)("parameter", parameter)("threshold", threshold); }
};

// A call to the animated object: SendMessage(functionName, stringParameter) when the clip
// passes `time` (seconds into the clip).
struct AnimationClipEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    template <class Archive> void Fields(Archive& a) {
        a("time", time)("functionName", functionName)("stringParameter", stringParameter);
    }
};

struct AnimatorTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;       // normalised time of the source state
    float duration = 0.25f;     // cross-fade: seconds, or a fraction of the source state
    bool hasFixedDuration = true;
    float offset = 0;           // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
    int destinationIndex = -1;  // resolved by Prepare()
    template <class Archive> void Fields(Archive& a) {
        a("destinationState", destinationState)("conditions", conditions)("hasExitTime", hasExitTime)
         ("exitTime", exitTime)("duration", duration)("hasFixedDuration", hasFixedDuration)("offset", offset)
         ("canTransitionToSelf", canTransitionToSelf);
    }
};

// A state hook by type name (a StateMachineBehaviour registered under that name) and the
// values of its fields.
struct StateHook {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    // The hook's own fields are free-form: they go to the hook as they stand.
    void Fields(JsonReader& a) {
        a("type", type);
        if (a.Has("fields")) fields = a.Json()["fields"];
    }
    void Fields(JsonWriter& a) {
        a("type", type);
        a.Json()["fields"] = nlohmann::ordered_json::parse(fields.dump());
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;   // the clip's name; the state's name when empty
    float length = 1.f; // the clip's length in seconds
    bool loop = false;
    float speed = 1.f;
    std::string speedParameter;  // a float parameter multiplying the speed, when set
    std::vector<AnimationClipEvent> events;
    std::vector<StateHook> behaviours;
    std::vector<AnimatorTransition> transitions;
    int speedParameterIndex = -1;  // resolved by Prepare()
    const std::string& ClipName() const { return clip.empty() ? name : clip; }
    template <class Archive> void Fields(Archive& a) {
        a("name", name)("clip", clip)("length", length)("loop", loop)("speed", speed)("speedParameter", speedParameter)
         ("events", events)("behaviours", behaviours)("transitions", transitions);
    }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.f;  // layer 0 always counts as 1
    std::string defaultState;   // the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultStateIndex = 0;  // resolved by Prepare()
    int FindState(std::string_view stateName) const;
    template <class Archive> void Fields(Archive& a) {
        a("name", name)("defaultWeight", defaultWeight)("defaultState", defaultState)("states", states)
         ("anyStateTransitions", anyStateTransitions);
    }
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    template <class Archive> void Fields(Archive& a) {
        a("parameters", parameters)("layers", layers);
        MarkDirty();
    }

    // ---- building by code (each returns the new entry; references stay valid until the
    // next Add of the same kind) ----
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorLayer& AddLayer(std::string name, float defaultWeight = 1.f);
    AnimatorState& AddState(int layer, std::string name, float length, bool loop = false);
    AnimatorTransition& AddTransition(int layer, std::string_view from, std::string to, float duration = 0.25f);
    AnimatorTransition& AddAnyStateTransition(int layer, std::string to, float duration = 0.25f);
    static AnimatorCondition Condition(AnimatorConditionMode mode, std::string parameter, float threshold = 0);

    int FindParameter(std::string_view name) const;
    // Length of the first clip of that name on any layer; -1 when there is none.
    float FindClipLength(std::string_view clipName) const;

    // Resolves names to indices (states, parameters); logs each name that leads nowhere.
    // Called by the animator before use; again only after a change.
    void Prepare();
    bool IsPrepared() const { return prepared; }
    void MarkDirty() { prepared = false; }

private:
    bool prepared = false;
};

}  // namespace engine
