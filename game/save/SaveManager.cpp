/*
 * Keeps the registered save records and moves their values between memory, the local store and the
 * cloud. Add files each record with its controller and puts its cloud fields in one shared list,
 * which LoadFromDatabase walks. A change only sets bits in the record's pending mask; FixedUpdate
 * later turns them into writes, one record a step. Two flags steer this: userDataReady holds cloud
 * writes back until the user's data is loaded, and localWritesBlocked shuts the local side after
 * DeleteAllData.
 */
#include "game/save/SaveManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/reflect/JsonText.h"
#include "game/foundation/GameObserver.h"
#include "game/save/DatabaseManager.h"
#include "services/store/ILocalStore.h"

using namespace engine;

namespace {

constexpr int kLocal = static_cast<int>(SaveManager::SaveType::ONLY_LOCAL);
constexpr int kCloud = static_cast<int>(SaveManager::SaveType::ONLY_DATABASE);

// The demangler allocates its text with malloc, hence the free; if it fails, the raw type name is
// given.
std::string TypeName(std::type_index t) {
    int status = 0;
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : t.name();
    std::free(name);
    return out;
}

struct RecordHook {
    std::string name;
    std::function<void()> fn;
};

std::vector<RecordHook>& RecordHooks() {
    // Built on first use, so a hook can be added during static initialisation in whatever order
    // the files come.
    static std::vector<RecordHook> hooks;
    return hooks;
}

}  // namespace

// ---- registration ----

void SaveManager::AddRecordHook(std::string name, std::function<void()> hook) {
    RecordHooks().push_back({std::move(name), std::move(hook)});
}

void SaveManager::InstallLoadHooks() {
    LoadHooks::Add(LoadHook::AfterAssembliesLoaded, &SaveManager::RunRecordHooks, "SaveManager.RunRecordHooks");
}

void SaveManager::RunRecordHooks() {
    // Copied: a hook may list another.
    std::vector<RecordHook> hooks = RecordHooks();
    for (auto& h : hooks) {
        if (!h.fn) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::Exception("record hook " + h.name, e);
        }
    }
}

void SaveManager::ClearRecordHooks() { RecordHooks().clear(); }

std::vector<std::string> SaveManager::RecordHookNames() {
    std::vector<std::string> names;
    for (const RecordHook& h : RecordHooks()) names.push_back(h.name);
    return names;
}

bool SaveManager::LoadLocal(SaveDataClass& record) {
    const std::string key = record.GetKey();
    // A missing entry is quiet; a corrupt one has been set aside by the store with one error.
    std::optional<std::string> text = services::LocalStore().LoadObject(key);
    // No entry counts as success, as on a first launch: the record keeps its defaults. False means
    // an entry was there but could not be used.
    if (!text) return true;
    engine::JsonTextError error;
    std::optional<nlohmann::json> parsed = engine::ParseJsonText(*text, error);
    if (!parsed || !parsed->is_object()) {
        Log::Error("SaveManager: the local entry \"{}\" is not a JSON object{}; the record starts from its defaults", key,
                   parsed ? "" : " (" + error.Describe() + ")");
        return false;
    }
    const nlohmann::json& object = *parsed;
    try {
        record.ReadLocalJson(object);
    } catch (const std::exception& e) {
        Log::Error("SaveManager: the local entry \"{}\" cannot be read ({}); the record starts from its defaults", key,
                   e.what());
        return false;
    }
    return true;
}

void SaveManager::Add(std::type_index type, std::unique_ptr<SaveDataClass> data) {
    auto r = std::make_unique<Record>(Record{type, std::move(data), nullptr, 0, {}});
    r->controller = r->data->GetController();
    for (SaveDataClass::CloudField& f : r->data->CloudFields()) {
        if (!f.value) continue;
        // WriteCloud uses the change dictionary of non-SINGLE fields without a null check; this
        // fallback is what guarantees there is one.
        if (f.database.Type != FBDatabase::FBType::SINGLE && !f.value->UpdateDictionary()) {
            Log::Error("SaveManager: \"{}\" of {} is not a change-tracked collection; it is written whole",
                       f.database.Name, TypeName(type));
            f.database.Type = FBDatabase::FBType::SINGLE;
        }
        // An index, not a pointer, because the list may move its elements as it grows. With five
        // fields already listed, the next one gets index 5.
        r->cloudFields.push_back(cloudFieldInfoDic.size());
        cloudFieldInfoDic.push_back({std::move(f.database), f.value, r->data.get()});
    }
    saveDataDic.push_back(std::move(r));
}

SaveManager::Record* SaveManager::FindRecord(std::type_index type) const {
    for (auto& r : saveDataDic)
        if (r->type == type) return r.get();
    return nullptr;
}

SaveDataClass* SaveManager::Find(std::type_index type) const {
    Record* r = FindRecord(type);
    return r ? r->data.get() : nullptr;
}

ISaveDataClassController* SaveManager::FindController(std::type_index type) const {
    Record* r = FindRecord(type);
    if (!r) {
        Log::Error("SaveManager: the controller of {} was asked for before its record was registered",
                   TypeName(type));
        return nullptr;
    }
    return r->controller.get();
}

// ---- saving ----

void SaveManager::SetSaveReserveData(const SaveDataClass& data, SaveType type) {
    Record* r = FindRecord(typeid(data));
    if (!r) {
        Log::Error("SaveManager: a save of {}, which is not registered, is ignored", TypeName(typeid(data)));
        return;
    }
    int bits = static_cast<int>(type);
    if (localWritesBlocked) bits &= ~kLocal;
    if (bits == 0) return;
    // Bits add up: a local and a cloud reservation made before the next write can be served in one
    // visit. No value is copied here; the write takes what the record holds by then.
    r->pending |= bits;
    saveReserve = true;
}

