#pragma once
// CharacterJoint: a limited ball joint between this object's Rigidbody and `connectedBody`
// (ragdoll bones). The anchor is in this object's local space; `axis` is the twist axis and
// `swingAxis` the first swing axis, both local; limits in degrees. The joint holds while
// both bodies exist and it is active; it is rebuilt when either body is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;

class CharacterJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.f};
    Vector3 axis{1.f, 0.f, 0.f};
    Vector3 swingAxis{0.f, 1.f, 0.f};
    float lowTwistLimit = -20.f;
    float highTwistLimit = 70.f;
    float swing1Limit = 40.f;
    float swing2Limit = 40.f;

    // The constraint exists in the simulation right now.
    bool IsBuilt() const { return built; }

    template <class Archive> void Fields(Archive& a) {
        a("connectedBody", connectedBody)("anchor", anchor)("axis", axis)("swingAxis", swingAxis)
            ("lowTwistLimit", lowTwistLimit)("highTwistLimit", highTwistLimit)
            ("swing1Limit", swing1Limit)("swing2Limit", swing2Limit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    bool built = false;
    bool listed = false;
};

}  // namespace engine
