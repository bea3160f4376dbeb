#include "game/world/WorldTypes.h"

#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/ResourceManager.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/WorldResourceRV.h"

void RegisterWorldTypes() {
    RegisterFoundationTypes();
    engine::RegisterAsset<IslandScriptable>("IslandScriptable");
    engine::RegisterComponent<WorldEnviromentObject>("WorldEnviromentObject");
    engine::RegisterComponent<WorldResourceRV>("WorldResourceRV");
}

IslandScriptable* WorldResources::GetIsland(IslandType type) {
    return ResourceManager::Instance()->FindIn<IslandScriptable>(
        "Island", [type](const IslandScriptable& i) { return i.islandType == type; });
}

IslandScriptable* ResourceManager::GetIsland(IslandType type) { return WorldResources::GetIsland(type); }
