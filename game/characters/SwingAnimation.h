#pragma once
// On the swing states of the hero's animator: leaving one ends the swing.
#include "engine/anim/StateMachineBehaviour.h"

class SwingAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
