#include "game/foundation/GameObserver.h"

#include <algorithm>

using namespace engine;

void GameObserver::LoadInit() { GameObserver::Instance(); }

GameObserver::KeyEntry* GameObserver::Find(const Key& key) {
    for (auto& e : callback)
        if (e->key == key) return e.get();
    return nullptr;
}

void GameObserver::Prune(KeyEntry& e) {
    auto& o = e.owners;
    o.erase(std::remove_if(o.begin(), o.end(), [](const OwnerEntry& x) { return !x.owner; }), o.end());
}

void GameObserver::SetListener(Key key, Action action, SceneObject* owner, std::type_index listenerType) {
    if (!owner) {
        Log::Error("GameObserver.SetListener: no owner object");
        return;
    }
    KeyEntry* entry = Find(key);
    if (!entry) {
        callback.push_back(std::make_unique<KeyEntry>(KeyEntry{key, {}, 0, false}));
        entry = callback.back().get();
    }
    Ref<SceneObject> ref(owner);
    auto it = std::find_if(entry->owners.begin(), entry->owners.end(), [&](const OwnerEntry& x) { return x.owner == ref; });
    if (it == entry->owners.end()) {
        entry->owners.push_back({ref, {}});
        it = entry->owners.end() - 1;
    }
    auto shared = std::make_shared<const Action>(std::move(action));
    auto l = std::find_if(it->listeners.begin(), it->listeners.end(), [&](const Listener& x) { return x.type == listenerType; });
    if (l != it->listeners.end()) {
        l->action = std::move(shared);  // keeps its place
    } else {
        it->listeners.push_back({listenerType, std::move(shared)});
    }
    // Only this key is pruned, and never under a call in progress.
    if (entry->calling > 0) {
        entry->prunePending = true;
    } else {
        Prune(*entry);
    }
}

void GameObserver::Call(Key key) {
    KeyEntry* entry = Find(key);
    if (!entry) return;
    ++entry->calling;
    // Registrations made by listeners land past these ends and count from the next call.
    const size_t owners = entry->owners.size();
    for (size_t i = 0; i < owners; ++i) {
        SceneObject* o = entry->owners[i].owner.Get();
        if (!o || !o->ActiveSelf()) continue;  // its own flag, whatever its parents say
        const size_t count = entry->owners[i].listeners.size();
        for (size_t j = 0; j < count; ++j) {
            std::shared_ptr<const Action> action = entry->owners[i].listeners[j].action;
            if (!action || !*action) continue;
            try {
                (*action)();
            } catch (const std::exception& e) {
                Log::Exception("GameObserver listener", e);
            } catch (...) {
                Log::Exception("GameObserver listener");
            }
        }
    }
    if (--entry->calling == 0 && entry->prunePending) {
        entry->prunePending = false;
        Prune(*entry);
    }
}
