/*
 * Removes one item from the inventory and, if that worked and a player is given, applies a food's
 * effects to him.
 */
#include "game/characters/ItemUse.h"

#include "engine/core/Log.h"
#include "game/characters/Item.h"
#include "game/characters/Player.h"
#include "game/foundation/LocalizationManager.h"

bool ItemUse::OnUse(const Item& item, SaveInventoryData::Controller& inventory, Player* player, int count, int slotNum) {
    engine::Log::Info("아이템 사용 : {} {}개", LocalizationManager::Instance()->GetLocalizedString(item.NameLocal), count);
    bool removed = false;
    // -1 means that no particular slot was chosen, so the item is taken by id.
    if (slotNum == -1) {
        removed = inventory.LossItem(item.ID, 1);
    } else {
        const auto& slots = inventory.GetInventoryData();
        // The range is tested before the slot is read, and the id is compared so that a slot whose
        // content has changed does not lose a different item.
        removed = slotNum >= 0 && slotNum < slots.Count() && slots.Get(slotNum)->ID == item.ID &&
                  slots.Get(slotNum)->Count >= 1;
        if (removed)
            inventory.LossItem_InventoryIndex(slotNum, 1);
        else
            engine::Log::Error("아이템 사용 : slot {} does not hold item {}", slotNum, item.ID);
    }
    // Nothing eaten, nothing gained.
    if (!removed || !player) return removed;
    if (dynamic_cast<const Food*>(&item)) {
        // The effects repeat count times for the single item removed: with count 3 and a heal
        // value of 10, Heal(10) runs three times.
        for (int i = 0; i < count; ++i) {
            if (item.GetHealValue() >= 0) player->Heal(item.GetHealValue());
            if (item.GetHungerValue() >= 0) player->Eat(item.GetHungerValue());
        }
    }
    return true;
}
