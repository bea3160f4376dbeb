#pragma once
// Instantiate: a new object tree from a template, or a copy of a live object (written and read
// back through the same field archives). References inside the tree point into the new tree;
// references outside it stay as they were. The tree is built whole, then woken in hierarchy
// order. Under a parent it keeps the template's local pose; with a position and rotation the
// root is placed there in world space.
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

SceneObject* Instantiate(const Template* original, Transform* parent = nullptr);
SceneObject* Instantiate(const Template* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

// A copy of the component's object; returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* component, Transform* parent = nullptr);

// The object tree in the template format. References out of the tree go to `live` as
// {"live": n} when it is given (cloning), else they are written as null, or as
// {"asset": path} for assets.
nlohmann::ordered_json WriteObjectTree(const SceneObject* root, std::vector<Ref<Object>>* live = nullptr);

namespace content_detail {
// The rank of `c` among its object's components of its own class, to find its twin in a copy.
int ComponentIndex(const Component* c);
Component* ComponentAt(const SceneObject* o, const std::type_info& type, int index);
}  // namespace content_detail

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* component, Transform* parent) {
    if (!component) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    int index = content_detail::ComponentIndex(component);
    SceneObject* copy = Instantiate(component->GetSceneObject(), parent);
    return copy ? dynamic_cast<T*>(content_detail::ComponentAt(copy, typeid(*component), index)) : nullptr;
}

}  // namespace engine
