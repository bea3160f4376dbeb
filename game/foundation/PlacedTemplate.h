#pragma once
// Puts a copy of a template into the scene where this object stands (its world pose), when
// the scene wakes, so a scene names a shared template (the hero) instead of repeating it.
// Cameras listed in `followers` are set to follow the copy.
#include <vector>

#include "engine/content/Template.h"
#include "engine/render/VirtualCamera.h"

class PlacedTemplate : public engine::Behaviour {
public:
    engine::Ref<engine::Template> original;
    std::vector<engine::Ref<engine::VirtualCamera>> followers;

    template <class A>
    void Fields(A& a) {
        a("template", original)("followers", followers);
    }

    void Awake() override;

    // The copy, or nullptr when it could not be made.
    engine::SceneObject* GetInstance() const { return instance.Get(); }

private:
    engine::Ref<engine::SceneObject> instance;
};
