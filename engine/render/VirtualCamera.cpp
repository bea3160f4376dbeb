/*
 * Registers an enabled camera with the world's CameraRig and moves its transform toward the follow
 * point. OnEnable takes a fresh serial and requests a snap; the next UpdateBody jumps to the
 * target, and later calls close the gap axis by axis.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/CameraRig.h"

namespace engine {

void VirtualCamera::OnEnable() {
    auto& rig = GetWorld().GetSystem<CameraRig>();
    activation = rig.NextSerial();
    snapPending = true;
    rig.Add(this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = GetWorld().FindSystem<CameraRig>()) rig->Remove(this);
}

bool VirtualCamera::IsCandidate() const { return !IsDestroying() && IsActiveAndEnabled(); }

Vector3 VirtualCamera::DesiredPosition() const {
    if (Transform* t = follow.Get()) return t->GetPosition() + followOffset;
    return GetTransform()->GetPosition();
}

float VirtualCamera::Damp(float gap, float damping, float dt) {
    // ln(0.01): after `damping` seconds 1% of the gap is left, whatever the frame rate.
    constexpr float kLogResidual = -4.605170186f;
    if (damping <= 1e-4f || dt <= 0) return dt <= 0 ? 0.f : gap;
    // With damping 1, gap 10 and dt 0.5 the exponential is 0.1, so 9 is covered; a second such
    // step leaves 0.1, the same 1% as one full second.
    return gap * (1.f - std::exp(kLogResidual * dt / damping));
}

void VirtualCamera::SnapBody() {
    // Cleared even without a target, so a follow set later is approached with damping.
    snapPending = false;
    if (follow.Get()) GetTransform()->SetPosition(DesiredPosition());
}

void VirtualCamera::UpdateBody(float dt) {
    if (snapPending) {
        SnapBody();
        return;
    }
    if (!follow.Get()) return;
    Vector3 current = GetTransform()->GetPosition();
    Vector3 gap = DesiredPosition() - current;
    Vector3 step(Damp(gap.x, followDamping.x, dt), Damp(gap.y, followDamping.y, dt), Damp(gap.z, followDamping.z, dt));
    GetTransform()->SetPosition(current + step);
}

}  // namespace engine
