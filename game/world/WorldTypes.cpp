#include "game/world/WorldTypes.h"

#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/ResourceManager.h"

void RegisterWorldTypes() {
    RegisterFoundationTypes();
    engine::RegisterAsset<IslandScriptable>("IslandScriptable");
}

IslandScriptable* WorldResources::GetIsland(IslandType type) {
    return ResourceManager::Instance()->FindIn<IslandScriptable>(
        "Island", [type](const IslandScriptable& i) { return i.islandType == type; });
}

IslandScriptable* ResourceManager::GetIsland(IslandType type) { return WorldResources::GetIsland(type); }
