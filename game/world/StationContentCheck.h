#pragma once
// What the editor checked on the stations and the "Craft" recipes, checked when the content
// loads: each fault is one error naming the object or the file (and JSON pointer); play
// goes on.
#include <vector>

class WorldFloatingUI;
class CraftScriptable;

struct StationContentCheck {
    // Two benches making one result id, and a resource station with an empty or repeated
    // resourceGuid.
    static void CheckStations(const std::vector<WorldFloatingUI*>& stations);
    // Every recipe of folder "Craft": two recipes with one result id ("({0}, {1}) is
    // duplicated ({2}, {3})"), an empty ingredient ("Craft Recipe Null : "), an empty result
    // ("Craft Result Null : ") and one item on two lines. Returns the number of faults.
    static int CheckRecipes(const std::vector<CraftScriptable*>& recipes);
    // CheckRecipes over the folder, once per process (the recipes are cached for it).
    static void CheckCraftFolderOnce();
};
