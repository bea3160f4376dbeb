/*
 * Registers an obstacle with NavMeshSystem while it is enabled and computes the yawed world box
 * that the system carves.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

void NavMeshObstacle::GetWorldBox(Vector3& worldCenter, Vector3& halfExtents, float& yawRadians) const {
    Transform* t = GetTransform();
    worldCenter = t->TransformPoint(center);
    halfExtents = glm::abs(size * t->GetLossyScale()) * 0.5f;
    Vector3 f = t->Forward();
    // Yaw is measured from +Z, so a forward of (1, 0, 0) gives pi/2; a vertical forward has none
    // and gets 0.
    yawRadians = (std::abs(f.x) + std::abs(f.z) > 1e-6f) ? std::atan2(f.x, f.z) : 0.f;
}

void NavMeshObstacle::OnEnable() { GetWorld().GetSystem<NavMeshSystem>().AddObstacle(this); }

void NavMeshObstacle::OnDisable() {
    if (NavMeshSystem* sys = GetWorld().FindSystem<NavMeshSystem>()) sys->RemoveObstacle(this);
}

}  // namespace engine
