/*
 * Runs the map screen: opening centres the map camera on the hero and turns it on, each frame
 * turns touches into pan and zoom, and closing turns the camera off, then destroys the screen once
 * the hide animation ends. `shown` ties the three together: it is set only after Show has passed
 * its checks, and Update does nothing without it. Finger movement is measured against the
 * positions stored in the previous frame.
 */
#include "game/ui/UIMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/ScreenHooks.h"

using namespace engine;

void UIMap::Show() {
    // Both lookups come before any change, so a missing hero or CameraManager leaves the camera
    // and `shown` untouched and plays no animation.
    const std::optional<Vector3> hero = ScreenHooks::HeroPosition();
    if (!hero) {
        Log::Error("UIMap: no hero to centre the map on");
        return;
    }
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) {
        Log::Error("UIMap: no CameraManager in the scene for the map camera");
        return;
    }
    cameras->SetMapCameraPos(*hero);
    cameras->SetMapCameraSize(START_SIZE);
    cameras->MapCameraUpdate(true);
    cameras->MapCameraActive(true);
    shown = true;
    ShowAnimation();
}

void UIMap::Hide() {
    // A map that never got as far as opening leaves the camera alone, but still plays its hide
    // animation and is destroyed.
    if (shown)
        if (CameraManager* cameras = CameraManager::Instance()) cameras->MapCameraActive(false);
    shown = false;
    Ref<UIMap> self(this);
    HideAnimation([self] {
        UIMap* m = self.Get();
        if (!m) return;
        // Has to come before the Destroy call, while contentRoot can still be handed over; with no
        // pool in the scene the step is skipped.
        if (RectTransform* root = m->contentRoot.Get(); root && ObjectPool::Instance())
            ObjectPool::Instance()->AddPoolChild(root->GetTransform());
        engine::Destroy(m->GetSceneObject());
    });
}

void UIMap::Update() {
    if (!shown) return;
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    const Input& input = GetWorld().GetSystem<Input>();
    if (input.TouchCount() > 0) {
        const Touch t0 = input.GetTouch(0);
        // A new touch starts from its own position; otherwise its first move would be measured
        // from where the last gesture ended.
        if (t0.phase == TouchPhase::Began) lastTouchPos[0] = t0.position;
        if (input.TouchCount() >= 2) {
            const Touch t1 = input.GetTouch(1);
            // Until the second finger moves, its position is only stored below, which gives the
            // pinch a starting distance.
            if (t1.phase == TouchPhase::Moved) {
                // Fingers apart zoom in, together zoom out.
                const float d0 = glm::length(lastTouchPos[0] - lastTouchPos[1]);
                const float d1 = glm::length(t0.position - t1.position);
                // Spreading the fingers from 100 to 150 pixels apart at size 50 gives 50 + (100 -
                // 150) * 0.1 = 45, a closer view.
                cameras->SetMapCameraSize(
                    std::clamp(cameras->GetMapCameraSize() + (d0 - d1) * PINCH_SPEED, MIN_SIZE, MAX_SIZE));
            }
            lastTouchPos[1] = t1.position;
        }
        if (t0.phase == TouchPhase::Moved) {
            // The world follows the finger.
            const Vector2 d = lastTouchPos[0] - t0.position;
            // A drag of 40 pixels to the right makes d.x -40 and moves the camera by -2 in x.
            // Screen y drives world z, and the height is kept.
            Vector3 pos = cameras->GetMapCameraPos();
            pos.x = std::clamp(pos.x + d.x * PAN_SPEED, MIN_X, MAX_X);
            pos.z = std::clamp(pos.z + d.y * PAN_SPEED, MIN_Z, MAX_Z);
            cameras->SetMapCameraPos(pos);
        }
        // Stored last, because both the pinch and the pan above need the previous frame's
        // position.
        lastTouchPos[0] = t0.position;
    }
    cameras->MapCameraUpdate(false);
}
