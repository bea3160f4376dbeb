#pragma once
// SceneObject: a named node of a scene with a tag, a layer, its own active flag, one
// Transform and an ordered list of components. Created only through the World.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentArena.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct Scene;

class SceneObject final : public Object {
public:
    using ComponentList = std::vector<std::unique_ptr<Component>, ComponentArena::Allocator<std::unique_ptr<Component>>>;

    ~SceneObject() override;
    // Scene objects live in the component arena too: making and destroying many is cheap.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    World& GetWorld() const { return *world; }
    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const;

    const std::string& GetTag() const { return *tag; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return *tag == t; }
    int GetLayer() const { return layer; }
    void SetLayer(int l);
    // Bumped whenever any object's layer changes (physics re-checks layers only then).
    static uint64_t LayerVersion();

    bool ActiveSelf() const { return activeSelf; }
    // Active and woken: its own flag and every parent's are on, and its activation ran.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroying() const { return destroyQueued; }
    // Bumped each time the object leaves the active hierarchy (a deactivation signal that
    // tasks poll instead of subscribing).
    uint32_t DeactivationCount() const { return deactivations; }

    template <class T> T* AddComponent();
    // An existing Base, or a new Default added for it ("requires a collider").
    template <class Base, class Default = Base> Base* RequireComponent();
    // Adds a component made elsewhere (the type registry); runs its lifecycle like AddComponent.
    Component* AddComponent(std::unique_ptr<Component> c, uint8_t callbacks);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then the children depth-first in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    const ComponentList& Components() const { return components; }
    // Bumped whenever any object in the process gains or loses a component: caches of
    // "which components does it have" know when to look again.
    static uint64_t ComponentListVersion();

    // Calls the method registered under `name` on every component that has one. A message
    // nobody receives is silent.
    void SendMessage(std::string_view name);
    void SendMessage(std::string_view name, const std::string& arg);

    // Depth-first walk of this object and its descendants (self first, siblings in order).
    template <class F> void ForEachInTree(F&& f) const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    SceneObject(World& w, std::string name);
    void PrepareComponent(Component* c, uint8_t callbacks);
    void WakeComponent(Component* c);
    void RemoveComponent(Component* c);  // after its OnDestroy
    void SendMessageImpl(std::string_view name, const std::string* arg);
    // The list changed or one of its components was queued for destruction.
    void ComponentsChanged() { ++componentsVersion; }

    // The last few GetComponent<T> answers (nullptr included), valid while componentsVersion
    // stands: hot paths ask the same objects for the same types again and again, and each
    // walk is a dynamic_cast per component.
    struct Lookup {
        const std::type_info* type = nullptr;
        void* found = nullptr;
    };
    // Made on the first lookup: most objects are never asked.
    static constexpr int kLookups = 8;
    bool Remembered(const std::type_info& t, void*& found) const {
        if (lookupVersion != componentsVersion || !lookups) return false;
        for (int i = 0; i < kLookups; ++i)
            if (lookups[i].type == &t) {
                found = lookups[i].found;
                return true;
            }
        return false;
    }
    void Remember(const std::type_info& t, void* found) const {
        if (!lookups) lookups = std::make_unique<Lookup[]>(kLookups);
        if (lookupVersion != componentsVersion) {
            for (int i = 0; i < kLookups; ++i) lookups[i] = Lookup{};
            lookupVersion = componentsVersion;
            nextLookup = 0;
        }
        lookups[nextLookup] = {&t, found};
        nextLookup = uint8_t((nextLookup + 1) % kLookups);
    }

    // What waking, switching off and destroying read comes first, in one cache line: a
    // frame that destroys thousands of objects made long ago fetches each of them anew.
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyQueued = false;
    bool hasChildren = false;  // its transform's children list is not empty
    Transform* transform = nullptr;
    ComponentList components;
    int32_t worldIndex = -1;
    int sceneHandle = 0;  // the scene of its root
    // Its slot's generation while it lives (the slot's changes only when it dies): its
    // handle is made without a look at the object table.
    uint32_t generation = 0;
    uint32_t deactivations = 0;
    // The second line: what lookups and switching on read besides.
    World* world;
    uint32_t componentsVersion = 1;
    // One shared text per tag in use (a handful in a game): an object carries a pointer.
    const std::string* tag;
    int layer = 0;
    mutable uint32_t lookupVersion = 0;
    mutable uint8_t nextLookup = 0;
    mutable std::unique_ptr<Lookup[]> lookups;
};

// ---- templates ----

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
    static_assert(!std::is_same_v<T, Transform>, "every object has its Transform already");
    if constexpr (requires(SceneObject& o) { T::Require(o); }) T::Require(*this);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddComponent(std::move(owned), Behaviour::CallbacksOf<T>());
    return raw;
}

template <class Base, class Default>
Base* SceneObject::RequireComponent() {
    if (Base* b = GetComponent<Base>()) return b;
    return AddComponent<Default>();
}

template <class T>
T* SceneObject::GetComponent() const {
    if (void* r; Remembered(typeid(T), r)) return static_cast<T*>(r);
    T* found = nullptr;
    for (const auto& c : components) {
        if (c->destroyQueued) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            found = t;
            break;
        }
    }
    Remember(typeid(T), static_cast<void*>(found));
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (c->destroyQueued) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class F>
void SceneObject::ForEachInTree(F&& f) const {
    f(const_cast<SceneObject*>(this));
    if (!hasChildren) return;
    for (Transform* child : transform->Children()) child->GetSceneObject()->ForEachInTree(f);
}

namespace detail {
template <class T>
T* FindInChildren(const SceneObject* o, bool includeInactive) {
    if (!includeInactive && !o->ActiveInHierarchy()) return nullptr;
    if (T* t = o->GetComponent<T>()) return t;
    for (Transform* child : o->GetTransform()->Children())
        if (T* t = FindInChildren<T>(child->GetSceneObject(), includeInactive)) return t;
    return nullptr;
}
}  // namespace detail

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return detail::FindInChildren<T>(this, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInTree([&](SceneObject* o) {
        if (!includeInactive && !o->ActiveInHierarchy()) return;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    });
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform; t; t = t->GetParent()) {
        SceneObject* o = t->GetSceneObject();
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool i) const { return owner->GetComponentInChildren<T>(i); }
template <class T> T* Component::GetComponentInParent(bool i) const { return owner->GetComponentInParent<T>(i); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool i) const { return owner->GetComponentsInChildren<T>(i); }

}  // namespace engine
