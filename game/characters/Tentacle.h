#pragma once
// A tentacle of the scenery: holds the idle pose "Idle <idleNum>" of its own animator.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class Tentacle : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    int idleNum = 1;

    template <class A>
    void Fields(A& a) {
        a("idleNum", idleNum);
    }

    void Start() override;
};
