#pragma once
// On a companion's swing state: leaving it ends the swing (tool put away, hits forgotten).
#include "engine/anim/StateMachineBehaviour.h"

class CompanionSwingAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
