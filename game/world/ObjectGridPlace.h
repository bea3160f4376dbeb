#pragma once
// Level tool: lays its children out on a grid of gridSize columns spaced gridGap apart when
// the designer asks. It changes nothing in play.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ObjectGridPlace : public engine::Behaviour {
public:
    int gridSize = 4;
    engine::Vector2 gridGap{1.f, 1.f};

    template <class A>
    void Fields(A& a) {
        a("gridSize", gridSize)("gridGap", gridGap);
    }
};
