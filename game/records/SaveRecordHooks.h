#pragma once
// The seven records' load hooks. Each registers its record with the save manager; the
// account's hook also hands the cloud write path its user id, and the options' hook gives
// sound and haptics their readers.
struct SaveRecordHooks {
    static void InitPlayerData();
    static void InitDatabase();
    static void InitSaveOptionData();
    static void InitInventoryData();
    static void InitQuestData();
    static void InitWorldCollectData();
    static void InitWorldEnviromentData();

    // Lists the seven with SaveManager::AddRecordHook (their order there is not relied on).
    static void AddAll();
    // Runs the seven at once (tests and tools that have no scene to load).
    static void RegisterAll();
};
