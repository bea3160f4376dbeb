#pragma once
// What the level editor checked before a scene shipped, checked here when the scene loads:
// each fault is one error naming the object, and play goes on.
#include <functional>
#include <string>
#include <vector>

#include "game/characters/Item.h"

namespace engine {
class Component;
class SceneObject;
}

class IslandAppearTag;
class ObstacleFence;
class WorldCollector;
class WorldFloatingUI;
class WorldIsland;

// Every world piece of one scene (inactive ones too), gathered in one walk of its trees.
struct SceneWorldContent {
    std::vector<WorldIsland*> islands;
    std::vector<ObstacleFence*> fences;
    std::vector<WorldCollector*> collectors;
    std::vector<IslandAppearTag*> tags;
    std::vector<WorldFloatingUI*> stations;
    static SceneWorldContent Gather(const engine::SceneObject& anyObject);
};

struct WorldContentCheck {
    // Every check over the scene of `anyObject`: islands nested under islands, build sites with
    // an empty or repeated collectGuid, recipes naming one item on two lines or no item, and a
    // creature beacon that spawns at start under an island a build site opens, and a summon
    // altar under such an island (its opening would spawn the creature without the altar's
    // reward); the stations and the "Craft" recipes (StationContentCheck). Chest and altar
    // GUIDs are checked across scenes by the content check's saved-GUID rule.
    static void CheckScene(const engine::SceneObject& anyObject);
    static void CheckScene(const SceneWorldContent& content);
    // One recipe; `owner` names it in the error. False when it has a fault.
    static bool CheckRecipe(const std::vector<ItemStack>& recipe, const std::string& owner);
    // "Game/Island 2/Site" for the error lines.
    static std::string PathOf(const engine::SceneObject* o);
    // Where a component's field stands in its scene file:
    // "content/Scenes/Game.scene.json: /roots/3/children/1/components/0/fields/guid".
    static std::string FieldPointer(const engine::Component* c, const std::string& field);

    // Beacons that spawn at scene start under `root` (inactive ones too); filled by the
    // characters layer, which owns them.
    static inline std::function<std::vector<engine::SceneObject*>(engine::SceneObject* root)> startSpawnBeacons;
};