SaveManager::SaveType SaveManager::GetSaveReserve(const SaveDataClass& data) const {
    Record* r = FindRecord(typeid(data));
    return r ? static_cast<SaveType>(r->pending) : SaveType::NONE;
}

// With three records waiting for local writes, three steps write one each; the fourth finds
// nothing and clears saveReserve, so idle steps return at once. Records registered earlier go
// first.
void SaveManager::FixedUpdate() {
    if (!saveReserve) return;
    const bool active = DatabaseManager::Instance()->active;
    for (auto& r : saveDataDic) {
        if (r->pending == 0) continue;
        bool wrote = false;
        if (r->pending & kCloud) {
            if (!active) {
                r->pending &= ~kCloud;  // dropped; the local half still goes
            } else if (userDataReady) {
                // Cleared before the write, so a reservation made while it runs is not lost.
                r->pending &= ~kCloud;
                WriteCloud(*r);
                wrote = true;
            }
            // else held until this run's user node is in.
        }
        if (r->pending & kLocal) {
            r->pending &= ~kLocal;
            WriteLocal(*r);
            wrote = true;
        }
        // One record per physics step; the others follow on the next steps.
        if (wrote) return;
    }
    // Held cloud halves are taken up again by OnUserDataReady.
    saveReserve = false;
}

// A SINGLE field goes out whole. The others send one write per changed key: key "7" of a field
// named "Items" goes to "Items/7", and a change without a value removes that child.
void SaveManager::WriteCloud(Record& r) {
    static const std::string kRemoved = "null";  // removes that child
    DatabaseManager* db = DatabaseManager::Instance();
    std::string path;
    for (size_t index : r.cloudFields) {
        CloudFieldInfo& f = cloudFieldInfoDic[index];
        if (f.database.Type == FBDatabase::FBType::SINGLE) {
            db->SendRawJson(f.database.Name, f.value->ToJson());
            continue;
        }
        IUpdateDictionary* changes = f.value->UpdateDictionary();
        changes->ForEachChange([&](const std::string& key, const std::string* json) {
            path.assign(f.database.Name).append("/").append(key);
            db->SendRawJson(path, json ? *json : kRemoved);
        });
        // Cleared once sent, or the next save would send the same changes again.
        changes->ChangeClear();
    }
}

void SaveManager::WriteLocal(Record& r) {
    if (localWritesBlocked) return;
    services::LocalStore().SaveObject(r.data->GetKey(), std::string_view(r.data->LocalJson().dump()));
}

void SaveManager::OnUserDataReady() {
    userDataReady = true;
    // FixedUpdate may have lowered saveReserve while it was still holding cloud halves; this
    // raises it again for them.
    for (auto& r : saveDataDic)
        if (r->pending != 0) saveReserve = true;
}

// ---- cloud load ----

void SaveManager::LoadFromDatabase(const DataSnapshot& data, std::function<void(float)> onLoadProgress) {
    // Set only when "Version" has to be created from its default; it then forces the migration at
    // the end.
    bool versionMissing = false;
    const size_t total = cloudFieldInfoDic.size();
    DatabaseManager* db = DatabaseManager::Instance();
    for (size_t i = 0; i < total; ++i) {
        CloudFieldInfo& f = cloudFieldInfoDic[i];
        const std::string& name = f.database.Name;
        try {
            DataSnapshot child = data.Child(name);
            if (child.Exists()) {
                f.value->InitAt(child, name);
                if (f.value->TakeLoadRepair()) {
                    Log::Warning("[DB] {} was stored with keys out of step with its entries; it is written again", name);
                    // If the user's data was not ready before this load, the reservation waits in
                    // pending until OnUserDataReady below.
                    SetSaveReserveData(*f.owner, SaveType::ONLY_DATABASE);
                }
            } else {
                std::string json = f.value->ToJson();
                // An empty collection is not sent; other defaults are, to create the missing
                // field.
                if (json != "[]" && json != "{}") {
                    db->SendRawJson(name, json);
                    Log::Info("[DB] {} is Not Exists, Create New Data", name);
                    if (name == "Version") versionMissing = true;
                }
            }
        } catch (const std::exception& e) {
            Log::Error("{} {}", name, e.what());
        }
        // Runs for failed fields too, so four fields report 0.25, 0.5, 0.75 and 1. With no fields
        // the loop is not entered and nothing divides by zero.
        if (onLoadProgress) onLoadProgress(static_cast<float>(i + 1) / static_cast<float>(total));
    }
    Log::Info("[DB] Load Complete");
    // Comes before the observers and the migration, so that cloud saves they reserve are no longer
    // held.
    OnUserDataReady();
    GameObserver::Instance()->Call(GameObserverType::Save::ON_LOAD_DATA);
    Migration(versionMissing);
}

void SaveManager::Migration(bool force) {
    if (migration) migration(force);
    else StandardMigration(force);
}

// ---- account deletion ----

void SaveManager::DeleteAllData() {
    services::ILocalStore& store = services::LocalStore();
    for (auto& r : saveDataDic) {
        store.DeleteKey(r->data->GetKey());
        r->pending = 0;
    }
    store.DeleteKey("DoubleSpeed");
    store.DeleteKey("tentacledeco");
    saveReserve = false;
    // From here SetSaveReserveData strips the local bit, so a late change cannot write a deleted
    // entry back; cloud reservations still pass.
    localWritesBlocked = true;
}
