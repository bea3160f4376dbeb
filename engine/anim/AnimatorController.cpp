/*
 * Builds an animator controller in code and turns the names in it into indices. The Add functions
 * append entries that refer to states and parameters by name, so a transition may name a state
 * that is added later. Each of them clears the prepared flag, and the next Prepare() walks all
 * layers and stores the index of each name. An entry changed directly after Prepare() needs
 * MarkDirty(), or the old indices stay in use.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

// The first match wins, so a second state of the same name on this layer can't be reached by name.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

AnimatorParameter& AnimatorController::AddParameter(std::string n, AnimatorParameterType type) {
    MarkDirty();
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = type;
    parameters.push_back(std::move(p));
    return parameters.back();
}

AnimatorLayer& AnimatorController::AddLayer(std::string n, float defaultWeight) {
    MarkDirty();
    AnimatorLayer l;
    l.name = std::move(n);
    l.defaultWeight = defaultWeight;
    layers.push_back(std::move(l));
    return layers.back();
}

// Missing layers up to the index are made first: layer 2 on an empty controller gives "Base
// Layer", "Layer 1" and "Layer 2". That can move the layer list, so references to layers taken
// earlier may dangle.
AnimatorState& AnimatorController::AddState(int layer, std::string n, float length, bool loop) {
    MarkDirty();
    while (int(layers.size()) <= layer) AddLayer(layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()));
    AnimatorState s;
    s.name = std::move(n);
    s.length = length;
    s.loop = loop;
    layers[size_t(layer)].states.push_back(std::move(s));
    return layers[size_t(layer)].states.back();
}

AnimatorTransition& AnimatorController::AddTransition(int layer, std::string_view from, std::string to, float duration) {
    MarkDirty();
    // at() throws std::out_of_range for a missing layer; unlike AddState, no layer is made here.
    AnimatorLayer& l = layers.at(size_t(layer));
    int src = l.FindState(from);
    if (src < 0) {
        // Building by code with a wrong name is a programmer's slip: keep going on an any-state entry.
        Log::Error("AnimatorController '{}': no state '{}' to leave from on layer {}", GetName(), from, layer);
        return AddAnyStateTransition(layer, std::move(to), duration);
    }
    AnimatorTransition t;
    t.destinationState = std::move(to);
    t.duration = duration;
    l.states[size_t(src)].transitions.push_back(std::move(t));
    return l.states[size_t(src)].transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int layer, std::string to, float duration) {
    MarkDirty();
    AnimatorTransition t;
    t.destinationState = std::move(to);
    t.duration = duration;
    auto& list = layers.at(size_t(layer)).anyStateTransitions;
    list.push_back(std::move(t));
    return list.back();
}

AnimatorCondition AnimatorController::Condition(AnimatorConditionMode mode, std::string parameter, float threshold) {
    AnimatorCondition c;
    c.mode = mode;
    c.parameter = std::move(parameter);
    c.threshold = threshold;
    return c;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

// Compares ClipName(), so a state without a clip name is found by its own name. The length is
// returned as stored, and Prepare() may later replace it.
float AnimatorController::FindClipLength(std::string_view clipName) const {
    for (const auto& l : layers)
        for (const auto& s : l.states)
            if (s.ClipName() == clipName) return s.length;
    return -1.f;
}

void AnimatorController::Prepare() {
    if (prepared) return;
    prepared = true;
    auto resolve = [&](AnimatorTransition& t, const AnimatorLayer& l, const std::string& where) {
        // A name that isn't found leaves -1 here and in parameterIndex; preparation goes on, so
        // users of the indices must check for it.
        t.destinationIndex = l.FindState(t.destinationState);
        if (t.destinationIndex < 0)
            Log::Error("AnimatorController '{}': transition {} goes to unknown state '{}'", GetName(), where, t.destinationState);
        for (auto& c : t.conditions) {
            c.parameterIndex = FindParameter(c.parameter);
            if (c.parameterIndex < 0)
                Log::Error("AnimatorController '{}': transition {} tests unknown parameter '{}'", GetName(), where, c.parameter);
        }
    };
    for (auto& l : layers) {
        // Index 0 stands when no default is named or the name is unknown. A layer without states
        // gets 0 too, so check that it has states before indexing.
        l.defaultStateIndex = 0;
        if (!l.defaultState.empty()) {
            int i = l.FindState(l.defaultState);
            if (i < 0) Log::Error("AnimatorController '{}': layer '{}' has no default state '{}'", GetName(), l.name, l.defaultState);
            else l.defaultStateIndex = i;
        }
        for (auto& t : l.anyStateTransitions) resolve(t, l, "from any state");
        for (auto& s : l.states) {
            if (s.length <= 0) {
                Log::Error("AnimatorController '{}': state '{}' has length {}; 1 s is used", GetName(), s.name, s.length);
                // Overwrites the stored length itself, so FindClipLength() also gives 1 from now
                // on.
                s.length = 1.f;
            }
            // -1 means either no speed parameter or an unknown one; only the unknown one is
            // logged.
            s.speedParameterIndex = s.speedParameter.empty() ? -1 : FindParameter(s.speedParameter);
            if (!s.speedParameter.empty() && s.speedParameterIndex < 0)
                Log::Error("AnimatorController '{}': state '{}' has unknown speed parameter '{}'", GetName(), s.name, s.speedParameter);
            for (auto& t : s.transitions) resolve(t, l, "from '" + s.name + "'");
        }
    }
}

}  // namespace engine
