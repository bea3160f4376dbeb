#pragma once
// Animation state hooks of the creatures' controllers: EnemyAttack brackets a swing
// (Attack on entry, AttackEnd on exit), ChangeRigWeight sets the body aim's weight on entry,
// Sleep only marks the sleeping state.
#include "engine/anim/StateMachineBehaviour.h"

class EnemyAttack : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

class ChangeRigWeight : public engine::StateMachineBehaviour {
public:
    float weight = 0.f;
    template <class A>
    void Fields(A& a) {
        a("weight", weight);
    }
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

class Sleep : public engine::StateMachineBehaviour {};
