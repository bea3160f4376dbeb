#pragma once
// On a death-animation state: leaving it turns the NPC (found in the animator's parents)
// into a ragdoll.
#include "engine/anim/StateMachineBehaviour.h"

class DieAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
