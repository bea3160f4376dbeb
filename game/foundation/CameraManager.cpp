/*
 * Switches which virtual camera is active, either a gameplay camera picked by index or a custom
 * one found by name under a root, and also eases follow damping, edits the main camera's culling
 * mask and moves the map camera. The switching methods share currentRenderCamera, which is an
 * index into virtualCameras, or -1 while a custom camera is in charge; at -1 they refuse new
 * requests. Awake has to run before SetDamping, which reads the damping values and tween slots
 * prepared there.
 */
#include "game/foundation/CameraManager.h"

#include "engine/reflect/FieldTypes.h"
#include "game/foundation/TaskUtil.h"
#include "game/foundation/Util.h"

using namespace engine;

void CameraManager::Awake() {
    cameraDampings.clear();
    for (auto& v : virtualCameras) {
        VirtualCamera* cam = v.Get();
        // An empty slot still gets a zero entry, so cameraDampings keeps the same indices as
        // virtualCameras.
        cameraDampings.push_back(cam ? cam->followDamping : Vector3(0.f));
    }
    dampingTween.assign(virtualCameras.size(), Tween());
}

// The UI camera's field of view is overwritten on each call, so a value set on it directly does
// not last.
void CameraManager::LateUpdate() {
    Camera* main = mainCamera.Get();
    Camera* ui = uiCamera.Get();
    if (main && ui) ui->fieldOfView = main->fieldOfView;
}

// Null can mean an index out of range, which is logged, or an empty slot, which is not; callers
// have to test the result.
VirtualCamera* CameraManager::Gameplay(int type) const {
    if (type < 0 || type >= static_cast<int>(virtualCameras.size())) {
        Log::Error("CameraManager: no gameplay camera {}", type);
        return nullptr;
    }
    return virtualCameras[type].Get();
}

// A negative type selects the custom camera, so currentRenderCamera can be passed in even while it
// is -1.
VirtualCamera* CameraManager::GetVirtualCamera(int type) const {
    if (type < 0) return customCamera.Get();
    return Gameplay(type);
}

void CameraManager::SetCameraActive(VirtualCamera* cam, bool on) {
    if (cam) cam->GetSceneObject()->SetActive(on);
}

void CameraManager::SetBlend(float time, int style) {
    if (CameraBrain* brain = cameraBrain.Get())
        brain->defaultBlend = CameraBlendDefinition(static_cast<CameraBlendStyle>(style), time);
}

void CameraManager::ActionCamChange(int type, float actionSpeed, int style) {
    if (currentRenderCamera == -1 || currentRenderCamera == type) return;
    VirtualCamera* next = Gameplay(type);
    // Checked before anything is switched off, so a bad type leaves the current camera active.
    if (!next) return;
    SetBlend(actionSpeed, style);
    SetCameraActive(Gameplay(currentRenderCamera), false);
    SetCameraActive(next, true);
    currentRenderCamera = type;
}

void CameraManager::SetCustomCamera(const std::string& childName, float duration, float actionSpeed, int style,
                                    Transform* follow) {
    if (currentRenderCamera == -1) return;  // the first one ends by itself
    Transform* root = customCameraRoot.Get();
    Transform* child = root ? root->Find(childName) : nullptr;
    VirtualCamera* cam = child ? child->GetSceneObject()->GetComponent<VirtualCamera>() : nullptr;
    if (!cam) return;
    int prevCam = currentRenderCamera;
    SetBlend(actionSpeed, style);
    SetCameraActive(Gameplay(prevCam), false);
    // prevCam keeps the old index for the return: with camera 2 active, the value goes from 2 to
    // -1 and back to 2 after the delay.
    currentRenderCamera = -1;
    customCamera = Ref<VirtualCamera>(cam);
    SetCameraActive(cam, true);
    if (childName == "QuestNavigationCamera" && follow) cam->SetFollow(follow);
    // A duration of -1 schedules no return, so the custom camera stays until OffAllCustomCamera is
    // called.
    if (duration == -1) return;
    // Not cancelled by later calls: it ends whichever custom camera is current by then.
    TaskUtil::TaskDelay(this, duration, [this, prevCam] {
        SetCameraActive(customCamera.Get(), false);
        customCamera.Reset();
        currentRenderCamera = prevCam;
        SetCameraActive(Gameplay(prevCam), true);
    });
}

void CameraManager::OffAllCustomCamera() {
    if (Transform* root = customCameraRoot.Get()) {
        for (Transform* child : root->Children()) {
            SceneObject* o = child->GetSceneObject();
            if (o->ActiveSelf() && o->GetComponent<VirtualCamera>()) o->SetActive(false);
        }
    }
    customCamera.Reset();
    currentRenderCamera = static_cast<int>(CameraType::PLAYER);
}

// Applies the damping at once, then eases it back to the value recorded in Awake. From 0 with a
// recorded 2, t = 0.25 gives 0.5.
void CameraManager::SetDamping(int type, const Vector3& damping, float time, std::function<void()> onComplete) {
    VirtualCamera* cam = Gameplay(type);
    if (!cam) return;
    cam->followDamping = damping;
    // Stops the earlier tween on this camera, so that two do not write followDamping at once.
    dampingTween[type].Kill();
    // Taken from Awake's record, not from the camera, whose damping may be midway through an
    // earlier ease.
    Vector3 recorded = cameraDampings[type];
    Ref<VirtualCamera> ref(cam);
    dampingTween[type] = Util::ManualTo(
        [ref, damping, recorded](float t) {
            if (VirtualCamera* c = ref.Get()) c->followDamping = damping + (recorded - damping) * t;
        },
        time,
        [ref, recorded, onComplete] {
            if (VirtualCamera* c = ref.Get()) c->followDamping = recorded;
            if (onComplete) onComplete();
        });
    dampingTween[type].SetTarget(Ref<Object>(cam));
}

void CameraManager::EnableCullingMask(const std::string& layer) {
    Camera* main = mainCamera.Get();
    int l = LayerMask::NameToLayer(layer);
    if (!main || l < 0) {
        Log::Error("CameraManager.EnableCullingMask: no main camera or no layer '{}'", layer);
        return;
    }
    // Sets one bit and keeps the other layers: layer 8 adds 256.
    main->cullingMask |= 1 << l;
}

void CameraManager::DisableCullingMask(const std::string& layer) {
    Camera* main = mainCamera.Get();
    int l = LayerMask::NameToLayer(layer);
    if (!main || l < 0) {
        Log::Error("CameraManager.DisableCullingMask: no main camera or no layer '{}'", layer);
        return;
    }
    main->cullingMask &= ~(1 << l);
}

void CameraManager::MapCameraActive(bool value) {
    if (Camera* map = mapCamera.Get()) map->GetSceneObject()->SetActive(value);
}

float CameraManager::GetMapCameraSize() const {
    Camera* map = mapCamera.Get();
    return map ? map->orthographicSize : 0.f;
}

void CameraManager::SetMapCameraSize(float value) {
    if (Camera* map = mapCamera.Get()) map->orthographicSize = value;
}

void CameraManager::MapCameraUpdate(bool immediate) {
    Camera* map = mapCamera.Get();
    if (!map) return;
    Transform* t = map->GetTransform();
    Vector3 target = mapCameraPos + Vector3(0, 100, 0);
    if (immediate) {
        t->SetPosition(target);
    } else {
        // Covers a share of the remaining distance that depends on frame time: half of it for a
        // frame of 1/60 s.
        t->SetPosition(t->GetPosition() + (target - t->GetPosition()) * 30.f * Time::DeltaTime());
    }
}
