#pragma once
// The reservations a controller files after changing its record.
#include "game/save/SaveManager.h"

class SaveExtension {
public:
    static void SaveOnlyLocal(const SaveDataClass& record) { Reserve(record, SaveManager::SaveType::ONLY_LOCAL); }
    static void SaveOnlyDatabase(const SaveDataClass& record) {
        Reserve(record, SaveManager::SaveType::ONLY_DATABASE);
    }
    static void SaveWithDatabase(const SaveDataClass& record) {
        Reserve(record, SaveManager::SaveType::LOCAL_WITH_DATABASE);
    }

private:
    static void Reserve(const SaveDataClass& record, SaveManager::SaveType type) {
        SaveManager::Instance()->SetSaveReserveData(record, type);
    }
};
