/*
 * Static entry points for rays, sphere overlaps, gravity and layer pairs; the class holds no state
 * of its own. The two layer-pair calls go inline to PhysicsLayers, whose table is process-wide, so
 * they affect every world. By default rays skip the "Ignore Raycast" layer, while OverlapSphere
 * takes all layers.
 */
#pragma once
// Physics: the queries game code calls, on the current world's PhysicsWorld.
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The third argument's type picks the overload, so a mask passed without a distance is taken
    // as the distance: Raycast(o, d, 1 << 4) asks for 16 units against the default layers.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SyncTransforms();
    static Vector3 GetGravity();
    static void SetGravity(const Vector3& g);
    // Each successful call makes a world rebuild its registered colliders at its next full sync.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) { PhysicsLayers::IgnoreLayerCollision(a, b, ignore); }
    static bool GetIgnoreLayerCollision(int a, int b) { return PhysicsLayers::GetIgnoreLayerCollision(a, b); }
};

// Registers the physics components with the type registry.
void RegisterPhysicsTypes();

}  // namespace engine
