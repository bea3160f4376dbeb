/*
 * Passes velocity, force and torque calls through to the Bullet body that PhysicsWorld holds for
 * the component. Enabling attaches the component there; disabling or destroying detaches it. While
 * no Bullet body exists, velocities live in the pending fields, which the getters then read back.
 * Calls that change motion also wake the body, since Bullet does not move a sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

PhysicsWorld* Rigidbody::Physics() const { return GetWorld().FindSystem<PhysicsWorld>(); }

void Rigidbody::OnEnable() { GetWorld().GetSystem<PhysicsWorld>().AttachBody(this); }

// Tolerates a missing physics system; attached is cleared either way. OnDestroy runs this too, so
// it must stay harmless when repeated.
void Rigidbody::OnDisable() {
    if (PhysicsWorld* pw = Physics()) pw->DetachBody(this);
    attached = false;
}

void Rigidbody::OnDestroy() { OnDisable(); }

// Every call first brings the Bullet body up to date with the fields, so that for instance
// "isKinematic = false; AddForce(...)" pushes a body that is already dynamic.
#define RIGIDBODY_BODY()                                            \
    PhysicsWorld* pw = Physics();                                   \
    if (pw) pw->RefreshBody(const_cast<Rigidbody*>(this));          \
    auto* rb = pw ? static_cast<btRigidBody*>(pw->BulletBody(this)) : nullptr

// A kinematic body reads as zero, but without a Bullet body the pending value is returned even
// when isKinematic is set.
Vector3 Rigidbody::GetVelocity() const {
    RIGIDBODY_BODY();
    if (rb) return isKinematic ? Vector3(0.f) : Gl(rb->getLinearVelocity());
    return pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    RIGIDBODY_BODY();
    if (!rb) {
        pendingVelocity = v;
        return;
    }
    // With a Bullet body present, a velocity set while kinematic is dropped, not stored for later.
    if (isKinematic) return;
    rb->setLinearVelocity(Bt(v));
    rb->activate(true);
}

Vector3 Rigidbody::GetAngularVelocity() const {
    RIGIDBODY_BODY();
    if (rb) return isKinematic ? Vector3(0.f) : Gl(rb->getAngularVelocity());
    return pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    RIGIDBODY_BODY();
    if (!rb) {
        pendingAngularVelocity = w;
        return;
    }
    if (isKinematic) return;
    rb->setAngularVelocity(Bt(w));
    rb->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    RIGIDBODY_BODY();
    if (isKinematic) return;
    // The floor keeps the division below finite for a zero or negative mass. An impulse of 10 on
    // mass 2 adds 5 to pendingVelocity.
    float m = mass > 1e-6f ? mass : 1e-6f;
    if (!rb) {
        // No shape yet: instant changes still count, continuous ones have nothing to act on.
        if (mode == ForceMode::Impulse) pendingVelocity += force / m;
        else if (mode == ForceMode::VelocityChange) pendingVelocity += force;
        return;
    }
    switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(Bt(force)); break;
    // Bullet divides force by mass, so multiplying first cancels it: acceleration 3 at mass 2 is
    // applied as force 6.
    case ForceMode::Acceleration: rb->applyCentralForce(Bt(force * m)); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(Bt(force)); break;
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + Bt(force)); break;
    }
    rb->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    RIGIDBODY_BODY();
    if (isKinematic) return;
    if (!rb) {
        // Unlike AddForce, an Impulse is dropped here: turning it into angular velocity takes an
        // inertia tensor, which only the Bullet body has.
        if (mode == ForceMode::VelocityChange) pendingAngularVelocity += torque;
        return;
    }
    btVector3 t = Bt(torque);
    switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    // Inverting the inverse tensor gives the world-space inertia, so the torque yields the
    // requested angular acceleration whatever the body's shape.
    case ForceMode::Acceleration: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + t); break;
    }
    rb->activate(true);
}

// Finds the collider on this scene object that shares the body's proxy; a negative proxy means
// none.
Collider* Rigidbody::GetBodyCollider() const {
    if (proxy < 0) return nullptr;
    for (Collider* c : GetSceneObject()->GetComponents<Collider>())
        if (c->proxy == proxy) return c;
    return nullptr;
}

// Skips the refresh the other calls make, so asking does not push edited fields into Bullet.
// Without a body the answer is false.
bool Rigidbody::IsSleeping() const {
    PhysicsWorld* pw = Physics();
    auto* rb = pw ? static_cast<btRigidBody*>(pw->BulletBody(this)) : nullptr;
    return rb && !rb->isActive();
}

void Rigidbody::WakeUp() {
    RIGIDBODY_BODY();
    if (rb) rb->activate(true);
}

#undef RIGIDBODY_BODY

}  // namespace engine
