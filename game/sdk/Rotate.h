#pragma once
// Wobbles its object about the vertical axis (60 degrees either way), so a frozen frame of
// the test scene shows at a glance.
#include "engine/core/Component.h"

namespace Lumbrook {

class Rotate : public engine::Behaviour {
public:
    void Update() override;
    template <class Archive> void Fields(Archive&) {}
};

}  // namespace Lumbrook
