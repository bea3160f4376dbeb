#pragma once
// Component: a piece of a SceneObject. Behaviour: a component that can be enabled and that
// receives the frame's callbacks. Lifecycle (see docs/architecture.md): Awake and OnEnable
// run synchronously when the object becomes active in the hierarchy; Start once before the
// first Update; OnDisable whenever it leaves the active hierarchy; OnDestroy at destruction.
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;  // engine/physics
class Behaviour;

class Component : public Object {
public:
    // The object this component belongs to; valid for the component's whole life.
    SceneObject* GetSceneObject() const { return owner; }
    Transform* GetTransform() const;
    World& GetWorld() const;

    // Shortcuts to the owner's lookups.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // A component counts as enabled unless it is a Behaviour switched off.
    virtual bool IsEnabled() const { return true; }
    // True from Awake on.
    bool IsAwake() const { return awoken; }
    // Destroy() was called on it or its object; it still answers until the frame's end.
    bool IsDestroying() const;

    const std::string& GetTag() const;
    bool CompareTag(const std::string& tag) const;

    // Components live in the component arena (see ComponentArena.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);
    static void* operator new(size_t, void* at) noexcept { return at; }
    static void operator delete(void*, void*) noexcept {}
    // Over-aligned components take the ordinary heap.
    static void* operator new(size_t size, std::align_val_t al) { return ::operator new(size, al); }
    static void operator delete(void* p, size_t, std::align_val_t al) { ::operator delete(p, al); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend class Behaviour;
    // The flags first: they fill the bytes after Object's slot, so that a behaviour with a
    // float of its own fits 32 bytes and two share a cache line.
    bool awoken = false;
    bool enableCalled = false;   // OnEnable ran and OnDisable has not since
    bool destroyQueued = false;  // queued for destruction by itself
    bool isBehaviour = false;
    SceneObject* owner = nullptr;

    friend Behaviour* AsBehaviour(Component* c);
};

// Which of the frame callbacks a type overrides, found at compile time so that the frame
// loop only visits behaviours that do work.
enum CallbackFlags : uint8_t {
    kCallbackUpdate = 1,
    kCallbackFixedUpdate = 2,
    kCallbackLateUpdate = 4,
    kCallbackTrigger = 8,  // any of OnTriggerEnter, OnTriggerStay, OnTriggerExit
};

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour = true; }
    bool IsEnabled() const override { return enabled; }
    bool GetEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Physics contacts of this object's colliders (delivered after each physics step).
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    uint8_t Callbacks() const { return callbacks; }

    template <class T>
    static constexpr uint8_t CallbacksOf() {
        if constexpr (!std::is_base_of_v<Behaviour, T>) {
            return 0;
        } else {
            uint8_t f = 0;
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) f |= kCallbackUpdate;
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) f |= kCallbackFixedUpdate;
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) f |= kCallbackLateUpdate;
            using TriggerFn = void (Behaviour::*)(Collider*);
            if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerFn> ||
                          !std::is_same_v<decltype(&T::OnTriggerStay), TriggerFn> ||
                          !std::is_same_v<decltype(&T::OnTriggerExit), TriggerFn>)
                f |= kCallbackTrigger;
            return f;
        }
    }

private:
    friend class SceneObject;
    friend class World;
    bool enabled = true;
    bool started = false;
    bool startQueued = false;
    uint8_t callbacks = 0;
    // Its places in the world's update lists are the world's (by slot): the frame's walk
    // reads nothing of a behaviour but its vtable and what its override touches.
};

// dynamic_cast<Behaviour*> without the cast: activation and destruction ask it of every
// component.
inline Behaviour* AsBehaviour(Component* c) { return c && c->isBehaviour ? static_cast<Behaviour*>(c) : nullptr; }

}  // namespace engine
