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
        callback.push_back(std::make_unique<KeyEntry>(KeyEntry{key, {}}));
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
    // Only this key is pruned; a call in progress walks its own copy.
    Prune(*entry);
}

void GameObserver::Call(Key key) {
    KeyEntry* entry = Find(key);
    if (!entry) return;
    // The listeners as they stand now: a registration made by one of them (a new object, a
    // new listener type or a replaced action) counts from the next call.
    struct Step {
        Ref<SceneObject> owner;
        size_t end;  // one past this owner's last action in `actions`
    };
    std::vector<Step> steps;
    std::vector<std::shared_ptr<const Action>> actions;
    steps.reserve(entry->owners.size());
    for (const OwnerEntry& o : entry->owners) {
        for (const Listener& l : o.listeners) actions.push_back(l.action);
        steps.push_back({o.owner, actions.size()});
    }
    size_t begin = 0;
    for (const Step& step : steps) {
        const size_t first = begin;
        begin = step.end;
        SceneObject* o = step.owner.Get();
        if (!o || !o->ActiveSelf()) continue;  // its own flag, whatever its parents say
        for (size_t j = first; j < step.end; ++j) {
            const std::shared_ptr<const Action>& action = actions[j];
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
}
