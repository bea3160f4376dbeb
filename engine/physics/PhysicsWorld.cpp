#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Gl(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Bullet damps by (1 - d)^dt; our drag slows by 1 / (1 + drag * dt) per fixed step.
float DampingOf(float drag, float fixedDelta) {
    if (drag <= 0.f) return 0.f;
    float dt = fixedDelta > 0 ? fixedDelta : 0.02f;
    float keep = std::pow(1.f / (1.f + drag * dt), 1.f / dt);
    return std::clamp(1.f - keep, 0.f, 1.f);
}

// A convex hull that sets its bounds from its points: the numbers Bullet's recalcLocalAabb
// gives (its six support points are the extreme coordinates), without six support searches.
// Pooled models are resized every frame while they shrink away.
struct Hull final : btConvexHullShape {
    void RecalcBounds() {
        const int n = getNumPoints();
        const btVector3* points = getUnscaledPoints();
        if (n == 0 || getLocalScaling() != btVector3(1, 1, 1)) {
            recalcLocalAabb();
            return;
        }
        btVector3 lo = points[0], hi = points[0];
        for (int i = 1; i < n; ++i) {
            lo.setMin(points[i]);
            hi.setMax(points[i]);
        }
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(lo[k]) || !std::isfinite(hi[k])) {
                recalcLocalAabb();
                return;
            }
        const btScalar m = getMargin();
        setCachedLocalAabb(lo - btVector3(m, m, m), hi + btVector3(m, m, m));
    }
};

}  // namespace

// One registered collider and the Bullet object standing for it.
struct Proxy {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // the Rigidbody this collider is the shape of
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    uint32_t serial = 0;
    uint32_t poseVersion = 0;
    ColliderShapeParams params;
    bool trigger = false;
    int layer = 0;
    Vector3 scale{1.f};
    Vector3 offset{0.f};  // the shape's centre from the transform, scaled, in local axes
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object3d;
    bool inWorld = false;           // object3d is in the Bullet world
    Rigidbody* builtFor = nullptr;  // the body object3d was made as (nullptr: a static one)
    // Its body went with its object's switch-off and its collider has not followed yet:
    // object3d is out of the world and stands for nothing until rebuilt.
    bool stale = false;
    // The object's behaviours that take trigger callbacks; remade when any component list
    // in the process changed since.
    std::vector<Ref<Behaviour>> receivers;
    uint64_t receiversVersion = 0;
    // The body settings Bullet holds now.
    float mass = 0.f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.f, angularDrag = -1.f;
    float maxAngularSpeed = 7.f;
    // The damping Bullet was given and the (drag, angular drag, fixed delta) it stands for: a
    // pooled body comes back with the same.
    float dampedFor[3] = {-1.f, -1.f, -1.f};
    float damping[2] = {0.f, 0.f};
    // The object's first Rigidbody, looked again only when a component list in the process
    // changed since (a pooled object coming back has the same).
    Ref<Rigidbody> firstBody;
    uint64_t firstBodyVersion = 0;

    Rigidbody* FirstBody() {
        if (firstBodyVersion != SceneObject::ComponentListVersion()) {
            firstBody = Ref<Rigidbody>(object->GetComponent<Rigidbody>());
            firstBodyVersion = SceneObject::ComponentListVersion();
        }
        return firstBody.Get();
    }

    bool Dynamic() const { return body && !kinematic; }
    btRigidBody* Rigid() const { return btRigidBody::upcast(object3d.get()); }
};

namespace {

Proxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Proxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Proxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->object == b->object) return false;
        // Two solid colliders of which neither is simulated have nothing to say to each other.
        if (!a->trigger && !b->trigger && !a->Dynamic() && !b->Dynamic()) return false;
        return PhysicsLayers::LayersCollide(a->layer, b->layer);
    }
};

struct JointState {
    Ref<CharacterJoint> joint;
    CharacterJoint* raw = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
};

