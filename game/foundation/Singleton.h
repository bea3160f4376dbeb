#pragma once
// The game's two kinds of manager. SingletonStatic<T>: made by code on first use, as a
// component of the persistent host "Singleton". SingletonInstance<T>: placed in a scene and
// only looked up. Both cache a Ref, so a manager destroyed (or a fresh world in a test)
// is found dead and replaced instead of dangling.
#include "engine/core/World.h"

class SingletonParent : public engine::Behaviour {
public:
    // The host object; made, named "Singleton" and kept across scene loads when missing.
    static engine::SceneObject* Parent();

private:
    static inline engine::Ref<engine::SceneObject> parent;
};

template <class T>
class SingletonStatic : public engine::Behaviour {
public:
    // The manager, added to the host when missing. T's Awake runs inside this call, before
    // the cache is set, so it must not read Instance() of its own T.
    static T* Instance() {
        if (T* t = instance.Get(); t && !t->IsDestroying()) return t;
        T* made = SingletonParent::Parent()->template AddComponent<T>();
        instance = engine::Ref<T>(made);
        return made;
    }
    // Never creates one.
    static bool InstanceExist() {
        T* t = instance.Get();
        return t && !t->IsDestroying();
    }

private:
    static inline engine::Ref<T> instance;
};

template <class T>
class SingletonInstance : public engine::Behaviour {
public:
    // The scene's active manager of type T, or nullptr; searched again on every access while
    // none is found. With two active ones, whichever the search meets first wins.
    static T* Instance() {
        if (T* t = instance.Get(); t && !t->IsDestroying()) return t;
        if (!engine::World::HasCurrent()) return nullptr;
        T* found = engine::World::Current().template FindObjectOfType<T>();
        instance = engine::Ref<T>(found);
        return found;
    }

private:
    static inline engine::Ref<T> instance;
};
