#pragma once
// Owns every save record for the whole process. Controllers change a record and file a
// reservation; once per physics step the manager writes at most one reserved record to the
// cloud, the local store, or both.
//
// Reservations merge: a record's pending kind is the union of its local and cloud halves
// (SaveType is a pair of bit flags), so a later reservation never drops an earlier one. The
// cloud half waits, neither written nor dropped, until this run's user node has been loaded
// (LoadFromDatabase) or created (OnUserDataReady): a write before that would put defaults
// over the player's cloud values. While the cloud manager is inactive the cloud half is
// dropped and the local half still written.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/save/SaveDataClass.h"

class PlayerSaveData;
class SaveDatabase;
class SaveOptionData;
class SaveInventoryData;
class SaveQuestData;
class SaveWorldCollectData;
class SaveWorldData;

class SaveManager : public SingletonStatic<SaveManager> {
public:
    enum class SaveType : int { NONE = 0, ONLY_LOCAL = 1, ONLY_DATABASE = 2, LOCAL_WITH_DATABASE = 3 };

    // One entry of the cloud field list: the field's marker, its value and its record.
    struct CloudFieldInfo {
        FBDatabase database;
        ICloudValue* value;
        SaveDataClass* owner;
    };

    // ---- registration ----

    // Makes the record T once (later calls return the same one), fills its local fields from
    // the local store, makes its controller and lists its cloud fields. An entry that cannot
    // be read leaves the record at its defaults, with one error naming the key.
    template <class T>
    static T* RegisterDataClass() {
        static_assert(std::is_base_of_v<SaveDataClass, T>, "records derive from SaveDataClass");
        if (SaveDataClass* existing = Instance()->Find(typeid(T))) return static_cast<T*>(existing);
        auto record = std::make_unique<T>();
        if (!LoadLocal(*record)) record = std::make_unique<T>();
        T* raw = record.get();
        Instance()->Add(typeid(T), std::move(record));
        return raw;
    }
    // Fills `record`'s local fields from its entry: true when there is none or it was read;
    // false (one error naming the key) when it cannot be read, and the record is then not to
    // be trusted. RegisterDataClass uses it; on its own it serves checks of saved entries.
    static bool LoadLocal(SaveDataClass& record);

    // The records' load hooks (InitPlayerData ...) are listed here rather than one by one
    // with the engine, so that they all run in one hook ahead of every after-scene-load
    // hook: no other manager's hook can then read a controller whose record is not there yet.
    static void AddRecordHook(std::string name, std::function<void()> hook);
    // Adds the one engine hook that runs every record hook (after the assemblies are loaded,
    // which comes before the first scene's hooks). Call once at start-up.
    static void InstallLoadHooks();
    static void RunRecordHooks();
    static void ClearRecordHooks();
    // The names listed, in listing order.
    static std::vector<std::string> RecordHookNames();

    // The controller of record T, or nullptr with one error when T is not registered.
    template <class T>
    typename T::Controller* GetController() {
        return static_cast<typename T::Controller*>(FindController(typeid(T)));
    }
    // The records' controllers by name. Templates over the record so this header needs only
    // their names: the record's own header, included where one is read, completes it.
    template <class T = PlayerSaveData>
    typename T::Controller* PlayerController() { return GetController<T>(); }
    template <class T = SaveDatabase>
    typename T::Controller* DatabaseController() { return GetController<T>(); }
    template <class T = SaveOptionData>
    typename T::Controller* OptionController() { return GetController<T>(); }
    template <class T = SaveInventoryData>
    typename T::Controller* InventoryController() { return GetController<T>(); }
    template <class T = SaveQuestData>
    typename T::Controller* QuestController() { return GetController<T>(); }
    template <class T = SaveWorldCollectData>
    typename T::Controller* WorldCollectController() { return GetController<T>(); }
    template <class T = SaveWorldData>
    typename T::Controller* WorldController() { return GetController<T>(); }

    // The record itself (for its own controller's helpers and tests), or nullptr.
    template <class T>
    T* GetSaveData() {
        return static_cast<T*>(Find(typeid(T)));
    }

    // ---- saving ----

    // Merges `type` into the record's pending kind.
    void SetSaveReserveData(const SaveDataClass& data, SaveType type);
    // What is pending for the record (NONE for an unregistered one).
    SaveType GetSaveReserve(const SaveDataClass& data) const;

    // The flush: once per physics step.
    void FixedUpdate() override;

    // Called by the start-up road once this run's user node has been created (a new user).
    // LoadFromDatabase calls it for an existing one. Held cloud halves go out from the next
    // physics step on.
    void OnUserDataReady();
    bool IsUserDataReady() const { return userDataReady; }

    // ---- cloud load ----

    const std::vector<CloudFieldInfo>& GetCloudFieldInfoDic() const { return cloudFieldInfoDic; }
    // Fills every cloud field from the user's node (its snapshot), uploading the fields the
    // node lacks; reports progress after each field; ends with the migration.
    void LoadFromDatabase(const DataSnapshot& data, std::function<void(float)> onLoadProgress = {});

    // Brings an old save up to date after the load (force: the node had no "Version"). Without
    // an installed body: an app newer than the saved version, a saved version below 1.3.0 or
    // force resets the progress through the account's resetProgress, then the saved version
    // becomes the app's. A saved version that does not parse is one error naming "Version":
    // no reset, and the app's version is written.
    void SetMigration(std::function<void(bool force)> migration) { this->migration = std::move(migration); }
    static void StandardMigration(bool force);
    static constexpr int RESET_BELOW_VERSION = 10300;

    // ---- account deletion ----

    // Deletes the local entry of every record and the single values "DoubleSpeed" and
    // "tentacledeco" ("DoubleSpeedTime" stays). Every pending reservation is dropped and
    // nothing more is written to the local store in this run: a later local save would bring
    // the deleted account back at the next launch.
    void DeleteAllData();
    bool LocalWritesBlocked() const { return localWritesBlocked; }

private:
    struct Record {
        std::type_index type;
        std::unique_ptr<SaveDataClass> data;
        std::unique_ptr<ISaveDataClassController> controller;
        int pending = 0;                  // SaveType bits
        std::vector<size_t> cloudFields;  // into cloudFieldInfoDic, in declaration order
    };

    SaveDataClass* Find(std::type_index type) const;
    Record* FindRecord(std::type_index type) const;
    ISaveDataClassController* FindController(std::type_index type) const;
    void Add(std::type_index type, std::unique_ptr<SaveDataClass> record);
    void WriteCloud(Record& r);
    void WriteLocal(Record& r);
    void Migration(bool force);

    std::vector<CloudFieldInfo> cloudFieldInfoDic;
    std::vector<std::unique_ptr<Record>> saveDataDic;  // registration order
    bool saveReserve = false;
    bool userDataReady = false;
    bool localWritesBlocked = false;
    std::function<void(bool)> migration;
};

constexpr int operator&(SaveManager::SaveType a, SaveManager::SaveType b) {
    return static_cast<int>(a) & static_cast<int>(b);
}
