#pragma once
// The drag area over the hero's preview: dragging turns the dummy.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventData.h"

class PlayerDummyRotator : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    engine::Vector2 mPrevPos{0.f};

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
};
