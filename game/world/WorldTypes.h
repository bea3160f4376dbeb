#pragma once
// The world layer's content types by name, and the typed lookups over their folders.
#include "game/world/IslandType.h"

// Registers "IslandScriptable" (idempotent).
void RegisterWorldTypes();
// The world layer's start-up hooks (the quest manager).
void RegisterWorldLoadHooks();

struct WorldResources {
    // First asset of folder "Island" for that kind, or nullptr.
    static IslandScriptable* GetIsland(IslandType type);
};
