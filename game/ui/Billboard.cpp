/*
 * Points the object along the camera's forward direction, not at the camera, so UI off the
 * screen's centre stays parallel to it.
 */
#include "game/ui/Billboard.h"

#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "game/foundation/CameraManager.h"

using namespace engine;

void Billboard::LateUpdate() {
    Camera* cam = nullptr;
    if (CameraManager* cm = CameraManager::Instance()) cam = cm->GetMainCamera();
    // Used when the manager is missing or has no camera.
    if (!cam) cam = Camera::Main();
    if (!cam) return;
    Transform* tf = GetTransform();
    tf->LookAt(tf->GetPosition() + cam->GetTransform()->Forward());
}
