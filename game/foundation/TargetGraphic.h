#pragma once
// Marks a graphic that a MultipleTargetButton tints.
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

class TargetGraphic : public engine::Behaviour {
public:
    static void Require(engine::SceneObject& o) { o.RequireComponent<engine::Graphic, engine::Image>(); }
    engine::Ref<engine::Graphic> graphic;
    engine::Graphic* Graphic() const { return graphic.Get(); }
    template <class A>
    void Fields(A& a) {
        a("graphic", graphic);
    }
    void Awake() override {
        // Filled in the editor; a target made by code finds its own graphic.
        if (!graphic) graphic = engine::Ref<engine::Graphic>(GetComponent<engine::Graphic>());
    }
};
