/*
 * Measures and clears stored paths, and forwards the static mesh queries to the current world's
 * NavMeshSystem. With no current world or no such system, queries fail with a cleared result
 * instead of creating anything.
 */
#include "engine/nav/NavMesh.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

float NavMeshPath::Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
    return sum;
}

// Clearing a vector keeps its capacity, so a reused path can be refilled without allocating.
void NavMeshPath::ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::INVALID;
}

namespace {
NavMeshSystem* CurrentSystem() {
    return World::HasCurrent() ? World::Current().FindSystem<NavMeshSystem>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& source, float maxDistance, int areaMask, NavMeshHit& hit) {
    if (NavMeshSystem* sys = CurrentSystem()) return sys->SamplePosition(source, maxDistance, areaMask, hit);
    // Overwrites whatever an earlier query left in the caller's hit.
    hit = NavMeshHit{};
    hit.position = Vector3(std::numeric_limits<float>::infinity());
    return false;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    if (NavMeshSystem* sys = CurrentSystem()) return sys->CalculatePath(source, target, areaMask, path);
    path.ClearCorners();
    return false;
}

}  // namespace engine
