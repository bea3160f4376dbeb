#pragma once
// MultiAimConstraint: turns a bone toward a target with a weight (the body aim of characters).
// Bones are not posed here; the weight and the target are what game code drives and reads.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class MultiAimConstraint : public Behaviour {
public:
    Ref<Transform> constrainedObject;
    Ref<Transform> target;

    float GetWeight() const { return weight; }
    void SetWeight(float w) { weight = w < 0 ? 0 : (w > 1 ? 1 : w); }
    void SetTarget(Transform* t) { target = Ref<Transform>(t); }
    Transform* GetTarget() const { return target.Get(); }

    template <class Archive> void Fields(Archive& a) {
        a("weight", weight)("constrainedObject", constrainedObject)("target", target);
    }

private:
    float weight = 1.f;
};

}  // namespace engine
