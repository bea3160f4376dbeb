#pragma once
// Rigidbody: puts its scene object under the simulation. It drives the first enabled
// non-trigger collider of its own object (that collider's shape is its body); other colliders
// of the object follow the transform. Dynamic bodies write their pose back to the transform
// after each step; kinematic ones follow the transform and push dynamic ones aside.
// The fields may be set at any time; they reach the body before the next step, and before
// any call below.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode : uint8_t {
    Force,           // mass x distance / time^2, over the next step
    Acceleration,    // distance / time^2, over the next step, whatever the mass
    Impulse,         // mass x distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    float mass = 1.f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.f;         // linear damping per second
    float angularDrag = 0.05f;
    // Radians per second the body may turn at most, however hard it is spun.
    float maxAngularVelocity = 7.f;

    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 GetAngularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);

    // Ignored by kinematic bodies, as they are moved by code only.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The collider whose shape is this body's, or nullptr while it has none.
    Collider* GetBodyCollider() const;
    bool IsSleeping() const;
    void WakeUp();

    template <class Archive> void Fields(Archive& a) {
        a("mass", mass)("isKinematic", isKinematic)("useGravity", useGravity)("drag", drag)("angularDrag", angularDrag)
            ("maxAngularVelocity", maxAngularVelocity);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* Physics() const;
    bool attached = false;  // between OnEnable and OnDisable
    // Kept while no Bullet body exists (no collider yet), applied when one is made.
    Vector3 pendingVelocity{0.f};
    Vector3 pendingAngularVelocity{0.f};
    int32_t proxy = -1;  // the physics slot of the body collider
};

}  // namespace engine
