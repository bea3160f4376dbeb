#include "game/world/WorldTypes.h"

#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/ResourceManager.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/WorldResourceRV.h"
#include "game/ui/SceneDump.h"
#include "engine/core/SceneObject.h"

void RegisterWorldTypes() {
    RegisterFoundationTypes();
    engine::RegisterAsset<IslandScriptable>("IslandScriptable");
    engine::RegisterComponent<WorldEnviromentObject>("WorldEnviromentObject");
    engine::RegisterComponent<WorldResourceRV>("WorldResourceRV");
    AddSceneDumpExtra("resource", [](const engine::SceneObject& o, nlohmann::ordered_json& j) {
        if (const auto* r = o.GetComponent<WorldEnviromentObject>()) {
            j["phase"] = r->GetCurrentPhaseIndex();
            j["health"] = r->IsBreak() ? 0 : r->GetCurrentHealth();
            j["broken"] = r->IsBreak();
        }
    });
}

IslandScriptable* WorldResources::GetIsland(IslandType type) {
    return ResourceManager::Instance()->FindIn<IslandScriptable>(
        "Island", [type](const IslandScriptable& i) { return i.islandType == type; });
}

IslandScriptable* ResourceManager::GetIsland(IslandType type) { return WorldResources::GetIsland(type); }
