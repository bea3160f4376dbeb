#pragma once
// Using an item from the inventory (the inventory screen's use button): one is removed, and
// a food heals and feeds the hero `count` times. Items are content that the save records
// read, so this step lives beside the hero instead of on the item asset; a food's values
// come from the item's own GetHealValue / GetHungerValue.
#include "game/records/SaveInventoryData.h"

class Item;
class Player;

struct ItemUse {
    // Logs "아이템 사용 : " + name + " " + count + "개", removes one (by id when slotNum is -1,
    // else from that slot) and only when that worked applies a food's effects. False when
    // nothing could be removed.
    static bool OnUse(const Item& item, SaveInventoryData::Controller& inventory, Player* player, int count, int slotNum);
};
