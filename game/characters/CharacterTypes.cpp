/*
 * Registers the content asset types by name and answers lookups of items, equipment and recipes by
 * ID. Item and equipment lookups go through an index owned by the resource manager, whose address
 * is cached per type; recipes are searched with a predicate instead.
 */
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
    // The foundation's types are registered first, then the content types of this layer.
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

namespace {
// The index of the folder in the current manager, found again only when the manager is new.
template <class T, class KeyOf>
T* ById(const char* folder, int id, KeyOf keyOf) {
    // These statics exist once per pair of T and KeyOf. Each lambda has a type of its own, so the
    // Item and Equipment lookups never share a cached index.
    static engine::Ref<ResourceManager> owner;
    static ResourceManager::KeyIndex<T>* index = nullptr;
    ResourceManager* r = ResourceManager::Instance();
    // The index lives inside a manager, so the pointer must not outlast it. A changed manager
    // forces a new lookup, and the null test covers the first call.
    if (owner.Get() != r || !index) {
        index = &r->IndexByKey<T>(folder);
        owner = engine::Ref<ResourceManager>(r);
    }
    return index->Find(*r, id, keyOf);
}
}  // namespace

Item* CharacterResources::GetItem(int id) {
    return ById<Item>("Item", id, [](const Item& i) { return i.ID; });
}

Equipment* CharacterResources::GetEquipment(int id) {
    return ById<Equipment>("Equipment", id, [](const Equipment& e) { return e.ID; });
}

CraftScriptable* CharacterResources::GetCraft(int resultId) {
    // A recipe is matched by the ID of what it produces, not by an ID of its own.
    return ResourceManager::Instance()->FindIn<CraftScriptable>(
        "Craft", [resultId](const CraftScriptable& c) { return c.ResultId() == resultId; });
}

// These members forward to the lookups above, which use ResourceManager::Instance(), so the answer
// comes from the current manager whatever object they are called on.
Item* ResourceManager::GetItem(int id) { return CharacterResources::GetItem(id); }
Equipment* ResourceManager::GetEquipment(int id) { return CharacterResources::GetEquipment(id); }
CraftScriptable* ResourceManager::GetCraft(int resultId) { return CharacterResources::GetCraft(resultId); }
