#pragma once
// VirtualCamera: a candidate pose for the main camera. It is a candidate while it is enabled
// and active in the hierarchy; the brain on the main camera shows the one of highest priority
// (the most recently activated among equals). With a follow target its own transform chases
// target position + followOffset, each world axis with its own damping (the seconds to cover
// 99% of the gap; 0 snaps).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Ref<Transform> follow;
    Vector3 followOffset{0, 0, -10};
    Vector3 followDamping{1, 1, 1};
    float fieldOfView = 60.f;

    void SetFollow(Transform* t) { follow = Ref<Transform>(t); }
    Transform* GetFollow() const { return follow.Get(); }
    // Order of activation (higher is newer).
    uint64_t ActivationSerial() const { return activation; }
    bool IsCandidate() const;
    // Moves the body toward the follow target over `dt` seconds.
    void UpdateBody(float dt);
    // Puts the body on its follow point at once (a camera just switched on).
    void SnapBody();
    // Where the follow body aims to be; the transform's position without a target.
    Vector3 DesiredPosition() const;

    // One step of the damping: the part of `gap` covered in `dt` seconds.
    static float Damp(float gap, float damping, float dt);

    template <class Archive> void Fields(Archive& a) {
        a("priority", priority)("follow", follow)("followOffset", followOffset)("followDamping", followDamping)
         ("fieldOfView", fieldOfView);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t activation = 0;
    bool snapPending = false;
    friend class CameraBrain;
};

}  // namespace engine
