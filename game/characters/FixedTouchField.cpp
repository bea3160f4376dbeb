/*
 * Turns a press on a UI panel into a joystick direction and strength. Pressing records the start
 * point in canvas coordinates and shows the base and knob there; while the press lasts, Update
 * re-reads the pointer and derives the direction, knob position and strength from that start
 * point. Release ends the press, and the next Update sets the strength to zero.
 */
#include "game/characters/FixedTouchField.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using namespace engine;

bool FixedTouchField::PointerInCanvas(Vector2& point) const {
    const RectTransform* rect = canvas.Get();
    if (!rect) return false;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, Input::Get().MousePosition(), mainCamera.Get(), point);
}

void FixedTouchField::OnPointerDown(PointerEventData&) {
    Pressed = true;
    Vector2 point(0.f);
    // The result is not checked: without a canvas the point stays at zero, so base and knob appear
    // at the canvas origin.
    PointerInCanvas(point);
    for (const auto& r : {JoystickBody, JoystickHandle}) {
        if (SceneObject* o = r.Get()) {
            o->GetTransform()->SetLocalPosition(Vector3(point, 0.f));
            o->SetActive(true);
        }
    }
    touchStartPoint = point;
}

void FixedTouchField::OnPointerUp(PointerEventData&) { Release(); }

void FixedTouchField::Release() {
    // Hiding the two parts is skipped while this component is being destroyed.
    if (IsDestroying()) return;
    Pressed = false;
    joystickDir = Vector2(0.f);
    if (SceneObject* o = JoystickBody.Get()) o->SetActive(false);
    if (SceneObject* o = JoystickHandle.Get()) o->SetActive(false);
}

void FixedTouchField::Update() {
    if (!Pressed) {
        strength = 0.f;
        return;
    }
    PointerInCanvas(currentTouchPoint);
    // The direction keeps its full drag length; only the knob and the strength are limited by
    // clampDist.
    joystickDir = currentTouchPoint - touchStartPoint;
    const float d = glm::length(joystickDir);
    const float c = static_cast<float>(clampDist);
    if (SceneObject* knob = JoystickHandle.Get()) {
        // With clampDist 130, a drag of (260, 0) puts the knob 130 to the right of the start at
        // strength 1; a drag of 65 leaves it under the pointer at strength 0.5. The division is
        // reached only when d exceeds c.
        const Vector2 at = d > c ? touchStartPoint + joystickDir * c / d : currentTouchPoint;
        knob->GetTransform()->SetLocalPosition(Vector3(at, 0.f));
    }
    strength = c > 0.f ? std::min(d, c) / c : 0.f;
}
