#pragma once
// A box carved out of the navigation mesh while its object is active and the component
// enabled. The world box is `size` times the object's world scale around `center`, turned with
// the object's yaw; it follows the object when it moves.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshObstacle final : public Behaviour {
public:
    Vector3 center{0.f};
    Vector3 size{1.f};
    bool carving = true;
    // On: a moving obstacle does not carve until it stands still again.
    bool carveOnlyStationary = false;

    template <class Archive>
    void Fields(Archive& a) {
        a("center", center)("size", size)("carving", carving)("carveOnlyStationary", carveOnlyStationary);
    }

    // The box the mesh currently sees, in world space.
    void GetWorldBox(Vector3& worldCenter, Vector3& halfExtents, float& yawRadians) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    uint32_t obstacleRef = 0;  // the tile cache's id, 0 when none
    uint32_t carvedPose = 0;   // pose version the carved box was made from
    uint32_t poseSeen = 0;     // pose version at the last check (for stationary carving)
    Vector3 carvedSize{0.f};
    Vector3 carvedCenter{0.f};
    float stillTime = 0.f;
};

}  // namespace engine
