#pragma once
// Level tool: colours every child mesh tagged "Island" at a chosen transparency and labels
// it, so the designer sees the islands' outlines. It draws in the editor only and changes
// nothing in play.
#include "engine/core/Component.h"

class IslandViewer : public engine::Behaviour {
public:
    float alpha = 0.5f;  // 0 to 1

    template <class A>
    void Fields(A& a) {
        a("alpha", alpha);
    }
};
