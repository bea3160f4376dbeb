/*
 * Points the canvas at the UI camera on every enable; without a camera manager the canvas keeps
 * what it had.
 */
#include "game/world/FloatingUI.h"

#include "game/foundation/CameraManager.h"

void FloatingUI::OnEnable() {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    if (engine::Canvas* c = canvas.Get()) c->worldCamera = engine::Ref<engine::Camera>(cameras->GetUICamera());
}
