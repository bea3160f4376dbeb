#pragma once
// On the hero's intro state: leaving it ends the first-run intro.
#include "engine/anim/StateMachineBehaviour.h"

class PlayerIntro : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
