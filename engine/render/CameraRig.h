#pragma once
// CameraRig: the world system that runs the virtual-camera rig after the late updates: it
// moves the follow bodies of the candidate cameras, then lets each brain choose and blend.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class CameraRig final : public WorldSystem {
public:
    explicit CameraRig(World& w) : WorldSystem(w) {}
    void OnLateUpdate() override;

    void Add(VirtualCamera* v);
    void Remove(VirtualCamera* v);
    void Add(CameraBrain* b);
    uint64_t NextSerial() { return ++serial; }
    const std::vector<Ref<VirtualCamera>>& Candidates() const { return cameras; }

private:
    std::vector<Ref<VirtualCamera>> cameras;
    std::vector<Ref<CameraBrain>> brains;
    uint64_t serial = 0;
};

}  // namespace engine
