/*
 * Takes the item out of the inventory first and then applies food effects; an item that is not
 * food, or a call without a player, ends after the removal.
 */
#include "game/ui/screens/ItemUse.h"

#include "engine/core/Log.h"
#include "game/characters/Player.h"
#include "game/foundation/LocalizationManager.h"

void UseItem(Item& item, SaveInventoryData::Controller& inventory, Player* player, int count, int slotNum) {
    engine::Log::Info("아이템 사용 : {} {}개", LocalizationManager::Instance()->GetLocalizedString(item.NameLocal), count);
    if (slotNum == -1) inventory.LossItem(item.ID, 1);
    else inventory.LossItem_InventoryIndex(slotNum, 1);
    auto* food = dynamic_cast<Food*>(&item);
    if (!food || !player) return;
    for (int i = 0; i < count; ++i) {
        // Zero is still passed on; a negative value skips that effect.
        if (food->HealValue >= 0) player->Heal(food->HealValue);
        if (food->HungerValue >= 0) player->Eat(food->HungerValue);
    }
}
