#pragma once
// Hands the start-up road (the cloud manager and the loading screen) the account, player,
// inventory, quest and build-site records it reads and resets, and the cloud manager the
// screen manager for the another-device notice. Kept apart from both: the records are built
// on the save layer, so the road cannot include them.
#include <functional>
#include <string>

#include "game/world/IslandType.h"

struct StartupLinks {
    static void Install();
    // The first quest of an island, for the migration's reset. The quest chain fills it when
    // it starts; until then the reset leaves the current quest as it is, with one warning.
    static inline std::function<std::string(IslandType)> rootQuestGuid;
};
