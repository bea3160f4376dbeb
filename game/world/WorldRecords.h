#pragma once
// The records the world objects read and write, or nullptr while the save manager or that
// record is not there (a scene opened on its own, a tool): the objects then keep their
// scene state and save nothing, without an error per object.
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"

struct WorldRecords {
    template <class T>
    static typename T::Controller* Of() {
        if (!SaveManager::InstanceExist()) return nullptr;
        SaveManager* saves = SaveManager::Instance();
        return saves->GetSaveData<T>() ? saves->GetController<T>() : nullptr;
    }
    static SaveWorldData::Controller* World() { return Of<SaveWorldData>(); }
    static SaveWorldCollectData::Controller* Collect() { return Of<SaveWorldCollectData>(); }
    static SaveInventoryData::Controller* Inventory() { return Of<SaveInventoryData>(); }
    static PlayerSaveData::Controller* Player() { return Of<PlayerSaveData>(); }
};
