#pragma once
// CameraBrain: sits on the main camera and puts it where the live virtual camera is, after the
// frame's late updates. A change of live camera blends from the pose the camera had at that
// moment with the default blend, as last set.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class CameraBrain : public Behaviour {
public:
    CameraBlendDefinition defaultBlend{CameraBlendStyle::EaseInOut, 2.f};
    bool ignoreTimeScale = false;

    struct Blend {
        Ref<VirtualCamera> from;  // may be gone
        Ref<VirtualCamera> to;
        CameraBlendDefinition definition;
        float elapsed = 0;
        Vector3 fromPosition{0.f};
        Quaternion fromRotation{1, 0, 0, 0};
        float fromFieldOfView = 60.f;
        bool IsComplete() const { return elapsed >= definition.time - 1e-4f; }
        float Weight() const;
    };

    VirtualCamera* GetActiveVirtualCamera() const { return live.Get(); }
    bool IsBlending() const { return blending; }
    // The blend in progress or the last one made (a cut counts as a blend of zero time).
    const Blend& GetActiveBlend() const { return blend; }
    // How many times the live camera has changed.
    int LiveChangeCount() const { return liveChanges; }

    // The candidate the brain would choose now.
    static VirtualCamera* ChooseLive(World& world);
    // One pass: choose, blend, move the camera. Run by the rig after the late updates.
    void UpdateRig(float dt);

    template <class Archive> void Fields(Archive& a) { a("defaultBlend", defaultBlend)("ignoreTimeScale", ignoreTimeScale); }

protected:
    void OnEnable() override;

private:
    Ref<VirtualCamera> live;
    Blend blend;
    bool blending = false;
    int liveChanges = 0;
};

}  // namespace engine