// Bullet has no cap on how fast a body turns; ours have one each (Rigidbody::maxAngularVelocity).
void CapAngularSpeed(btDynamicsWorld* w, btScalar) {
    auto& bodies = static_cast<btDiscreteDynamicsWorld*>(w)->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* rb = bodies[i];
        const Proxy* p = ProxyOf(rb);
        if (!p) continue;
        const btVector3& spin = rb->getAngularVelocity();
        btScalar max = p->maxAngularSpeed, len2 = spin.length2();
        if (len2 > max * max) rb->setAngularVelocity(len2 > 0 ? spin * (max / std::sqrt(len2)) : btVector3(0, 0, 0));
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<std::unique_ptr<Proxy>> proxies;  // by slot; null when free
    std::vector<int> freeSlots;
    // Switched-off colliders' proxies, Bullet object and all, out of the world: a pooled
    // object coming back unchanged re-enters with them instead of building them again.
    std::vector<std::unique_ptr<Proxy>> parked;
    std::vector<int> freeParked;
    int staleCount = 0;
    std::vector<std::unique_ptr<JointState>> joints;
    uint32_t nextSerial = 1;
    uint32_t matrixVersion = 0;
    float fixedDelta = 0.02f;
    int live = 0;
    // How many colliders of each object are registered: a body switched on before its
    // collider (the usual order in a template) learns there is none without a look at its
    // components.
    std::unordered_map<const SceneObject*, int> registeredOn;

    struct Event {
        uint8_t kind;  // 0 exit, 1 enter, 2 stay
        Ref<Collider> self, other;
    };
    std::vector<Event> events;
    std::vector<Ref<Behaviour>> receivers;
    std::vector<std::pair<int64_t, Collider*>> found;
    std::vector<const btCollisionObject*> candidates;
    std::vector<std::pair<int, Proxy*>> writeOrder;

    Impl() {
        // Before a step (impulses given since the last) and after it (what the solver added).
        world.setInternalTickCallback(CapAngularSpeed, nullptr, true);
        world.setInternalTickCallback(CapAngularSpeed, nullptr, false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        // Pairs are found as objects are added and moved (Bullet's default). Finding them tree
        // against tree when the step begins saves a burst of thirty drop models a few pair
        // tests, but costs every step of a world of many triggers far more.
        world.setGravity(btVector3(0, -9.81f, 0));
    }
    ~Impl() {
        for (auto& j : joints)
            if (j->constraint) world.removeConstraint(j->constraint.get());
        for (auto& p : proxies)
            if (p && p->object3d && p->inWorld) world.removeCollisionObject(p->object3d.get());
    }

    void RemoveJointsOf(btRigidBody* rb) {
        if (!rb) return;
        for (auto& j : joints) {
            if (j->constraint && (j->a == rb || j->b == rb)) {
                world.removeConstraint(j->constraint.get());
                j->constraint.reset();
                j->a = j->b = nullptr;
                if (CharacterJoint* cj = j->joint.Get()) cj->built = false;
            }
        }
    }

    // Out of the simulation, kept: the body's velocity waits on its Rigidbody, as when the
    // object is destroyed.
    void TakeOut(Proxy& p) {
        if (!p.object3d || !p.inWorld) return;
        if (btRigidBody* rb = p.Rigid()) {
            RemoveJointsOf(rb);
            if (p.body && !p.kinematic) {
                p.body->pendingVelocity = Gl(rb->getLinearVelocity());
                p.body->pendingAngularVelocity = Gl(rb->getAngularVelocity());
            }
            world.removeRigidBody(rb);
        } else {
            world.removeCollisionObject(p.object3d.get());
        }
        p.inWorld = false;
    }

    void DestroyObject(Proxy& p) {
        TakeOut(p);
        p.object3d.reset();
        p.builtFor = nullptr;
    }

    void ClearStale(Proxy& p) {
        if (!p.stale) return;
        p.stale = false;
        --staleCount;
    }

    // Puts a kept object back as BuildObject would make it anew: at the transform's pose, no
    // force, the Rigidbody's waiting velocity, its current settings. Bullet dropped its
    // pairs and contact points when it left, so it meets its surroundings afresh.
    void Readd(Proxy& p) {
        ClearStale(p);
        btTransform xf = WorldTransformOf(p);
        if (btRigidBody* rb = p.Rigid()) {
            rb->setWorldTransform(xf);
            rb->setInterpolationWorldTransform(xf);
            rb->clearForces();
            ApplyBodySettings(p, rb);
            rb->forceActivationState(p.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            rb->setDeactivationTime(0.f);
            btVector3 v(0, 0, 0), w(0, 0, 0);
            if (!p.kinematic) {
                v = Bt(p.body->pendingVelocity);
                w = Bt(p.body->pendingAngularVelocity);
            }
            rb->setLinearVelocity(v);
            rb->setAngularVelocity(w);
            rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
            p.body->pendingVelocity = p.body->pendingAngularVelocity = Vector3(0.f);
            world.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            btCollisionObject* o = p.object3d.get();
            o->setWorldTransform(xf);
            o->forceActivationState(p.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        p.inWorld = true;
        p.poseVersion = p.transform->PoseVersion();
    }

    int Park(std::unique_ptr<Proxy> p) {
        int slot;
        if (!freeParked.empty()) {
            slot = freeParked.back();
            freeParked.pop_back();
        } else {
            slot = static_cast<int>(parked.size());
            parked.emplace_back();
        }
        parked[slot] = std::move(p);
        return slot;
    }

    std::unique_ptr<Proxy> Unpark(Collider* c) {
        int slot = c->parked;
        c->parked = -1;
        if (slot < 0 || slot >= static_cast<int>(parked.size()) || !parked[slot] || parked[slot]->collider != c)
            return nullptr;
        freeParked.push_back(slot);
        return std::move(parked[slot]);
    }

    btTransform WorldTransformOf(const Proxy& p) const {
        Quaternion q = p.transform->GetRotation();
        Vector3 pos = p.transform->GetPosition() + q * p.offset;
        return btTransform(Bt(q), Bt(pos));
    }

    void BuildShape(Proxy& p) {
        const ColliderShapeParams& prm = p.params;
        Vector3 s = p.scale;
        p.mesh.reset();
        p.offset = prm.center * s;
        switch (prm.shape) {
        case ColliderShape::Box: {
            Vector3 half = glm::max(glm::abs(prm.size * s) * 0.5f, Vector3(1e-4f));
            p.shape = std::make_unique<btBoxShape>(Bt(half));
            break;
        }
        case ColliderShape::Sphere:
            p.shape = std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(prm.size.x) * MaxAbs(s)));
            break;
        case ColliderShape::Capsule: {
            int d = std::clamp(prm.direction, 0, 2);
            Vector3 as = glm::abs(s);
            float r = std::max(1e-4f, std::fabs(prm.size.x) * std::max(as[(d + 1) % 3], as[(d + 2) % 3]));
            float cyl = std::max(0.f, std::fabs(prm.size.y) * as[d] - 2.f * r);
            if (d == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (d == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else p.shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ColliderShape::Mesh: {
            auto* mc = static_cast<MeshCollider*>(p.collider);
            const auto& verts = mc->Vertices();
            const auto& idx = mc->Indices();
            bool convex = prm.convex;
            if (!convex && p.body && !p.body->isKinematic) {
                Log::Error("MeshCollider '{}': a moving body needs a convex mesh; using its hull",
                           p.object->GetName());
                convex = true;
            }
            bool badIndex = std::any_of(idx.begin(), idx.end(), [&](int k) { return k < 0 || size_t(k) >= verts.size(); });
            if (verts.empty() || (!convex && (idx.size() < 3 || idx.size() % 3 != 0 || badIndex))) {
                Log::Error("MeshCollider '{}' has no usable mesh; it stands in as a point", p.object->GetName());
                p.shape = std::make_unique<btSphereShape>(1e-4f);
                break;
            }
            if (convex) {
                auto hull = std::make_unique<Hull>();
                for (const Vector3& v : verts) hull->addPoint(Bt(v * s), false);
                hull->RecalcBounds();
                hull->setMargin(0.01f);
                p.shape = std::move(hull);
            } else {
                p.meshVertices.clear();
                for (const Vector3& v : verts) {
                    Vector3 w = v * s;
                    p.meshVertices.insert(p.meshVertices.end(), {w.x, w.y, w.z});
                }
                p.meshIndices.assign(idx.begin(), idx.end());
                p.mesh = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(), 3 * sizeof(int),
                    static_cast<int>(verts.size()), p.meshVertices.data(), 3 * sizeof(btScalar));
                p.shape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
            }
            break;
        }
        }
    }

    // Resizes the kept shape to `s` where that needs no new shape (a convex hull: its points
    // are rewritten as BuildShape would make them), so the object, its place in the
    // broadphase and its contacts stay. False when the shape must be built again.
    bool Rescale(Proxy& p, const Vector3& s) {
        const ColliderShapeParams& prm = p.params;
        if (prm.shape != ColliderShape::Mesh || !prm.convex || !p.shape ||
            p.shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE)
            return false;
        auto* hull = static_cast<Hull*>(p.shape.get());
        const auto& verts = static_cast<MeshCollider*>(p.collider)->Vertices();
        if (verts.empty() || hull->getNumPoints() != static_cast<int>(verts.size())) return false;
        p.scale = s;
        p.offset = prm.center * s;
        btVector3* points = hull->getUnscaledPoints();
        for (size_t i = 0; i < verts.size(); ++i) points[i] = Bt(verts[i] * s);
        // Bounds as a new hull has them: taken at Bullet's default margin, before ours.
        const btScalar margin = hull->getMargin();
        hull->setMargin(CONVEX_DISTANCE_MARGIN);
        hull->RecalcBounds();
        hull->setMargin(margin);
        if (btRigidBody* rb = p.Rigid(); rb && p.body && !p.kinematic) {
            btVector3 inertia(0, 0, 0);
            hull->calculateLocalInertia(p.mass, inertia);
            rb->setMassProps(p.mass, inertia);
            rb->updateInertiaTensor();
        }
        return true;
    }

    void ApplyBodySettings(Proxy& p, btRigidBody* rb) {
        Rigidbody* b = p.body;
        p.mass = std::max(b->mass, 1e-6f);
        p.kinematic = b->isKinematic;
        p.gravity = b->useGravity;
        p.drag = b->drag;
        p.angularDrag = b->angularDrag;
        p.maxAngularSpeed = std::max(0.f, b->maxAngularVelocity);
        btVector3 inertia(0, 0, 0);
        if (!p.kinematic) p.shape->calculateLocalInertia(p.mass, inertia);
        rb->setMassProps(p.kinematic ? 0.f : p.mass, inertia);
        int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (p.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setCollisionFlags(flags);
        rb->setActivationState(p.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (p.dampedFor[0] != p.drag || p.dampedFor[1] != p.angularDrag || p.dampedFor[2] != fixedDelta) {
            p.damping[0] = DampingOf(p.drag, fixedDelta);
            p.damping[1] = DampingOf(p.angularDrag, fixedDelta);
            p.dampedFor[0] = p.drag;
            p.dampedFor[1] = p.angularDrag;
            p.dampedFor[2] = fixedDelta;
        }
        rb->setDamping(p.damping[0], p.damping[1]);
        if (p.gravity) {
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(world.getGravity());
        } else {
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
        rb->updateInertiaTensor();
    }

    void BuildObject(Proxy& p) {
        btTransform xf = WorldTransformOf(p);
        if (p.body) {
            btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, p.shape.get());
            info.m_startWorldTransform = xf;
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setUserPointer(&p);
            ApplyBodySettings(p, rb.get());
            if (!p.kinematic) {
                rb->setLinearVelocity(Bt(p.body->pendingVelocity));
                rb->setAngularVelocity(Bt(p.body->pendingAngularVelocity));
            }
            p.body->pendingVelocity = p.body->pendingAngularVelocity = Vector3(0.f);
            btRigidBody* raw = rb.get();
            p.object3d = std::move(rb);
            world.addRigidBody(raw, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(p.shape.get());
            o->setWorldTransform(xf);
            o->setUserPointer(&p);
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            o->setCollisionFlags(flags);
            // Solid statics sleep: the step then leaves their bounds alone (we update them when
            // they are moved). Triggers stay awake, so they keep meeting sleeping statics.
            o->setActivationState(p.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            btCollisionObject* raw = o.get();
            p.object3d = std::move(o);
            world.addCollisionObject(raw, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        p.inWorld = true;
        p.builtFor = p.body;
        ClearStale(p);
        p.poseVersion = p.transform->PoseVersion();
    }

    // Picks up the collider's fields and rebuilds shape and object from them.
    void Rebuild(Proxy& p) {
        DestroyObject(p);
        p.params = p.collider->ShapeParams();
        p.trigger = p.collider->isTrigger;
        p.layer = p.object->GetLayer();
        p.scale = p.transform->GetLossyScale();
        if (p.body && p.trigger) {
            // A trigger is no body's shape; let another collider of the object take it.
            Rigidbody* rb = p.body;
            p.body = nullptr;
            rb->proxy = -1;
            BuildShape(p);
            BuildObject(p);
            AssignBody(rb);
            return;
        }
        if (!p.body && !p.trigger) {
            // The object's Rigidbody may still be waiting for a shape.
            Rigidbody* rb = p.object->GetComponent<Rigidbody>();
            if (rb && rb->attached && rb->proxy < 0) {
                p.body = rb;
                rb->proxy = p.collider->proxy;
            }
        }
        BuildShape(p);
        BuildObject(p);
    }

    // Gives a Rigidbody without a shape the first registered solid collider of its object.
    void AssignBody(Rigidbody* rb) {
        if (!rb->attached || rb->proxy >= 0) return;
        // Asked at every activation of a body, mostly before its collider is back: only
        // registered colliders count, and finding none must cost no list.
        if (auto on = registeredOn.find(rb->GetSceneObject()); on == registeredOn.end() || on->second <= 0) return;
        for (Collider* c : rb->GetSceneObject()->GetComponents<Collider>()) {
            if (c->proxy < 0) continue;
            Proxy& p = *proxies[c->proxy];
            if (p.trigger || p.body) continue;
            DestroyObject(p);
            p.body = rb;
            rb->proxy = c->proxy;
            BuildShape(p);  // a mesh may need its hull now
            BuildObject(p);
            return;
        }
    }

    void RefreshBody(Proxy& p) {
        Rigidbody* b = p.body;
        btRigidBody* rb = p.Rigid();
        if (!b || !rb) return;
        p.maxAngularSpeed = std::max(0.f, b->maxAngularVelocity);
        bool massChanged = std::max(b->mass, 1e-6f) != p.mass || b->isKinematic != p.kinematic;
        if (!massChanged && b->useGravity == p.gravity && b->drag == p.drag && b->angularDrag == p.angularDrag)
            return;
        if (massChanged) {
            bool wasKinematic = p.kinematic;
            bool meshNeedsHull = p.params.shape == ColliderShape::Mesh && !p.params.convex;
            world.removeRigidBody(rb);
            if (meshNeedsHull && !b->isKinematic) {
                RemoveJointsOf(rb);
                p.object3d.reset();
                p.kinematic = b->isKinematic;
                BuildShape(p);
                BuildObject(p);
                return;
            }
            ApplyBodySettings(p, rb);
            if (wasKinematic && !p.kinematic) {
                rb->setLinearVelocity(btVector3(0, 0, 0));
                rb->setAngularVelocity(btVector3(0, 0, 0));
            }
            rb->setInterpolationWorldTransform(rb->getWorldTransform());
            world.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            rb->activate(true);
        } else {
            ApplyBodySettings(p, rb);
            rb->activate(true);
        }
    }
};

// ---- the system ----

PhysicsWorld::PhysicsWorld(World& w) : WorldSystem(w), impl(std::make_unique<Impl>()) {
    impl->matrixVersion = PhysicsLayers::MatrixVersion();
}

// The world frees its objects (and so unregisters every collider) before its systems.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnWorldShutdown() { shutDown = true; }

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity = g;
    impl->world.setGravity(Bt(g));
    for (auto& p : impl->proxies)
        if (p && p->Rigid() && p->gravity) {
            p->Rigid()->setGravity(Bt(g));
            p->Rigid()->activate(true);
        }
}

int PhysicsWorld::RegisteredColliderCount() const { return impl->live; }

void PhysicsWorld::Register(Collider* c) {
    if (!c || c->proxy >= 0 || shutDown) return;
    int slot;
    if (!impl->freeSlots.empty()) {
        slot = impl->freeSlots.back();
        impl->freeSlots.pop_back();
    } else {
        slot = static_cast<int>(impl->proxies.size());
        impl->proxies.emplace_back();
    }
    std::unique_ptr<Proxy> p;
    bool reuse = false;
    if (c->parked >= 0 && (p = impl->Unpark(c))) {
        // Back unchanged (the pooled case): the kept object will do if it is what Rebuild
        // would make now, the body it drives included.
        Rigidbody* body = nullptr;
        if (!c->isTrigger)
            if (Rigidbody* rb = p->FirstBody(); rb && rb->attached && rb->proxy < 0) body = rb;
        const ColliderShapeParams& prm = p->params;
        reuse = p->object3d && p->builtFor == body && p->trigger == c->isTrigger &&
                p->layer == p->object->GetLayer() && prm == c->ShapeParams() &&
                // a triangle mesh's shape depends on whether its body moves
                !(body && prm.shape == ColliderShape::Mesh && !prm.convex && body->isKinematic != p->kinematic);
        if (reuse && p->scale != p->transform->GetLossyScale()) {
            // Back at another scale (a pooled model shrunk away before it left): the kept
            // shape resized, or a new one in the kept object, which is out of the world, so
            // nothing holds the old one.
            const Vector3 scale = p->transform->GetLossyScale();
            if (!impl->Rescale(*p, scale)) {
                p->scale = scale;
                impl->BuildShape(*p);
                p->object3d->setCollisionShape(p->shape.get());
            }
        }
        if (reuse) p->body = body;
        else p->object3d.reset();
    }
    if (!p) {
        p = std::make_unique<Proxy>();
        p->collider = c;
        p->object = c->GetSceneObject();
        p->transform = c->GetTransform();
    }
    p->serial = impl->nextSerial++;
    c->proxy = slot;
    ++impl->registeredOn[p->object];
    Proxy& ref = *p;
    impl->proxies[slot] = std::move(p);
    ++impl->live;
    if (!reuse) {
        ref.body = nullptr;
        ref.builtFor = nullptr;
        impl->Rebuild(ref);
        return;
    }
    if (ref.body) ref.body->proxy = slot;
    impl->Readd(ref);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c || c->proxy < 0) return;
    int slot = c->proxy;
    if (slot >= static_cast<int>(impl->proxies.size()) || !impl->proxies[slot] ||
        impl->proxies[slot]->collider != c) {
        c->proxy = -1;
        return;
    }
    Proxy& p = *impl->proxies[slot];
    uint32_t serial = p.serial;
    Rigidbody* rb = p.body;
    impl->TakeOut(p);
    impl->ClearStale(p);
    if (rb) rb->proxy = -1;
    c->proxy = -1;
    std::unique_ptr<Proxy> kept = std::move(impl->proxies[slot]);
    if (kept->object3d && !shutDown) {
        kept->body = nullptr;
        if (c->parked >= 0) Forget(c);
        c->parked = impl->Park(std::move(kept));
    }
    impl->freeSlots.push_back(slot);
    --impl->live;
    if (auto on = impl->registeredOn.find(c->GetSceneObject()); on != impl->registeredOn.end() && --on->second <= 0) {
        // A parked collider's object is likely back soon (pooled): its entry waits at zero
        // instead of being freed and made again; it goes with the collider.
        if (c->parked >= 0) on->second = 0;
        else impl->registeredOn.erase(on);
    }
    // Leaves silently: no exit for either side (see the header).
    std::erase_if(pairs, [serial](const Pair& pr) {
        return uint32_t(pr.key >> 32) == serial || uint32_t(pr.key) == serial;
    });
    if (rb) impl->AssignBody(rb);
}

void PhysicsWorld::Forget(Collider* c) {
    if (!c || c->parked < 0) return;
    impl->Unpark(c);  // and freed here
    if (auto on = impl->registeredOn.find(c->GetSceneObject()); on != impl->registeredOn.end() && on->second <= 0)
        impl->registeredOn.erase(on);
}

void PhysicsWorld::AttachBody(Rigidbody* rb) {
    if (!rb || shutDown) return;
    rb->attached = true;
    impl->AssignBody(rb);
}

void PhysicsWorld::DetachBody(Rigidbody* rb) {
    if (!rb) return;
    rb->attached = false;
    if (rb->proxy < 0) return;
    Proxy& p = *impl->proxies[rb->proxy];
    if (!p.object->ActiveInHierarchy()) {
        // Its object is being switched off, so its colliders leave in this same pass: the
        // body waits out of the world for its collider to keep it, instead of being rebuilt
        // as a static one first. Anything asking physics before then gets it rebuilt.
        impl->TakeOut(p);
        p.body = nullptr;
        rb->proxy = -1;
        if (!p.stale) {
            p.stale = true;
            ++impl->staleCount;
        }
        return;
    }
    impl->DestroyObject(p);
    p.body = nullptr;
    rb->proxy = -1;
    impl->BuildShape(p);
    impl->BuildObject(p);
}

void PhysicsWorld::RefreshBody(Rigidbody* rb) {
    if (rb && rb->proxy >= 0) impl->RefreshBody(*impl->proxies[rb->proxy]);
}

void* PhysicsWorld::BulletBody(const Rigidbody* rb) const {
    if (!rb || rb->proxy < 0 || rb->proxy >= static_cast<int>(impl->proxies.size())) return nullptr;
    Proxy* p = impl->proxies[rb->proxy].get();
    return p ? p->Rigid() : nullptr;
}

void PhysicsWorld::AddJoint(CharacterJoint* j) {
    if (!j || j->listed || shutDown) return;
    j->listed = true;
    auto s = std::make_unique<JointState>();
    s->joint = Ref<CharacterJoint>(j);
    s->raw = j;
    impl->joints.push_back(std::move(s));
}

void PhysicsWorld::RemoveJoint(CharacterJoint* j) {
    if (!j || !j->listed) return;
    j->listed = false;
    j->built = false;
    std::erase_if(impl->joints, [&](const std::unique_ptr<JointState>& s) {
        if (s->raw != j) return false;
        if (s->constraint) impl->world.removeConstraint(s->constraint.get());
        return true;
    });
}

// ---- the step ----

void PhysicsWorld::SyncAll(bool stepping) {
    Impl& m = *impl;
    if (m.matrixVersion != PhysicsLayers::MatrixVersion()) {
        // The pair filter only runs when pairs form: make them form again.
        m.matrixVersion = PhysicsLayers::MatrixVersion();
        for (auto& p : m.proxies)
            if (p) m.Rebuild(*p);
    }
    // Layers and poses change through setters that bump process-wide counters: when those
    // stood still, no collider needs its object or transform looked at.
    const bool layersMoved = SceneObject::LayerVersion() != syncedLayers;
    const bool posesMoved = Transform::AnyPoseVersion() != syncedAnyPose;
    for (auto& up : m.proxies) {
        if (!up) continue;
        Proxy& p = *up;
        Collider* c = p.collider;
        if (p.stale || c->isTrigger != p.trigger || (layersMoved && p.object->GetLayer() != p.layer) ||
            !(c->ShapeParams() == p.params)) {
            m.Rebuild(p);
            continue;
        }
        if (p.body) m.RefreshBody(p);
        if (!posesMoved) continue;
        uint32_t version = p.transform->PoseVersion();
        if (version == p.poseVersion) continue;
        p.poseVersion = version;
        Vector3 scale = p.transform->GetLossyScale();
        // A model shrinking away changes scale every frame: resized in place where it can be.
        if (scale != p.scale && !m.Rescale(p, scale)) {
            m.Rebuild(p);
            continue;
        }
        btTransform xf = m.WorldTransformOf(p);
        btCollisionObject* o = p.object3d.get();
        o->setWorldTransform(xf);
        if (p.Dynamic()) {
            o->setInterpolationWorldTransform(xf);
            o->activate(true);
        }
        if (!stepping || !o->isActive()) m.world.updateSingleAabb(o);
    }
    // Joints follow their bodies: built once both exist, rebuilt when either was.
    for (size_t i = 0; i < m.joints.size();) {
        JointState& s = *m.joints[i];
        CharacterJoint* j = s.joint.Get();
        if (!j) {
            if (s.constraint) m.world.removeConstraint(s.constraint.get());
            m.joints.erase(m.joints.begin() + i);
            continue;
        }
        ++i;
        Rigidbody* own = j->GetComponent<Rigidbody>();
        Rigidbody* other = j->connectedBody.Get();
        auto* a = static_cast<btRigidBody*>(BulletBody(own));
        auto* b = static_cast<btRigidBody*>(BulletBody(other));
        if (s.constraint && s.a == a && s.b == b) continue;
        if (s.constraint) {
            m.world.removeConstraint(s.constraint.get());
            s.constraint.reset();
        }
        s.a = s.b = nullptr;
        j->built = false;
        if (!a || !b || a == b) continue;
        Transform* t = j->GetTransform();
        Quaternion rot = t->GetRotation();
        Vector3 twist = glm::normalize(rot * (glm::length(j->axis) > 1e-6f ? j->axis : Vector3(1, 0, 0)));
        Vector3 swing = rot * j->swingAxis;
        swing = swing - twist * glm::dot(swing, twist);
        if (glm::length(swing) < 1e-5f) swing = std::fabs(twist.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
        swing = glm::normalize(swing - twist * glm::dot(swing, twist));
        Vector3 third = glm::cross(twist, swing);
        btMatrix3x3 basis(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z);
        btTransform frame(basis, Bt(t->TransformPoint(j->anchor)));
        btTransform frameA = a->getWorldTransform().inverse() * frame;
        btTransform frameB = b->getWorldTransform().inverse() * frame;
        s.constraint = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
        auto rad = [](float deg) { return std::max(0.f, std::fabs(deg)) * float(SIMD_PI) / 180.f; };
        s.constraint->setLimit(rad(j->swing2Limit), rad(j->swing1Limit),
                               std::max(rad(j->lowTwistLimit), rad(j->highTwistLimit)));
        m.world.addConstraint(s.constraint.get(), true);
        s.a = a;
        s.b = b;
        j->built = true;
    }
    syncedAnyPose = Transform::AnyPoseVersion();
    syncedLayers = SceneObject::LayerVersion();
}

void PhysicsWorld::SyncTransforms() { SyncAll(false); }

void PhysicsWorld::OnFixedStep() { Simulate(world.GetTime().fixedDeltaTime); }

void PhysicsWorld::Simulate(float dt) {
    if (shutDown || dt <= 0.f) return;
    impl->fixedDelta = world.GetTime().fixedDeltaTime;
    SyncAll(true);
    impl->world.stepSimulation(dt, 0, dt);
    ++steps;
    WriteBack();
    DeliverTriggers();
}

void PhysicsWorld::WriteBack() {
    Impl& m = *impl;
    m.writeOrder.clear();
    // Bullet keeps its simulated bodies apart: no need to pass every static and trigger.
    auto& bodies = m.world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        Proxy* p = ProxyOf(bodies[i]);
        if (!p || !p->Dynamic() || !bodies[i]->isActive()) continue;
        int depth = 0;
        for (Transform* t = p->transform->GetParent(); t; t = t->GetParent()) ++depth;
        m.writeOrder.emplace_back(depth, p);
    }
    // Parents first: a child written before its parent would be carried off by it.
    std::stable_sort(m.writeOrder.begin(), m.writeOrder.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, p] : m.writeOrder) {
        const btTransform& xf = p->object3d->getWorldTransform();
        Quaternion q = glm::normalize(Gl(xf.getRotation()));
        p->transform->SetPositionAndRotation(Gl(xf.getOrigin()) - q * p->offset, q);
        p->poseVersion = p->transform->PoseVersion();
    }
}

void PhysicsWorld::CollectPairs(std::vector<Pair>& out) {
    out.clear();
    btDispatcher& d = impl->dispatcher;
    int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* man = d.getManifoldByIndexInternal(i);
        Proxy* a = ProxyOf(man->getBody0());
        Proxy* b = ProxyOf(man->getBody1());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        bool touching = false;
        for (int k = 0, nc = man->getNumContacts(); k < nc && !touching; ++k)
            touching = man->getContactPoint(k).getDistance() <= 0.f;
        // Bullet keeps an old point while its shapes only slid apart along its normal (a body
        // put far away keeps a deep one), and the pair itself outlives the move until the
        // broadphase's piecemeal cleanup reaches it. The next step tests the pair afresh
        // (triggers never sleep, and Bullet skips only pairs of two sleepers): only what it
        // finds then counts.
        if (man->getBody0()->isActive() || man->getBody1()->isActive()) man->clearManifold();
        if (!touching) continue;
        if (a->serial > b->serial) std::swap(a, b);
        out.push_back({(uint64_t(a->serial) << 32) | b->serial, Ref<Collider>(a->collider), Ref<Collider>(b->collider)});
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              out.end());
}

void PhysicsWorld::DeliverTriggers() {
    Impl& m = *impl;
    CollectPairs(scratch);
    auto& ev = m.events;
    ev.clear();
    // Exits: pairs of the last step that are gone.
    {
        size_t i = 0, j = 0;
        while (i < pairs.size()) {
            if (j < scratch.size() && scratch[j].key < pairs[i].key) {
                ++j;
            } else if (j < scratch.size() && scratch[j].key == pairs[i].key) {
                ++i;
                ++j;
            } else {
                ev.push_back({0, pairs[i].a, pairs[i].b});
                ev.push_back({0, pairs[i].b, pairs[i].a});
                ++i;
            }
        }
    }
    // Enters: pairs new this step.
    {
        size_t i = 0;
        for (const Pair& cur : scratch) {
            while (i < pairs.size() && pairs[i].key < cur.key) ++i;
            if (i < pairs.size() && pairs[i].key == cur.key) continue;
            ev.push_back({1, cur.a, cur.b});
            ev.push_back({1, cur.b, cur.a});
        }
    }
    for (const Pair& cur : scratch) {
        ev.push_back({2, cur.a, cur.b});
        ev.push_back({2, cur.b, cur.a});
    }
    // The new state is in place before any callback, so one that switches a collider off
    // removes its pairs from what the next step compares against.
    pairs.swap(scratch);
    scratch.clear();
    if (ev.empty()) return;

    static constexpr const char* kWhere[] = {"OnTriggerExit", "OnTriggerEnter", "OnTriggerStay"};
    auto gather = [](const SceneObject* o, std::vector<Ref<Behaviour>>& out) {
        out.clear();
        for (const auto& c : o->Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && (b->Callbacks() & kCallbackTrigger)) out.emplace_back(b);
    };
    size_t count = ev.size();
    for (size_t e = 0; e < count; ++e) {
        Collider* self = ev[e].self.Get();
        if (!self || !ev[e].other) continue;
        Proxy* p = self->proxy >= 0 && size_t(self->proxy) < m.proxies.size() ? m.proxies[self->proxy].get() : nullptr;
        if (p && p->collider == self) {
            // Most colliders (ground, rocks) have nobody listening: that costs one look.
            if (p->receiversVersion != SceneObject::ComponentListVersion()) {
                gather(self->GetSceneObject(), p->receivers);
                p->receiversVersion = SceneObject::ComponentListVersion();
            }
            if (p->receivers.empty()) continue;
            // A callback may switch the collider off (and free its proxy): walk a copy.
            m.receivers.assign(p->receivers.begin(), p->receivers.end());
        } else {
            // Switched off by an earlier callback of this step: still told, as promised.
            gather(self->GetSceneObject(), m.receivers);
        }
        uint8_t kind = ev[e].kind;
        Ref<Collider> otherRef = ev[e].other;
        for (size_t r = 0; r < m.receivers.size(); ++r) {
            Behaviour* b = m.receivers[r].Get();
            Collider* other = otherRef.Get();
            if (!other) break;
            if (!b) continue;
            world.Guard(kWhere[kind], [&] {
                if (kind == 0) b->OnTriggerExit(other);
                else if (kind == 1) b->OnTriggerEnter(other);
                else b->OnTriggerStay(other);
            });
        }
    }
    ev.clear();
}

// ---- queries ----

bool PhysicsWorld::NeedsSync() const {
    return Transform::AnyPoseVersion() != syncedAnyPose || impl->staleCount > 0;
}

bool PhysicsWorld::Accepts(const Collider* c, int layerMask, QueryTriggerInteraction q) const {
    if (!c) return false;
    bool triggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    if (c->isTrigger && !triggers) return false;
    int layer = c->GetSceneObject()->GetLayer();
    return layer >= 0 && layer < 32 && ((uint32_t(layerMask) >> layer) & 1u);
}

namespace {
template <class Base>
struct FilteredRay : Base {
    FilteredRay(const btVector3& from, const btVector3& to, std::function<bool(const Collider*)> ok)
        : Base(from, to), accept(std::move(ok)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p && accept(p->collider);
    }
    std::function<bool(const Collider*)> accept;
};

bool RaySetup(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to,
              float& length) {
    float dl = glm::length(direction);
    if (!(dl > 1e-8f) || !(maxDistance > 0.f)) return false;
    length = std::min(maxDistance, 1e5f);
    from = Bt(origin);
    to = Bt(origin + direction / dl * length);
    return true;
}
// Squared distance from c to the shape as Bullet holds it (0 inside), without going back
// to the transforms: the hot part of an overlap query.
float Distance2ToShape(const Proxy& p, const btVector3& c) {
    const btTransform& xf = p.object3d->getWorldTransform();
    const btCollisionShape* shape = p.object3d->getCollisionShape();
    auto outside = [](btScalar d) { return d <= 0 ? 0.f : float(d * d); };
    switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        if (p.params.shape == ColliderShape::Mesh) break;  // the stand-in of an empty mesh
        return outside((c - xf.getOrigin()).length() - static_cast<const btSphereShape*>(shape)->getRadius());
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 local = xf.invXform(c);
        btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btVector3 q(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()),
                    btClamped(local.z(), -h.z(), h.z()));
        return float((local - q).length2());
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto* cap = static_cast<const btCapsuleShape*>(shape);
        btVector3 local = xf.invXform(c);
        int up = cap->getUpAxis();
        btVector3 seg(0, 0, 0);
        seg[up] = btClamped(local[up], -cap->getHalfHeight(), cap->getHalfHeight());
        return outside((local - seg).length() - cap->getRadius());
    }
    default: break;
    }
    Vector3 v(c.x(), c.y(), c.z());
    Vector3 d = p.collider->ClosestPoint(v) - v;
    return glm::dot(d, d);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    btVector3 from, to;
    float length;
    if (!RaySetup(origin, direction, maxDistance, from, to, length)) return false;
    if (NeedsSync()) SyncAll(false);
    FilteredRay<btCollisionWorld::ClosestRayResultCallback> cb(
        from, to, [&](const Collider* c) { return Accepts(c, layerMask, triggers); });
    impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Proxy* p = ProxyOf(cb.m_collisionObject);
    if (!p) return false;
    hit.point = Gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = Ref<Collider>(p->collider);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    btVector3 from, to;
    float length;
    if (!RaySetup(origin, direction, maxDistance, from, to, length)) return out;
    if (NeedsSync()) SyncAll(false);
    FilteredRay<btCollisionWorld::AllHitsRayResultCallback> cb(
        from, to, [&](const Collider* c) { return Accepts(c, layerMask, triggers); });
    impl->world.rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        Proxy* p = ProxyOf(cb.m_collisionObjects[i]);
        if (!p) continue;
        RaycastHit h;
        h.point = Gl(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(Gl(cb.m_hitNormalWorld[i]));
        h.distance = cb.m_hitFractions[i] * length;
        h.collider = Ref<Collider>(p->collider);
        out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                int layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    if (!(radius >= 0.f)) return 0;
    if (NeedsSync()) SyncAll(false);
    Impl& m = *impl;
    struct Gather : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } gather;
    m.candidates.clear();
    gather.out = &m.candidates;
    btVector3 r(radius, radius, radius);
    m.broadphase.aabbTest(Bt(center) - r, Bt(center) + r, gather);
    m.found.clear();
    float r2 = radius * radius;
    for (const btCollisionObject* o : m.candidates) {
        Proxy* p = ProxyOf(o);
        if (!p || !Accepts(p->collider, layerMask, triggers)) continue;
        if (Distance2ToShape(*p, Bt(center)) <= r2) m.found.emplace_back(p->collider->GetInstanceID(), p->collider);
    }
    std::sort(m.found.begin(), m.found.end());
    for (auto& f : m.found) results.push_back(f.second);
    return static_cast<int>(results.size());
}

}  // namespace engine
