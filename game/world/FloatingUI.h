#pragma once
// Base of the panels that float over world stations: the station makes its panel from the
// pool, shows it when the hero comes within range and hides it when he leaves.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

class FloatingUI : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::SceneObject> parentObject;  // the station that owns the panel

    template <class A>
    void Fields(A& a) {
        a("canvas", canvas);
    }

    // The canvas is seen through the UI camera of the scene it is shown in.
    void OnEnable() override;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    void SetParentObject(engine::SceneObject* obj) { parentObject = engine::Ref<engine::SceneObject>(obj); }
    engine::SceneObject* GetParentObject() const { return parentObject.Get(); }
};
