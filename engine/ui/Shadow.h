#pragma once
// Drop shadow and outline of a graphic: only their settings, as nothing is drawn.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Behaviour {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vector2 effectDistance{1.f, -1.f};
    bool useGraphicAlpha = true;

    template <class Archive>
    void Fields(Archive& a) {
        a("effectColor", effectColor)("effectDistance", effectDistance)("useGraphicAlpha", useGraphicAlpha);
    }
};

class Outline : public Shadow {};

}  // namespace engine
