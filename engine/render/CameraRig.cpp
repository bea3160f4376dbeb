/*
 * Registers virtual cameras and brains, refusing duplicates, and drives both once after the late
 * updates. Bodies move before brains run, so a brain reads this frame's camera transforms.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

namespace engine {

void CameraRig::Add(VirtualCamera* v) {
    Ref<VirtualCamera> r(v);
    if (std::find(cameras.begin(), cameras.end(), r) == cameras.end()) cameras.push_back(r);
}

// Entries whose camera is gone are dropped in the same sweep.
void CameraRig::Remove(VirtualCamera* v) {
    Ref<VirtualCamera> r(v);
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [&](const Ref<VirtualCamera>& c) { return c == r || !c; }),
                  cameras.end());
}

void CameraRig::Add(CameraBrain* b) {
    Ref<CameraBrain> r(b);
    if (std::find(brains.begin(), brains.end(), r) == brains.end()) brains.push_back(r);
}

void CameraRig::OnLateUpdate() {
    const TimeState& t = world.GetTime();
    // Bodies follow in game time; a paused game holds the view still.
    std::vector<Ref<VirtualCamera>> snapshot = cameras;
    // The loop walks a copy because an update may add or remove cameras, which would invalidate
    // iterators into the live list.
    for (auto& r : snapshot)
        if (VirtualCamera* v = r.Get(); v && v->IsCandidate()) world.Guard("VirtualCamera", [&] { v->UpdateBody(t.deltaTime); });
    std::vector<Ref<CameraBrain>> brainSnapshot = brains;
    for (auto& r : brainSnapshot) {
        CameraBrain* b = r.Get();
        if (!b || b->IsDestroying() || !b->IsActiveAndEnabled()) continue;
        float dt = b->ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
        world.Guard("CameraBrain", [&] { b->UpdateRig(dt); });
    }
    // Disabled brains stay listed and are only skipped above; just the dead references go.
    brains.erase(std::remove_if(brains.begin(), brains.end(), [](const Ref<CameraBrain>& b) { return !b; }),
                 brains.end());
}

}  // namespace engine
