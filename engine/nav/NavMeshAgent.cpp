/*
 * Keeps an agent's place on the navigation mesh and its current path, leaving mesh work to
 * NavMeshSystem. The agent holds its own position and polygon apart from the transform, so methods
 * that depend on them first check whether code has moved the body and place the agent again.
 * `corner` indexes the path corner being headed for and means something only while hasPath is
 * true.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

namespace {
// A destination off the mesh (over water, inside a rock) still sends the agent to the nearest
// point it can stand on within this reach.
constexpr float kDestinationReach = 5.f;
}  // namespace

void NavMeshAgent::OnEnable() {
    NavMeshSystem& sys = GetWorld().GetSystem<NavMeshSystem>();
    sys.AddAgent(this);
    velocity = Vector3(0.f);
    hasPath = false;
    sys.PlaceAgent(*this, GetTransform()->GetPosition());
}

void NavMeshAgent::OnDisable() {
    if (NavMeshSystem* sys = GetWorld().FindSystem<NavMeshSystem>()) sys->RemoveAgent(this);
    velocity = Vector3(0.f);
    hasPath = false;
    path.ClearCorners();
}

// The target is stored even when the call fails. Placing again comes before the mesh check, so an
// agent can recover here after its body was moved or the mesh was rebuilt.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination = target;
    NavMeshSystem* sys = GetWorld().FindSystem<NavMeshSystem>();
    if (sys && IsActiveAndEnabled() &&
        (MovedByCode() || meshVersionSeen != sys->MeshVersion()))
        sys->PlaceAgent(*this, GetTransform()->GetPosition());
    if (!IsOnNavMesh()) {
        Log::Error("NavMeshAgent '{}': SetDestination needs an active agent placed on the navigation mesh",
                   GetSceneObject()->GetName());
        return false;
    }
    return Replan();
}

bool NavMeshAgent::Replan() {
    NavMeshSystem* sys = GetWorld().FindSystem<NavMeshSystem>();
    if (!sys || !sys->PathFrom(poly, position, destination, areaMask, path, kDestinationReach)) {
        hasPath = false;
        corner = 0;
        return false;
    }
    hasPath = true;
    // Corner 0 is the start of the path, so steering begins at corner 1 unless there is just one.
    corner = path.Corners().size() > 1 ? 1 : 0;
    return true;
}

// Drops the path but leaves velocity and destination as they are.
void NavMeshAgent::ResetPath() {
    hasPath = false;
    corner = 0;
    path.ClearCorners();
}

bool NavMeshAgent::Warp(const Vector3& target) {
    NavMeshSystem& sys = GetWorld().GetSystem<NavMeshSystem>();
    if (!IsActiveAndEnabled()) {
        // Only the body moves; OnEnable places the agent from it.
        GetTransform()->SetPosition(target);
        NavMeshHit hit;
        // Only reports whether the mesh is near the target, searching at least 1 unit: a height of
        // 0.6 searches 1, a height of 2 searches 2.
        return sys.SamplePosition(target, std::max(1.f, height), areaMask, hit);
    }
    ResetPath();
    velocity = Vector3(0.f);
    return sys.PlaceAgent(*this, target);
}

void NavMeshAgent::Move(const Vector3& offset) {
    NavMeshSystem* sys = GetWorld().FindSystem<NavMeshSystem>();
    if (!IsOnNavMesh() || !sys) {
        // Logged once per agent, since Move may be called every frame.
        if (!offMeshReported)
            Log::Error("NavMeshAgent '{}': Move needs an active agent placed on the navigation mesh",
                       GetSceneObject()->GetName());
        offMeshReported = true;
        return;
    }
    // The body may have been moved by code since the last frame.
    if (MovedByCode() && !sys->PlaceAgent(*this, GetTransform()->GetPosition())) return;
    sys->MoveAgent(*this, offset);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& out) const {
    NavMeshSystem* sys = GetWorld().FindSystem<NavMeshSystem>();
    if (!sys || !IsOnNavMesh()) {
        out.ClearCorners();
        return false;
    }
    // Being const, this cannot place the agent again, so it starts from the body's position
    // instead of the outdated polygon.
    if (MovedByCode()) return sys->CalculatePath(GetTransform()->GetPosition(), target, areaMask, out);
    return sys->PathFrom(poly, position, target, areaMask, out);
}

bool NavMeshAgent::MovedByCode() const {
    // The version test is cheap and skips the distance check while the pose is unchanged.
    const Transform* t = GetTransform();
    // Turning the body alone does not move the agent.
    return t->PoseVersion() != poseSeen && glm::length(t->GetPosition() - position) > 1e-4f;
}

// Adds the way to the next corner and the segments after it. At the origin, heading for (3,0,0)
// and then (3,0,4), that is 3 + 4 = 7.
float NavMeshAgent::GetRemainingDistance() const {
    const auto& c = path.Corners();
    if (!hasPath || c.empty()) return 0.f;
    size_t i = std::min<size_t>(corner, c.size() - 1);
    float sum = glm::length(c[i] - position);
    for (size_t k = i + 1; k < c.size(); ++k) sum += glm::length(c[k] - c[k - 1]);
    return sum;
}

// Without a path this is the agent's own position, so the direction to it is zero and must not be
// normalized unchecked.
Vector3 NavMeshAgent::GetSteeringTarget() const {
    const auto& c = path.Corners();
    if (!hasPath || c.empty()) return position;
    return c[std::min<size_t>(corner, c.size() - 1)];
}

}  // namespace engine
