#pragma once
// Bound to a close button: hides the nearest screen on its object or above it.
#include "engine/core/Component.h"

class CloseBtn : public engine::Behaviour {
public:
    void Close();
};
