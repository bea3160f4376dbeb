/*
 * Ties the record classes to SaveManager through small static hooks, which AddAll hands over by
 * name and RegisterAll runs directly. Two hooks also install callbacks for the cloud user id and
 * the sound and haptics options. Those callbacks look their controller up at each call instead of
 * capturing one, so they can be installed before a controller exists.
 */
#include "game/records/SaveRecordHooks.h"

#include "game/foundation/PlayerOptions.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveOptionData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/records/SaveWorldData.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"

void SaveRecordHooks::InitPlayerData() { SaveManager::RegisterDataClass<PlayerSaveData>(); }

void SaveRecordHooks::InitDatabase() {
    SaveManager::RegisterDataClass<SaveDatabase>();
    // Read afresh at every write: sign-in changes it during the run.
    DatabaseManager::SetUserIdSource([] {
        // No controller and no stored id both come out as an empty string, so the receiver cannot
        // tell them apart.
        auto* c = SaveManager::Instance()->DatabaseController();
        return c ? c->GetUserID().value_or(std::string()) : std::string();
    });
}

void SaveRecordHooks::InitSaveOptionData() {
    SaveManager::RegisterDataClass<SaveOptionData>();
    PlayerOptions::SetReaders(
        [] {
            // Sound, like haptics below, counts as on while there is no option controller.
            auto* c = SaveManager::Instance()->OptionController();
            return c ? c->GetSounds() : true;
        },
        [] {
            auto* c = SaveManager::Instance()->OptionController();
            return c ? c->GetHaptics() : true;
        });
}

void SaveRecordHooks::InitInventoryData() { SaveManager::RegisterDataClass<SaveInventoryData>(); }
void SaveRecordHooks::InitQuestData() { SaveManager::RegisterDataClass<SaveQuestData>(); }
void SaveRecordHooks::InitWorldCollectData() { SaveManager::RegisterDataClass<SaveWorldCollectData>(); }
void SaveRecordHooks::InitWorldEnviromentData() { SaveManager::RegisterDataClass<SaveWorldData>(); }

void SaveRecordHooks::AddAll() {
    // The name is plain text that the compiler does not tie to the function beside it, so renaming
    // a hook means checking its text too.
    SaveManager::AddRecordHook("InitPlayerData", &InitPlayerData);
    SaveManager::AddRecordHook("InitDatabase", &InitDatabase);
    SaveManager::AddRecordHook("InitInventoryData", &InitInventoryData);
    SaveManager::AddRecordHook("InitSaveOptionData", &InitSaveOptionData);
    SaveManager::AddRecordHook("InitQuestData", &InitQuestData);
    SaveManager::AddRecordHook("InitWorldCollectData", &InitWorldCollectData);
    SaveManager::AddRecordHook("InitWorldEnviromentData", &InitWorldEnviromentData);
}

void SaveRecordHooks::RegisterAll() {
    InitPlayerData();
    InitDatabase();
    InitSaveOptionData();
    InitInventoryData();
    InitQuestData();
    InitWorldCollectData();
    InitWorldEnviromentData();
}

