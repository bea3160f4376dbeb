/*
 * Picks the live virtual camera on each rig pass and writes its pose and field of view to the
 * brain's own object. When the choice changes, UpdateRig records the object's current pose as the
 * start of a blend; later passes add elapsed time and mix from that fixed start toward the chosen
 * camera's current transform. Because the target is read again on each pass, a blend follows a
 * moving camera and joins it without a jump at the end.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

namespace engine {

float CameraBlendDefinition::Evaluate(CameraBlendStyle style, float t) {
    t = math::Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut: return 1.f;
        case CameraBlendStyle::EaseInOut: return t * t * (3.f - 2.f * t);
        case CameraBlendStyle::EaseIn: return t * t;
        case CameraBlendStyle::EaseOut: return 1.f - (1.f - t) * (1.f - t);
        case CameraBlendStyle::HardIn: return t * t * t;
        case CameraBlendStyle::HardOut: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case CameraBlendStyle::Linear: return t;
    }
    return t;
}

// The zero-time test comes first so the division is never by zero. Half a second into a 2 s
// EaseInOut gives t = 0.25 and a weight of 0.0625 * 2.5, about 0.156.
float CameraBrain::Blend::Weight() const {
    if (definition.style == CameraBlendStyle::Cut || definition.time <= 0) return 1.f;
    return CameraBlendDefinition::Evaluate(definition.style, elapsed / definition.time);
}

void CameraBrain::OnEnable() { GetWorld().GetSystem<CameraRig>().Add(this); }

// Highest priority wins and a tie goes to the larger activation serial: at equal priority, serial
// 7 beats serial 3.
VirtualCamera* CameraBrain::ChooseLive(World& world) {
    auto* rig = world.FindSystem<CameraRig>();
    if (!rig) return nullptr;
    VirtualCamera* best = nullptr;
    for (const auto& r : rig->Candidates()) {
        VirtualCamera* v = r.Get();
        if (!v || !v->IsCandidate()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationSerial() > best->ActivationSerial()))
            best = v;
    }
    return best;
}

void CameraBrain::UpdateRig(float dt) {
    Transform* self = GetTransform();
    Camera* cam = GetComponent<Camera>();
    VirtualCamera* chosen = ChooseLive(GetWorld());
    if (chosen != live.Get()) {
        bool hadLive = static_cast<bool>(live);
        blend = Blend();
        blend.from = live;
        blend.to = Ref<VirtualCamera>(chosen);
        // With no live camera before, there is nothing to blend from, so the first choice cuts in.
        blend.definition = hadLive ? defaultBlend : CameraBlendDefinition(CameraBlendStyle::Cut, 0.f);
        // The start is this object's own pose, not the old camera's, so a change in mid-blend
        // continues from the view on screen.
        blend.fromPosition = self->GetPosition();
        blend.fromRotation = self->GetRotation();
        blend.fromFieldOfView = cam ? cam->fieldOfView : 60.f;
        blending = chosen && blend.definition.style != CameraBlendStyle::Cut && blend.definition.time > 0;
        live = Ref<VirtualCamera>(chosen);
        liveChanges++;
        // The newly live body starts from its follow point, not from wherever it was left.
        if (chosen && chosen->snapPending) chosen->SnapBody();
    } else if (blending) {
        // The pass that starts a blend adds no time, so its first frame has weight 0 and holds the
        // old view.
        blend.elapsed += dt;
        if (blend.IsComplete()) blending = false;
    }
    if (!chosen) return;  // nothing live: the camera stays where it is

    Transform* target = chosen->GetTransform();
    Vector3 pos = target->GetPosition();
    Quaternion rot = target->GetRotation();
    float fov = chosen->fieldOfView;
    if (blending) {
        float w = blend.Weight();
        pos = glm::mix(blend.fromPosition, pos, w);
        rot = math::Slerp(blend.fromRotation, rot, w);
        fov = math::Lerp(blend.fromFieldOfView, fov, w);
    }
    self->SetPositionAndRotation(pos, rot);
    if (cam) cam->fieldOfView = fov;
}

}  // namespace engine
