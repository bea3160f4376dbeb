/*
 * Gives the screens one place to reach saved records, the hero, item assets, sounds and events.
 * The lookups return pointers that callers must test, since a record, the player manager or an
 * item may be absent.
 */
#include "game/ui/screens/ScreenRecords.h"

#include "engine/core/Random.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/SoundManager.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AnalyticsManager.h"

namespace screens {

SaveInventoryData::Controller* Inventory() {
    SaveManager* saves = SaveManager::Instance();
    // The record is checked before its controller is handed out, so callers need to test only the
    // one pointer.
    return saves->GetSaveData<SaveInventoryData>() ? saves->InventoryController() : nullptr;
}

PlayerSaveData::Controller* PlayerRecord() {
    SaveManager* saves = SaveManager::Instance();
    return saves->GetSaveData<PlayerSaveData>() ? saves->PlayerController() : nullptr;
}

Player* Hero() { return PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr; }

PlayerMovement* HeroMovement() {
    return PlayerManager::InstanceExist() ? PlayerManager::Instance()->Movement() : nullptr;
}

// Id 0 stands for no item and is answered without asking the resource manager.
Item* FindItem(int id) { return id == 0 ? nullptr : ResourceManager::Instance()->GetItem(id); }

void PlayInventoryOpen() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFX("InventoryOpen", 0.4f, engine::Random::Range(0.8f, 1.2f));
}

void GameEvent(AnalyticsGameEventType type, const std::string& text) {
    AnalyticsManager::Instance()->GameEvent(type, text, true);
}

}  // namespace screens
