#pragma once
// What the level editor checked before a scene shipped, checked here when the scene loads:
// each fault is one error naming the object, and play goes on.
#include <functional>
#include <string>
#include <vector>

#include "game/characters/Item.h"

namespace engine {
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
    // creature beacon that spawns at start under an island a build site opens; the stations
    // and the "Craft" recipes (StationContentCheck).
    static void CheckScene(const engine::SceneObject& anyObject);
    static void CheckScene(const SceneWorldContent& content);
    // One recipe; `owner` names it in the error. False when it has a fault.
    static bool CheckRecipe(const std::vector<ItemStack>& recipe, const std::string& owner);
    // "Game/Island 2/Site" for the error lines.
    static std::string PathOf(const engine::SceneObject* o);

    // Beacons that spawn at scene start under `root` (inactive ones too); filled by the
    // characters layer, which owns them.
    static inline std::function<std::vector<engine::SceneObject*>(engine::SceneObject* root)> startSpawnBeacons;
};
