/*
 * Waits for the set delay, then asks CameraManager for the named camera; the manager is looked up
 * after the wait, so it need not exist when CameraCall runs.
 */
#include "game/characters/CustomCameraCall.h"

#include "engine/core/Log.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/TaskUtil.h"

void CustomCameraCall::CameraCall() {
    TaskUtil::TaskDelay(this, delay, [this] {
        CameraManager* cameras = CameraManager::Instance();
        if (!cameras) {
            engine::Log::Error("CustomCameraCall: no CameraManager in the scene; \"{}\" is not shown", cameraName);
            return;
        }
        cameras->SetCustomCamera(cameraName, duration, 1.f, CameraManager::CAM_BLEND_STYLE, nullptr);
    });
}
