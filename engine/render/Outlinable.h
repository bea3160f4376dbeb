#pragma once
// Outlinable: the outline effect drawn around an object (flying item models). Its look is a
// colour and a width; on or off is the component's enabled flag.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Outlinable : public Behaviour {
public:
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 1.f;

    template <class Archive> void Fields(Archive& a) { a("outlineColor", outlineColor)("outlineWidth", outlineWidth); }
};

}  // namespace engine
