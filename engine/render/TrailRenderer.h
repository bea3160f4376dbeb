#pragma once
// TrailRenderer: a ribbon behind a moving object (weapon swings). Only whether it emits and how
// long its points live matter here.
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    bool emitting = true;
    float time = 5.f;  // seconds a point lives
    float startWidth = 1.f;
    float endWidth = 1.f;
    void Clear() { clearCount++; }
    int ClearCount() const { return clearCount; }

    template <class Archive> void Fields(Archive& a) {
        Renderer::Fields(a);
        a("emitting", emitting)("time", time)("startWidth", startWidth)("endWidth", endWidth);
    }

private:
    int clearCount = 0;
};

}  // namespace engine
