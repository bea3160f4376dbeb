#pragma once
// Using an item from the inventory: one taken (from the first stack of its id when slotNum is
// -1, else from that slot), then a food's heal and hunger, count times.
#include "game/characters/Item.h"
#include "game/records/SaveInventoryData.h"

class Player;

void UseItem(Item& item, SaveInventoryData::Controller& inventory, Player* player, int count, int slotNum);
