/*
 * Declares the scene component that callers go through to switch, damp and mask cameras. Fields
 * lists the six public references under string names; the private state (current type, custom
 * camera, dampings and their tweens, map position) is left out of it and exists only at run time.
 * The inline getters just read this state, while Awake and LateUpdate are the two engine entry
 * points.
 */
#pragma once
// The game scene's cameras: gameplay virtual cameras by CameraType (the hero's is PLAYER),
// named custom cameras for short scripted shots and back, a follow-damping override that
// eases back, culling-mask layers, the UI camera's field of view kept equal to the main
// camera's, and the top-down map camera.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Singleton.h"

// CUSTOM is negative, so it can never serve as an index into a vector. The methods below take the
// type as a plain int, so callers have to cast.
enum class CameraType { CUSTOM = -1, PLAYER = 0 };

class CameraManager : public SingletonInstance<CameraManager> {
public:
    static constexpr float CAM_BLEND_TIME = 1.0f;
    static constexpr int CAM_BLEND_STYLE = 5;  // the rig's hard-out curve

    std::vector<engine::Ref<engine::VirtualCamera>> virtualCameras;
    engine::Ref<engine::CameraBrain> cameraBrain;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> mapCamera;
    engine::Ref<engine::Transform> customCameraRoot;

    template <class A>
    void Fields(A& a) {
        // The string is the field's name for the archive. Renaming a member is harmless, but
        // changing its string changes what the archive sees.
        a("virtualCameras", virtualCameras)("cameraBrain", cameraBrain)("mainCamera", mainCamera)("uiCamera", uiCamera)(
            "mapCamera", mapCamera)("customCameraRoot", customCameraRoot);
    }

    void Awake() override;
    void LateUpdate() override;

    void ActionCamChange(int type, float actionSpeed = CAM_BLEND_TIME, int style = CAM_BLEND_STYLE);
    // duration -1: until OffAllCustomCamera.
    void SetCustomCamera(const std::string& childName, float duration, float actionSpeed = CAM_BLEND_TIME,
                         int style = CAM_BLEND_STYLE, engine::Transform* follow = nullptr);
    void OffAllCustomCamera();
    void SetDamping(int type, const engine::Vector3& damping, float time, std::function<void()> onComplete = nullptr);

    int GetCurrentType() const { return currentRenderCamera; }
    // Looks the camera up again on each call, so the result follows currentRenderCamera and should
    // not be kept across a switch.
    engine::VirtualCamera* GetCurrentVirtualCamera() const { return GetVirtualCamera(currentRenderCamera); }
    engine::VirtualCamera* GetVirtualCamera(int type) const;

    void EnableCullingMask(const std::string& layer);
    void DisableCullingMask(const std::string& layer);
    engine::Camera* GetMainCamera() const { return mainCamera.Get(); }
    engine::Camera* GetUICamera() const { return uiCamera.Get(); }

    void MapCameraActive(bool value);
    float GetMapCameraSize() const;
    void SetMapCameraSize(float value);
    engine::Vector3 GetMapCameraPos() const { return mapCameraPos; }
    // Stores the position only; the map camera itself is not moved by this call. GetMapCameraPos
    // likewise returns the stored value, not the camera's transform.
    void SetMapCameraPos(const engine::Vector3& pos) { mapCameraPos = pos; }
    void MapCameraUpdate(bool immediate);

private:
    engine::VirtualCamera* Gameplay(int type) const;
    void SetBlend(float time, int style);
    static void SetCameraActive(engine::VirtualCamera* cam, bool on);

    engine::Ref<engine::VirtualCamera> customCamera;
    // Starts at 0, the value of CameraType::PLAYER, so GetCurrentType reports the hero's camera
    // until a switch changes it.
    int currentRenderCamera = 0;
    std::vector<engine::Vector3> cameraDampings;
    std::vector<engine::Tween> dampingTween;
    engine::Vector3 mapCameraPos{0.f};
};
