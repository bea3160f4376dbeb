/*
 * Finds duplicates and empty references in crafting content by walking a list once and
 * remembering, per key, the first object that used it. CheckStations does this for stations, keyed
 * by product id or resource guid, and CheckRecipes for recipe assets, keyed by result id.
 * CheckCraftFolderOnce gathers the recipes and feeds them to CheckRecipes. Faults go to the log
 * and the walk carries on with the next entry.
 */
#include "game/world/StationContentCheck.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/CraftScriptable.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldFloatingUI.h"

using namespace engine;

namespace {
std::string FileOf(const CraftScriptable& c) { return "content/" + c.GetResourcePath() + ".json"; }
// A null item yields an empty name, so a message can still be built.
std::string NameOf(const Item* item) {
    return item ? LocalizationManager::Instance()->GetLocalizedString(item->NameLocal) : std::string();
}
}  // namespace

void StationContentCheck::CheckStations(const std::vector<WorldFloatingUI*>& stations) {
    // Both maps live for one call, so stations are compared just with others in the same list.
    std::map<int, const WorldFloatingUI*> benches;
    std::map<std::string, const WorldFloatingUI*> offers;
    for (const WorldFloatingUI* s : stations) {
        const std::string path = WorldContentCheck::PathOf(s->GetSceneObject());
        if (s->objectType == WorldFloatingUI::ObjectType::CRAFT) {
            const CraftScriptable* recipe = s->craftRecipe.Get();
            if (!recipe) {
                Log::Error("{}: the crafting station has no craftRecipe", path);
                continue;
            }
            if (!recipe->Result.Item) continue;  // the recipe's own check reports it
            // emplace leaves an existing entry alone, so the iterator leads to the first bench. If
            // A, B and C all make item 7, B and C are each reported against A.
            auto [it, fresh] = benches.emplace(recipe->ResultId(), s);
            if (!fresh)
                Log::Error("{}: a second crafting station makes item {} (the first is {}); one bench per product",
                           path, recipe->ResultId(), WorldContentCheck::PathOf(it->second->GetSceneObject()));
        } else if (s->objectType == WorldFloatingUI::ObjectType::RESOURCE) {
            // An empty guid stays out of the map; otherwise a second unset station would also be
            // reported as a conflict.
            if (s->resourceGuid.empty()) {
                Log::Error("{}: Not set GUID (the resource station's resourceGuid is empty)", path);
                continue;
            }
            auto [it, fresh] = offers.emplace(s->resourceGuid, s);
            if (!fresh)
                Log::Error("{}: Conflict Guid {} (also {})", path, s->resourceGuid,
                           WorldContentCheck::PathOf(it->second->GetSceneObject()));
        }
    }
}

// Faults add up within a recipe: one with no ingredients and no result counts as two. Null entries
// are skipped uncounted.
int StationContentCheck::CheckRecipes(const std::vector<CraftScriptable*>& recipes) {
    int faults = 0;
    std::map<int, const CraftScriptable*> byResult;
    for (const CraftScriptable* c : recipes) {
        if (!c) continue;
        const std::string name = c->GetResourcePath();
        for (size_t i = 0; i < c->Recipe.size(); ++i)
            if (!c->Recipe[i].Item) {
                Log::Error("Craft Recipe Null : {} ({}: /Recipe/{}/Item)", name, FileOf(*c), i);
                ++faults;
            }
        if (c->Recipe.empty()) {
            Log::Error("Craft Recipe Null : {} ({}: /Recipe is empty)", name, FileOf(*c));
            ++faults;
        }
        // Repeats are judged by item ID, and empty ingredients, already counted above, are passed
        // over. With IDs 5, 8, 5 the line at index 2 is reported.
        std::set<int> seen;
        for (size_t i = 0; i < c->Recipe.size(); ++i)
            if (const Item* item = c->Recipe[i].Item.Get(); item && !seen.insert(item->ID).second) {
                Log::Error("{}: /Recipe/{}: item {} is on two lines of {}; give each item one line", FileOf(*c), i,
                           item->ID, name);
                ++faults;
            }
        const Item* result = c->Result.Item.Get();
        if (!result) {
            Log::Error("Craft Result Null : {} ({}: /Result/Item)", name, FileOf(*c));
            ++faults;
            // Leaving here keeps recipes without a result out of byResult, which is why the other
            // recipe's result can be read below without a null check.
            continue;
        }
        auto [it, fresh] = byResult.emplace(result->ID, c);
        if (!fresh) {
            const Item* other = it->second->Result.Item.Get();
            Log::Error("({}, {}) is duplicated ({}, {}) ({}: /Result)", result->ID, NameOf(result), other->ID,
                       NameOf(other), FileOf(*c));
            ++faults;
        }
    }
    return faults;
}

void StationContentCheck::CheckCraftFolderOnce() {
    static bool checked = false;
    if (checked) return;
    // Set before the load, so later calls return at once whatever this pass found.
    checked = true;
    std::vector<CraftScriptable*> recipes;
    for (const auto& r : ResourceManager::Instance()->GetAllResource<CraftScriptable>("Craft")) recipes.push_back(r.Get());
    CheckRecipes(recipes);
}
