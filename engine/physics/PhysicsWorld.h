#pragma once
// PhysicsWorld: the world's physics system, owning the Bullet world. Game code reaches it
// through the Physics facade or world.GetSystem<PhysicsWorld>().
//
// Each fixed step (after the behaviours' FixedUpdate):
//   1 colliders, bodies and joints pick up edits; transforms moved by code since the last
//     step (their PoseVersion moved) are pushed into Bullet
//   2 Bullet steps by the fixed delta
//   3 dynamic bodies write their pose back to their transforms, parents before children
//   4 trigger pairs are read and compared with the last step's, then the callbacks run
//
// Trigger rules:
// - A pair is two overlapping colliders, at least one a trigger, on layers that collide,
//   not on the same scene object. Static colliders meet static triggers too.
// - A new pair gets OnTriggerEnter, then OnTriggerStay in the same step; a pair that lasts
//   gets OnTriggerStay once per step; a pair that ends gets OnTriggerExit. Exits run first,
//   then enters, then stays, each in registration order of the pair.
// - Each callback goes to every Behaviour of the collider's scene object (disabled ones too,
//   so a behaviour can switch itself on when something arrives), with the other collider.
// - Callbacks of a step are collected after the step and delivered after all are collected;
//   switching a collider or object off inside a callback does not cancel the rest of that
//   step's callbacks. Nothing is kept past the step.
// - A collider switched off, deactivated with its object or destroyed leaves its pairs
//   silently: neither side gets OnTriggerExit. Switched on again while still overlapping, it
//   reports OnTriggerEnter again (so does a trigger switched on inside something).
//   A collider destroyed at once (DestroyImmediate) inside a callback gets no further
//   callbacks of that step, nor is it passed to any.
// - Turning isTrigger off while both stay on ends the pair with an exit, like any parting;
//   resizing or rescaling keeps a pair that still overlaps.
//
// Queries (ray casts, overlap spheres) see colliders as their transforms stand: moved
// transforms are pushed into Bullet before a query when anything moved since the last push.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& w);
    ~PhysicsWorld() override;

    void OnFixedStep() override;
    void OnWorldShutdown() override;

    // One physics step of `dt` seconds (what OnFixedStep runs with the fixed delta).
    void Simulate(float dt);
    // Pushes every moved transform and edited collider into Bullet now.
    void SyncTransforms();

    Vector3 GetGravity() const { return gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;

    // ---- queries ----
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders on the mask touching the sphere, triggers included unless told otherwise,
    // in the order the colliders were created (instance id). Pointers valid for this call.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Same into a caller's vector (cleared first); returns the count.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                      int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- state, for tests and tools ----
    int RegisteredColliderCount() const;
    int TriggerPairCount() const { return static_cast<int>(pairs.size()); }
    uint64_t StepCount() const { return steps; }

    // ---- called by the components ----
    void Register(Collider* c);
    // Leaves the simulation; its Bullet object is kept for a Register without edits since.
    void Unregister(Collider* c);
    // Drops what Unregister kept (the collider is going away).
    void Forget(Collider* c);
    void AttachBody(Rigidbody* rb);
    void DetachBody(Rigidbody* rb);
    void AddJoint(CharacterJoint* j);
    void RemoveJoint(CharacterJoint* j);
    // Applies a body's edited fields to Bullet now (before forces, velocity reads).
    void RefreshBody(Rigidbody* rb);
    // Bullet-side access for the Rigidbody; null when it has no body.
    void* BulletBody(const Rigidbody* rb) const;

    struct Impl;

private:
    struct Pair {
        uint64_t key;  // lower serial in the high half: sorts pairs by registration
        Ref<Collider> a, b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    void CollectPairs(std::vector<Pair>& out);
    void DeliverTriggers();
    void WriteBack();
    void SyncAll(bool stepping);
    bool Accepts(const Collider* c, int layerMask, QueryTriggerInteraction q) const;
    bool NeedsSync() const;

    std::unique_ptr<Impl> impl;
    Vector3 gravity{0.f, -9.81f, 0.f};
    std::vector<Pair> pairs;  // overlapping at the end of the last step, by key
    std::vector<Pair> scratch;
    uint64_t steps = 0;
    uint64_t syncedAnyPose = ~0ull;
    uint64_t syncedLayers = ~0ull;
    bool shutDown = false;
};

}  // namespace engine
