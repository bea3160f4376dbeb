#pragma once
// What the HUD and the inventory screens read: the records (nullptr while the scene runs
// without them, and the screen then shows nothing), the hero, and the shared sounds and events.
#include <string>

#include "game/records/PlayerSaveData.h"
#include "game/records/SaveInventoryData.h"
#include "game/sdk/AnalyticsGameEventType.h"

class Player;
class PlayerMovement;
class Item;

namespace screens {

SaveInventoryData::Controller* Inventory();
PlayerSaveData::Controller* PlayerRecord();
// PlayerManager.Instance.player, or nullptr.
Player* Hero();
PlayerMovement* HeroMovement();
// The item asset with that ID, or nullptr.
Item* FindItem(int id);
// "InventoryOpen" at volume 0.4, pitch 0.8 to 1.2.
void PlayInventoryOpen();
void GameEvent(AnalyticsGameEventType type, const std::string& text);

}  // namespace screens
