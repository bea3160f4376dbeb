#pragma once
// The floating joystick: a finger down anywhere on the panel puts the base and the knob
// there; dragging moves the knob up to clampDist away and gives a direction and a strength
// from 0 to 1. Lifting the finger hides both and zeroes the direction.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

class FixedTouchField : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool Pressed = false;
    engine::Ref<engine::SceneObject> JoystickBody;
    engine::Ref<engine::SceneObject> JoystickHandle;
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector2 touchStartPoint{0.f};
    engine::Vector2 currentTouchPoint{0.f};
    engine::Vector2 joystickDir{0.f};
    int clampDist = 130;

    template <class A>
    void Fields(A& a) {
        a("JoystickBody", JoystickBody)("JoystickHandle", JoystickHandle)("canvas", canvas)("mainCamera", mainCamera)(
            "clampDist", clampDist);
    }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // The pointer-up handling without an event (an ad covering the screen).
    void Release();
    void Update() override;

    // The strength, 0..1.
    float distBetweenJoystickBodyToHandle() const { return strength; }

private:
    // The pointer's screen position as a local point of `canvas`; false without a canvas.
    bool PointerInCanvas(engine::Vector2& point) const;
    float strength = 0.f;
};
