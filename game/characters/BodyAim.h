#pragma once
// Turns a creature's upper body toward its target through a multi-aim constraint whose
// weight eases toward currnetWeight (set by the ChangeRigWeight state hook).
#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/Component.h"

class NPC;

class BodyAim : public engine::Behaviour {
public:
    engine::Ref<NPC> npc;
    engine::Ref<engine::MultiAimConstraint> aim;
    engine::Ref<engine::Transform> target;
    engine::Vector3 nullTargetPosition{0.f, 1.f, 2.f};
    float currnetWeight = 0.3f;

    template <class A>
    void Fields(A& a) {
        a("npc", npc)("aim", aim)("target", target)("nullTargetPosition", nullTargetPosition)("currnetWeight",
                                                                                              currnetWeight);
    }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void ChangeRigWeight(float weight) { currnetWeight = weight; }
};
