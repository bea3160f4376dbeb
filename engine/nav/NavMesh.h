#pragma once
// Queries on the world's navigation mesh (built by NavMeshSystem). Area masks are bit masks
// of area indices 0..15 (bit i = area i); NavMesh::AllAreas takes every area.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { COMPLETE, PARTIAL, INVALID };

// A path result kept and refilled by its owner (agents and AI keep one each to avoid
// allocating per query).
class NavMeshPath {
public:
    // Straight-line corners from the start to the end (or to the nearest reachable point).
    const std::vector<Vector3>& Corners() const { return corners; }
    NavMeshPathStatus Status() const { return status; }
    // Sum of the segments between consecutive corners (0 with fewer than two).
    float Length() const;
    void ClearCorners();

private:
    friend class NavMeshSystem;
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::INVALID;
};

struct NavMeshHit {
    Vector3 position{0.f};  // the point on the mesh; infinity when nothing was found
    Vector3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The point of the mesh nearest to `source` within `maxDistance` (a sphere) on the
    // areas of `areaMask`. False (and hit.hit false, position infinity) when there is none
    // or no mesh is built.
    static bool SamplePosition(const Vector3& source, float maxDistance, int areaMask, NavMeshHit& hit);
    // Path from `source` to `target`, both of which must lie near the mesh. False when no
    // path could be found at all (status INVALID); a partial path returns true.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
};

}  // namespace engine
