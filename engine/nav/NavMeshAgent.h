#pragma once
// An agent walking on the navigation mesh. The system advances every enabled agent once per
// frame, after the behaviours' Update: it steers along the path corners with `acceleration`
// up to `speed`, brakes so as to stop `stoppingDistance` short of the destination, keeps
// the body on the mesh and turns it toward where it is heading at `angularSpeed`.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.f;     // units per second squared
    float angularSpeed = 120.f;   // degrees per second
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    bool autoBraking = true;
    bool updateRotation = true;
    bool isStopped = false;  // on: the agent brakes and holds, keeping its path
    int areaMask = NavMesh::AllAreas;

    template <class Archive>
    void Fields(Archive& a) {
        a("speed", speed)("acceleration", acceleration)("angularSpeed", angularSpeed)(
            "stoppingDistance", stoppingDistance)("radius", radius)("height", height)(
            "autoBraking", autoBraking)("updateRotation", updateRotation)("areaMask", areaMask);
    }

    // Plans a path to `target` (or to the nearest point of the mesh within 5 of it). The
    // destination reads back `target` as given. False when nothing is near the target, and
    // with an error when the agent is not active and on the mesh.
    bool SetDestination(const Vector3& target);
    const Vector3& GetDestination() const { return destination; }
    // Drops the path; the agent brakes to a stop.
    void ResetPath();

    // Puts the agent at `position` at once, snapped to the mesh nearby. Works while disabled
    // too (only the body moves then). False when the point is off the mesh: the body still
    // goes there, but the agent is off the mesh until warped back onto it.
    bool Warp(const Vector3& position);
    // Moves by `offset` along the mesh, stopping at its borders; the path is kept.
    void Move(const Vector3& offset);
    // Path from the agent's position to `target` into `path`; false when invalid.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    const Vector3& GetVelocity() const { return velocity; }
    // Distance along the remaining path corners; 0 without a path.
    float GetRemainingDistance() const;
    bool HasPath() const { return hasPath; }
    bool IsOnNavMesh() const { return onMesh && IsActiveAndEnabled(); }
    // The current path (corners from the start of the last plan).
    const NavMeshPath& GetPath() const { return path; }
    Vector3 GetSteeringTarget() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    bool Replan();
    // The body was put somewhere else than where the agent left it.
    bool MovedByCode() const;

    Vector3 destination{0.f};
    Vector3 velocity{0.f};
    Vector3 position{0.f};  // on the mesh, the body's feet
    NavMeshPath path;
    uint64_t poly = 0;
    int corner = 0;  // index of the corner being steered to
    uint32_t poseSeen = 0;
    uint32_t meshVersionSeen = 0;
    Vector3 settledHeading{0.f};  // the heading the body last finished turning to
    bool headingSettled = false;
    bool onMesh = false;
    bool hasPath = false;
    bool offMeshReported = false;
};

}  // namespace engine
