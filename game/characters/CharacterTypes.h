#pragma once
// The character layer's content types by name, and the typed lookups over their folders.
class Item;
class Equipment;

// Registers the content types: "Item", "Food", "Equipment", "WeaponCollider", the drop
// tables and the NPC stats (idempotent).
void RegisterCharacterTypes();

// First asset of the folder's load order with that ID, or nullptr. Silent: callers say what
// a missing one means to them.
struct CharacterResources {
    static Item* GetItem(int id);            // folder "Item"
    static Equipment* GetEquipment(int id);  // folder "Equipment"
};
