#pragma once
// The look of a world object made from a shared template: a build site's pad and panel, a
// bridge's models, a teleport's pad. A scene places the object with only what varies (its
// GUID, its recipe, its pose) and names the template; the object builds it under itself the
// first time it needs it and takes its parts by name.
#include <string_view>

#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"

struct WorldBody {
    // An instance of `body` under `owner`, at the owner's pose; nullptr (and one error naming
    // the owner) when it cannot be made.
    static engine::SceneObject* Build(engine::SceneObject& owner, const engine::Template* body);
    // The first object named `name` in the tree of `root` (inactive ones too), or nullptr.
    static engine::SceneObject* Find(engine::SceneObject* root, std::string_view name);
    template <class T>
    static T* FindComponent(engine::SceneObject* root, std::string_view name) {
        engine::SceneObject* o = Find(root, name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};
