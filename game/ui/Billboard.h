#pragma once
// Turns world-space UI to face the screen after every frame's movement.
#include "engine/core/Component.h"

class Billboard : public engine::Behaviour {
public:
    void LateUpdate() override;
};
