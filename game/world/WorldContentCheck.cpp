/*
 * Checks a scene's world pieces and logs what is wrong with them. Gather sorts the components of
 * the scene into lists in one walk, and CheckScene runs its rules over those lists: islands with
 * their recipes and what stands on the islands they open, then collector GUIDs, then stations.
 * PathOf and FieldPointer turn an object or a field into text for the error lines. The faults are
 * only logged; nothing in the scene is changed.
 */
#include "game/world/WorldContentCheck.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/characters/NPC.h"
#include "game/world/IslandAppearTag.h"
#include "game/world/ObstacleFence.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldIsland.h"
#include "game/world/WorldSummon.h"
#include "game/world/StationContentCheck.h"
#include "game/world/WorldFloatingUI.h"

using namespace engine;

std::string WorldContentCheck::PathOf(const SceneObject* o) {
    if (!o) return "<none>";
    std::string path = o->GetName();
    for (Transform* t = o->GetTransform()->GetParent(); t; t = t->GetParent()) path = t->GetSceneObject()->GetName() + "/" + path;
    return path;
}

bool WorldContentCheck::CheckRecipe(const std::vector<ItemStack>& recipe, const std::string& owner) {
    bool ok = true;
    // Compares item objects by pointer. The loop runs on after a fault, so one pass names all the
    // bad lines, counted from 0.
    std::set<const Item*> seen;
    for (size_t i = 0; i < recipe.size(); ++i) {
        const Item* item = recipe[i].Item.Get();
        if (!item) {
            Log::Error("{}: recipe line {} names no item", owner, i);
            ok = false;
        } else if (!seen.insert(item).second) {
            Log::Error("{}: recipe line {} names item {} a second time; give each item one line", owner, i, item->ID);
            ok = false;
        }
    }
    return ok;
}

// Builds the pointer from the inside out: the component and field first, then one step in front
// for each transform up to the root. `c` must not be null.
std::string WorldContentCheck::FieldPointer(const Component* c, const std::string& field) {
    const SceneObject* o = c->GetSceneObject();
    const Scene* scene = o->GetScene();
    std::string file = scene ? (scene->path.empty() ? scene->name : scene->path) : "<no scene>";
    int index = -1;  // the transform is not listed among the file's components
    for (const auto& each : o->Components()) {
        // Stops before counting `c` itself: for the third component in the list the index goes -1,
        // 0, 1 and stays at 1.
        if (each.get() == c) break;
        ++index;
    }
    std::string pointer = "/components/" + std::to_string(index) + "/fields/" + field;
    // For child 1 of root 3 the first turn puts "/children/1" in front and the second "/roots/3".
    for (const Transform* t = o->GetTransform(); t; t = t->GetParent())
        pointer = (t->GetParent() ? "/children/" : "/roots/") + std::to_string(t->GetSiblingIndex()) + pointer;
    return file + ": " + pointer;
}

SceneWorldContent SceneWorldContent::Gather(const SceneObject& anyObject) {
    SceneWorldContent out;
    Scene* scene = anyObject.GetScene();
    // An object outside any scene gives empty lists, and the checks over them then find nothing.
    if (!scene) return out;
    for (Transform* root : scene->roots)
        root->GetSceneObject()->ForEachInTree([&](SceneObject* o) {
            for (const auto& c : o->Components()) {
                Component* comp = c.get();
                if (comp->IsDestroying()) continue;
                // The chain puts a component in one list at most, the first type that fits.
                if (auto* t = dynamic_cast<IslandAppearTag*>(comp)) out.tags.push_back(t);
                else if (auto* i = dynamic_cast<WorldIsland*>(comp)) out.islands.push_back(i);
                else if (auto* f = dynamic_cast<ObstacleFence*>(comp)) out.fences.push_back(f);
                else if (auto* w = dynamic_cast<WorldCollector*>(comp)) out.collectors.push_back(w);
                else if (auto* s = dynamic_cast<WorldFloatingUI*>(comp)) out.stations.push_back(s);
            }
        });
    return out;
}

void WorldContentCheck::CheckScene(const SceneObject& anyObject) { CheckScene(SceneWorldContent::Gather(anyObject)); }

void WorldContentCheck::CheckScene(const SceneWorldContent& content) {
    const std::vector<WorldIsland*>& islands = content.islands;
    const std::vector<WorldCollector*>& collectors = content.collectors;

    for (WorldIsland* island : islands) {
        // The search starts at the parent so that the island cannot find itself.
        Transform* parent = island->GetTransform()->GetParent();
        if (parent && parent->GetSceneObject()->GetComponentInParent<WorldIsland>(true))
            Log::Error("{}: an island lies under another island; islands are siblings at the scene's top",
                       PathOf(island->GetSceneObject()));
        for (size_t e = 0; e < island->islandDatas.size(); ++e) {
            auto& data = island->islandDatas[e];
            CheckRecipe(data.BuildRecipe, PathOf(island->GetSceneObject()) + " islandDatas/" + std::to_string(e));
            SceneObject* next = data.NextIsland.Get();
            // An entry that opens no island has had its recipe checked above; the rest concerns
            // only the island it opens.
            if (!next) continue;
            for (WorldSummon* altar : next->GetComponentsInChildren<WorldSummon>(true))
                Log::Error("{}: the summon altar {} stands on an island a build site opens; the opening would spawn its "
                           "creature without the altar's reward. Move it off the island",
                           FieldPointer(altar, "guid"), PathOf(altar->GetSceneObject()));
            // Until the characters layer has filled this in, the beacon rule is skipped; calling
            // an empty std::function would throw.
            if (!startSpawnBeacons) continue;
            // Such a beacon spawns at start and again when the island opens.
            for (SceneObject* beacon : startSpawnBeacons(next))
                Log::Error("{}: a beacon that spawns at start stands on an island a build site opens; switch its "
                           "startSpawn off", PathOf(beacon));
        }
    }

    std::map<std::string, const WorldCollector*> byGuid;
    for (const WorldCollector* c : collectors) {
        // Sites without a GUID are left out of the map, or they would also be reported as repeats
        // of each other.
        if (c->collectGuid.empty()) {
            Log::Error("{}: the build site has no collectGuid", PathOf(c->GetSceneObject()));
            continue;
        }
        // emplace keeps the first holder, so a third site with the same GUID is reported against
        // the first one, not the second.
        auto [it, fresh] = byGuid.emplace(c->collectGuid, c);
        if (!fresh)
            Log::Error("{}: the build site's collectGuid {} is also {}'s", PathOf(c->GetSceneObject()), c->collectGuid,
                       PathOf(it->second->GetSceneObject()));
    }

    StationContentCheck::CheckStations(content.stations);
    // The craft recipes are looked at only for a scene that has stations.
    if (!content.stations.empty()) StationContentCheck::CheckCraftFolderOnce();
}
