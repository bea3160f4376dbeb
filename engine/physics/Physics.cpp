/*
 * Gives game code a static way into physics: each call finds the PhysicsWorld of the current World
 * and forwards to it, keeping no state here. The Raycast overloads differ in argument order and in
 * whether they report the hit, but meet in one PhysicsWorld method. The file also registers the
 * physics components by name.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registration.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so a change of the current World takes effect at
// once.
PhysicsWorld& Current() { return World::Current().GetSystem<PhysicsWorld>(); }
}  // namespace

// Gives nullptr when the hit holds no collider, so a caller can test the result instead of the
// collider.
Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

// Also nullptr when the collider exists but is not the one its object's Rigidbody uses.
Rigidbody* RaycastHit::GetRigidbody() const {
    Collider* c = collider.Get();
    return c ? c->GetAttachedRigidbody() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
    // The hit moves ahead of the distance and mask here, to match the order PhysicsWorld takes.
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // PhysicsWorld needs somewhere to write the hit, though this caller wants just the yes or no.
    RaycastHit ignored;
    return Current().Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() { Current().SyncTransforms(); }
Vector3 Physics::GetGravity() { return Current().GetGravity(); }
void Physics::SetGravity(const Vector3& g) { Current().SetGravity(g); }

void RegisterPhysicsTypes() {
    // Collider is abstract, and is registered because the four shapes below name it as their base.
    RegisterComponent<Collider, Behaviour>("Collider");
    RegisterComponent<BoxCollider, Collider>("BoxCollider");
    RegisterComponent<SphereCollider, Collider>("SphereCollider");
    RegisterComponent<CapsuleCollider, Collider>("CapsuleCollider");
    RegisterComponent<MeshCollider, Collider>("MeshCollider");
    RegisterComponent<Rigidbody, Component>("Rigidbody");
    RegisterComponent<CharacterJoint, Component>("CharacterJoint");
}

}  // namespace engine
