/*
 * Enters the world layer's components, assets and callable methods in the engine's registries
 * under string names, and adds resource state to the scene dump. It also finds island assets by
 * type and ties the quest manager's start to the first scene load. Types and load hooks are
 * registered by two separate functions, so start-up code has to call both.
 */
#include "game/world/WorldTypes.h"
#include "game/world/GoblinMerchant.h"

#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/ResourceManager.h"
#include "game/world/IslandAppearTag.h"
#include "game/world/IslandInitialize.h"
#include "game/world/IslandViewer.h"
#include "game/world/ObjectGridPlace.h"
#include "game/world/ObstacleFence.h"
#include "game/world/TransportLink.h"
#include "game/world/TransportObject.h"
#include "game/world/WorldBridge.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/WorldIsland.h"
#include "game/world/WorldPortal.h"
#include "game/world/WorldResourceRV.h"
#include "game/world/WorldRewardObject.h"
#include "game/world/WorldSummon.h"
#include "game/world/WorldTeleport.h"
#include "game/world/CustomTriggerEventTag.h"
#include "game/world/QuestManager.h"
#include "game/world/QuestScriptable.h"
#include "engine/core/World.h"
#include "game/world/FloatingUI.h"
#include "game/world/WorldFloatingUI.h"
#include "game/ui/SceneDump.h"
#include "engine/core/SceneObject.h"

void RegisterWorldTypes() {
    // Brings in the foundation layer's types first, so a caller needs no separate call for them.
    RegisterFoundationTypes();
    engine::RegisterAsset<IslandScriptable>("IslandScriptable");
    // The string is the key the type is registered under, independent of the C++ class name:
    // renaming the class leaves the key alone, while editing the string breaks lookups by the old
    // one.
    engine::RegisterComponent<WorldCollector>("WorldCollector");
    engine::RegisterComponent<GoblinMerchant>("GoblinMerchant");
    engine::RegisterComponent<IslandAppearTag>("IslandAppearTag");
    engine::RegisterComponent<ObstacleFence>("ObstacleFence");
    engine::RegisterComponent<WorldIsland>("WorldIsland");
    engine::RegisterComponent<IslandInitialize>("IslandInitialize");
    engine::RegisterComponent<IslandViewer>("IslandViewer");
    engine::RegisterComponent<ObjectGridPlace>("ObjectGridPlace");
    engine::RegisterComponent<WorldBridge>("WorldBridge");
    engine::RegisterComponent<WorldTeleport>("WorldTeleport");
    engine::RegisterComponent<TransportLink>("TransportLink");
    engine::RegisterComponent<TransportObject>("TransportObject");
    engine::RegisterComponent<WorldPortal>("WorldPortal");
    engine::RegisterComponent<WorldEnviromentObject>("WorldEnviromentObject");
    engine::RegisterComponent<WorldResourceRV>("WorldResourceRV");
    // The quest chain.
    engine::RegisterAsset<QuestScriptable>("QuestScriptable");
    engine::RegisterComponent<CustomTriggerEventTag>("CustomTriggerEventTag");
    engine::RegisterComponent<QuestManager>("QuestManager");
    // Chests and summon altars.
    engine::RegisterComponent<WorldRewardObject>("WorldRewardObject");
    engine::RegisterComponent<WorldSummon>("WorldSummon");
    // The stations and the base of their floating panels.
    engine::RegisterComponent<FloatingUI>("FloatingUI");
    engine::RegisterComponent<WorldFloatingUI>("WorldFloatingUI");

    engine::TypeRegistry& reg = engine::TypeRegistry::Get();
    // Each entry ties a name to a method of one type, so several types can share a name such as
    // NewGuid. A new method meant to be called by name needs its own entry here.
    reg.Message<WorldCollector>("NewGuid", &WorldCollector::NewGuid);
    reg.Message<WorldCollector>("ForceComplete", &WorldCollector::ForceComplete);
    reg.Message<CustomTriggerEventTag>("CustomTrigger", &CustomTriggerEventTag::CustomTrigger);
    reg.Message<CustomTriggerEventTag>("IslandFind", &CustomTriggerEventTag::IslandFind);
    // NewGuid is virtual here, so the call through this pointer reaches a subclass's override.
    reg.Message<WorldRewardObject>("NewGuid", &WorldRewardObject::NewGuid);
    reg.Message<WorldSummon>("NewGuid", &WorldSummon::NewGuid);
    // Runs against a scene object and writes only if it carries a WorldEnviromentObject; other
    // objects get no extra keys. The ordered JSON keeps the keys in the order written: phase,
    // health, broken.
    AddSceneDumpExtra("resource", [](const engine::SceneObject& o, nlohmann::ordered_json& j) {
        if (const auto* r = o.GetComponent<WorldEnviromentObject>()) {
            j["phase"] = r->GetCurrentPhaseIndex();
            // A broken resource is shown with health 0, whatever GetCurrentHealth would return; an
            // unbroken one with 30 left shows 30.
            j["health"] = r->IsBreak() ? 0 : r->GetCurrentHealth();
            j["broken"] = r->IsBreak();
        }
    });
}

// Matches on the asset's islandType field, not its name, so assets in the "Island" group can be
// renamed freely but should not share a type.
IslandScriptable* WorldResources::GetIsland(IslandType type) {
    return ResourceManager::Instance()->FindIn<IslandScriptable>(
        "Island", [type](const IslandScriptable& i) { return i.islandType == type; });
}

// This ResourceManager member is defined in the world layer, beside the asset type it returns, and
// forwards so that both entry points give the same answer.
IslandScriptable* ResourceManager::GetIsland(IslandType type) { return WorldResources::GetIsland(type); }

void RegisterWorldLoadHooks() {
    // Only stores the hook; LoadInit itself runs after the first scene has loaded, so this must be
    // called before that point.
    engine::LoadHooks::Add(engine::LoadHook::AfterFirstSceneLoaded, &QuestManager::LoadInit, "QuestManager.LoadInit");
}
