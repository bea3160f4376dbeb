/*
 * Turns a change to a record into a reservation with SaveManager, one call per target; nothing is
 * written here, as the manager's FixedUpdate does that later.
 */
#include "game/save/SaveExtension.h"

#include "game/save/SaveManager.h"

void SaveExtension::SaveOnlyLocal(const SaveDataClass& record) {
    SaveManager::Instance()->SetSaveReserveData(record, SaveManager::SaveType::ONLY_LOCAL);
}

void SaveExtension::SaveOnlyDatabase(const SaveDataClass& record) {
    SaveManager::Instance()->SetSaveReserveData(record, SaveManager::SaveType::ONLY_DATABASE);
}

void SaveExtension::SaveWithDatabase(const SaveDataClass& record) {
    SaveManager::Instance()->SetSaveReserveData(record, SaveManager::SaveType::LOCAL_WITH_DATABASE);
}
