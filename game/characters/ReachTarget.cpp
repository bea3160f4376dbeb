/*
 * Answers what a collider stands for from one shared table keyed by the collider's address, filled
 * by scanning the components of its own object. Colliders with neither a resource nor an enemy are
 * kept too, which saves scanning them again.
 */
#include "game/characters/ReachTarget.h"

#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "game/characters/Enemy.h"
#include "game/characters/IBreakableResource.h"

using namespace engine;

namespace {

struct Entry {
    Ref<Collider> collider;
    // The plain interface pointer below cannot tell whether its object still lives, so this handle
    // to the same component is tested first.
    Ref<Component> resourceComponent;
    IBreakableResource* resource = nullptr;
    Ref<Enemy> enemy;
};

std::unordered_map<const Collider*, Entry>& Cache() {
    static std::unordered_map<const Collider*, Entry> cache;
    return cache;
}

constexpr size_t kMaxEntries = 4096;

}  // namespace

ReachTarget ReachTarget::Of(Collider* collider) {
    if (!collider) return {};
    auto& cache = Cache();
    auto it = cache.find(collider);
    // A stale entry (its collider gone, the address reused) is looked up again.
    if (it == cache.end() || it->second.collider.Get() != collider) {
        // Dead entries are not removed singly; a full table is emptied and refills as colliders
        // are asked about.
        if (cache.size() >= kMaxEntries) cache.clear();
        Entry e;
        e.collider = Ref<Collider>(collider);
        for (const auto& c : collider->GetSceneObject()->Components()) {
            if (!e.resource)
                if (auto* r = dynamic_cast<IBreakableResource*>(c.get())) {
                    e.resource = r;
                    e.resourceComponent = Ref<Component>(c.get());
                }
            if (!e.enemy)
                if (auto* en = dynamic_cast<Enemy*>(c.get())) e.enemy = Ref<Enemy>(en);
        }
        it = cache.insert_or_assign(collider, std::move(e)).first;
    }
    const Entry& e = it->second;
    ReachTarget t;
    // A component already marked for destruction counts as gone.
    if (Component* rc = e.resourceComponent.Get(); rc && !rc->IsDestroying()) t.resource = e.resource;
    if (Enemy* en = e.enemy.Get(); en && !en->IsDestroying()) t.enemy = en;
    return t;
}
