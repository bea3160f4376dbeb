#pragma once
// The character layer's content types by name, and the typed lookups over their folders.
class Item;
class Equipment;
class CraftScriptable;

// Registers the content types: "Item", "Food", "Equipment", "WeaponCollider", the drop
// tables, the NPC stats and the craft recipes (idempotent).
void RegisterCharacterTypes();

// First asset of the folder's load order with that ID, or nullptr. Silent: callers say what
// a missing one means to them.
struct CharacterResources {
    static Item* GetItem(int id);            // folder "Item"
    static Equipment* GetEquipment(int id);  // folder "Equipment"
    static CraftScriptable* GetCraft(int resultId);  // folder "Craft", by the result item's ID
};
