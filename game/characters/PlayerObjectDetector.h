#pragma once
// The hero's reach trigger: the detector's rule, for the hero.
#include "game/characters/ObjectDetector.h"

class PlayerObjectDetector : public ObjectDetector {
public:
    void OnTriggerStay(engine::Collider* other) override { ObjectDetector::OnTriggerStay(other); }
};
