#include "game/characters/CharacterTypes.h"

#include "engine/reflect/Registration.h"
#include "game/characters/CraftScriptable.h"
#include "game/characters/Equipment.h"
#include "game/characters/Item.h"
#include "game/characters/ItemDropTableScriptable.h"
#include "game/characters/NPCData.h"
#include "game/characters/NPCScriptableObject.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/ResourceManager.h"

void RegisterCharacterTypes() {
    RegisterFoundationTypes();
    engine::RegisterAsset<Item>("Item");
    engine::RegisterAsset<Food, Item>("Food");
    engine::RegisterAsset<WeaponCollider>("WeaponCollider");
    engine::RegisterAsset<Equipment>("Equipment");
    engine::RegisterAsset<ItemDropTableScriptable>("ItemDropTableScriptable");
    engine::RegisterAsset<NPCScriptableObject>("NPCScriptableObject");
    engine::RegisterAsset<NPCData>("NPCData");
    engine::RegisterAsset<PlayerSkinScriptableObejct>("PlayerSkinScriptableObejct");
    engine::RegisterAsset<CraftScriptable>("CraftScriptable");
}

Item* CharacterResources::GetItem(int id) {
    return ResourceManager::Instance()->FindByKey<Item>("Item", id, [](const Item& i) { return i.ID; });
}

Equipment* CharacterResources::GetEquipment(int id) {
    return ResourceManager::Instance()->FindByKey<Equipment>("Equipment", id, [](const Equipment& e) { return e.ID; });
}

CraftScriptable* CharacterResources::GetCraft(int resultId) {
    return ResourceManager::Instance()->FindIn<CraftScriptable>(
        "Craft", [resultId](const CraftScriptable& c) { return c.ResultId() == resultId; });
}

Item* ResourceManager::GetItem(int id) { return CharacterResources::GetItem(id); }
Equipment* ResourceManager::GetEquipment(int id) { return CharacterResources::GetEquipment(id); }
CraftScriptable* ResourceManager::GetCraft(int resultId) { return CharacterResources::GetCraft(resultId); }
