#pragma once
// The event bus. Scene components register a parameterless action per key; publishers raise
// the key as the last step of the change it announces, so listeners read the new state.
// There is no removal: entries of destroyed objects are pruned on the next registration for
// that key, and entries of objects whose own active flag is off are skipped.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/foundation/GameObserverType.h"
#include "game/foundation/Singleton.h"

class GameObserver : public SingletonStatic<GameObserver> {
public:
    using Action = std::function<void()>;

    struct Key {
        std::type_index enumType;
        int value;
        bool operator==(const Key&) const = default;
    };
    template <class E>
    static Key KeyOf(E e) {
        static_assert(std::is_enum_v<E>, "bus keys are enum values");
        return {typeid(E), static_cast<int>(e)};
    }

    // A load hook: makes the bus before any scene code registers.
    static void LoadInit();

    template <class E>
    void SetListener(E eventType, Action action, engine::SceneObject* owner, std::type_index listenerType) {
        SetListener(KeyOf(eventType), std::move(action), owner, listenerType);
    }
    void SetListener(Key key, Action action, engine::SceneObject* owner, std::type_index listenerType);

    template <class E>
    void Call(E type) {
        Call(KeyOf(type));
    }
    void Call(Key key);

private:
    struct Listener {
        std::type_index type;
        std::shared_ptr<const Action> action;  // shared with the calls in progress
    };
    struct OwnerEntry {
        engine::Ref<engine::SceneObject> owner;
        std::vector<Listener> listeners;
    };
    struct KeyEntry {
        Key key;
        std::vector<OwnerEntry> owners;  // in order of first registration
    };
    KeyEntry* Find(const Key& key);
    static void Prune(KeyEntry& e);

    std::vector<std::unique_ptr<KeyEntry>> callback;
};

struct GameObserverStatic {
    // The listener type is the T written at the call site, not the run-time class of self.
    template <class T, class E>
    static void SetListener(T* self, E type, GameObserver::Action action) {
        static_assert(std::is_base_of_v<engine::Component, T>, "listeners are components");
        if (!self) {
            engine::Log::Error("GameObserverStatic.SetListener: no listener component");
            return;
        }
        GameObserver::Instance()->SetListener(type, std::move(action), self->GetSceneObject(), typeid(T));
    }
};
