#include "engine/physics/Physics.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return World::Current().GetSystem<PhysicsWorld>(); }
}  // namespace

Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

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
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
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

namespace {
template <class T, class Base>
void RegisterComponent(const char* name) {
    TypeRegistry& r = TypeRegistry::Get();
    TypeInfo& info = r.Entry(typeid(T), name);
    info.isComponent = true;
    info.callbacks = Behaviour::CallbacksOf<T>();
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Object>(new T()); };
    r.SetBase(typeid(T), typeid(Base));
}
}  // namespace

void RegisterPhysicsTypes() {
    RegisterComponent<Collider, Behaviour>("Collider");
    RegisterComponent<BoxCollider, Collider>("BoxCollider");
    RegisterComponent<SphereCollider, Collider>("SphereCollider");
    RegisterComponent<CapsuleCollider, Collider>("CapsuleCollider");
    RegisterComponent<MeshCollider, Collider>("MeshCollider");
    RegisterComponent<Rigidbody, Component>("Rigidbody");
    RegisterComponent<CharacterJoint, Component>("CharacterJoint");
}

}  // namespace engine
