/*
 * Records list their fields in SaveFields, as Cloud with a path and shape or as Local with a key,
 * and that list decides what goes where. Changing a record writes nothing by itself: a controller
 * or a test files a reservation, and a physics step run by Step carries it out. SaveTest connects
 * the managers to the cloud double and a local store, after which a test calls RegisterAll before
 * it uses the record accessors. Results are read from the double's call log, from the cloud's
 * content or from the store. Much of this wiring is static state, so TearDown has to undo it.
 */
#pragma once
// Small records shaped like the game's, a world with the cloud double signed in, and a local
// store (SQLite in a temporary folder, or in memory).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveExtension.h"
#include "game/save/SaveManager.h"
#include "services/cloud/CloudDouble.h"
#include "services/store/MemoryLocalStore.h"
#include "services/store/SqliteLocalStore.h"
#include "tests/support/WorldFixture.h"

namespace save_test {

using FBType = FBDatabase::FBType;
using SaveType = SaveManager::SaveType;

// Cloud lists and maps, single values, local fields and a run-time field.
class WorldRecord : public SaveRecord<WorldRecord> {
public:
    FBList<DString> breaks;
    FBDictionary<DBool> summon;
    FBList<DInt> upgrades;
    DString scene{"Intro"};
    DInt hp{20};
    FBList<DString> skins;  // sent whole
    int localCount = 0;
    std::string localName = "start";
    std::optional<std::string> userId;
    std::map<std::string, int> gather;
    // Not listed in SaveFields, so it is neither stored nor sent.
    bool runTimeOnly = false;

    std::string GetKey() const override { return "FIXTURE_WORLD"; }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(WorldRecord* d) : data(d) {}
        // The change and its reservation belong together: without the reservation the new entry
        // would stay in memory until some other cloud save of this record.
        void AddBreak(const std::string& guid) {
            data->breaks.Add(DString(guid));
            SaveExtension::SaveOnlyDatabase(*data);
        }
        void SetUserID(std::string id) {
            data->userId = std::move(id);
            SaveExtension::SaveOnlyLocal(*data);
        }
        WorldRecord& Data() { return *data; }

    private:
        // Not owned; the controller is usable only as long as its record lives.
        WorldRecord* data;
    };
    std::unique_ptr<ISaveDataClassController> GetController() override { return std::make_unique<Controller>(this); }

    template <class V>
    void SaveFields(V& v) {
        // The order here is also the order of the cloud field list, of the paths in a flush and of
        // the keys in the stored JSON. Tests compare all three, and the load test counts these
        // fields in its progress steps.
        v.Cloud("World/BreakObject", FBType::LIST, breaks);
        v.Cloud("World/Summon", FBType::DICTIONARY, summon);
        v.Cloud("World/Upgrade", FBType::LIST, upgrades);
        v.Cloud("Scene", FBType::SINGLE, scene);
        v.Cloud("Player/Max HP", FBType::SINGLE, hp);
        // A list declared SINGLE: it goes out as one array under its own path, while a LIST such
        // as World/BreakObject sends each changed entry to a path of its own.
        v.Cloud("Player/ownedSkins", FBType::SINGLE, skins);
        v.Local("_count", localCount);
        v.Local("_name", localName);
        v.Local("_userID", userId);
        v.Local("_gather", gather);
    }
};

// One cloud value and one local value.
class AccountRecord : public SaveRecord<AccountRecord> {
public:
    // The value that is uploaded when the cloud has no version yet.
    DString version{"1.3.0"};
    DInt playTime{0};
    int loginType = 0;

    std::string GetKey() const override { return "FIXTURE_ACCOUNT"; }
    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(AccountRecord* d) : data(d) {}
        AccountRecord& Data() { return *data; }

    private:
        AccountRecord* data;
    };
    std::unique_ptr<ISaveDataClassController> GetController() override { return std::make_unique<Controller>(this); }
    template <class V>
    void SaveFields(V& v) {
        // Play time comes first although version is the first member; the flush follows this order
        // and not the member order.
        v.Cloud("Playtime", FBType::SINGLE, playTime);
        v.Cloud("Version", FBType::SINGLE, version);
        v.Local("_loginType", loginType);
    }
};

// Local fields only.
class OptionRecord : public SaveRecord<OptionRecord> {
public:
    bool haptics = true;
    bool sounds = true;
    std::string GetKey() const override { return "FIXTURE_OPTION"; }
    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(OptionRecord* d) : data(d) {}
        OptionRecord& Data() { return *data; }

    private:
        OptionRecord* data;
    };
    std::unique_ptr<ISaveDataClassController> GetController() override { return std::make_unique<Controller>(this); }
    template <class V>
    void SaveFields(V& v) {
        // With no Cloud line here, a flush of this record only ever reaches the local store.
        v.Local("_haptics", haptics);
        v.Local("_sounds", sounds);
    }
};

// Never registered.
class StrayRecord : public SaveRecord<StrayRecord> {
public:
    // A lookup by this type is expected to fail, so key and fields only serve to make it compile.
    std::string GetKey() const override { return "FIXTURE_STRAY"; }
    class Controller : public ISaveDataClassController {};
    std::unique_ptr<ISaveDataClassController> GetController() override { return std::make_unique<Controller>(); }
    template <class V>
    void SaveFields(V&) {}
};

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        // Process id and counter together keep parallel runs and several folders in one process
        // apart.
        path = std::filesystem::temp_directory_path() /
               ("islands-save-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run could carry the same name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A world with the cloud double, a signed-in guest whose id the write path reads, and a
// real local store in a temporary folder.
class SaveTest : public testing_support::WorldTest {
protected:
    static constexpr float kStep = 0.02f;  // one frame, one physics step

    // Member order matters: app is built from cloud, and store is declared after folder so that it
    // is released before the folder is deleted.
    services::CloudDouble cloud;
    services::CloudApp app = cloud.Client(0);
    std::string uid;
    TempFolder folder;
    std::shared_ptr<services::ILocalStore> store;

    void SetUp() override {
        uid = cloud.AddUser().userId;
        cloud.SignInAs(0, uid);
        // The id is read at each call, so a test that clears uid acts as signed out from then on.
        DatabaseManager::SetUserIdSource([this] { return uid; });
        DatabaseManager::Instance()->SetCloudDatabase(app.Database());
        UseSqliteStore();
    }
    void TearDown() override {
        services::UseLocalStore(nullptr);
        // The source captures this fixture, so it must be gone before the fixture is destroyed.
        DatabaseManager::SetUserIdSource({});
        DatabaseManager::SetScreenShower({});
        SaveManager::ClearRecordHooks();
    }
    // A second call opens the same file again, which is how a test reads what an earlier run
    // stored.
    void UseSqliteStore() {
        store = std::make_shared<services::SqliteLocalStore>(folder.path / "store.sqlite");
        services::UseLocalStore(store);
    }
    // Returns the concrete type, so a test can also plant raw rows.
    std::shared_ptr<services::MemoryLocalStore> UseMemoryStore() {
        auto m = std::make_shared<services::MemoryLocalStore>();
        store = m;
        services::UseLocalStore(m);
        return m;
    }

    SaveManager& Manager() { return *SaveManager::Instance(); }
    DatabaseManager& Database() { return *DatabaseManager::Instance(); }
    // Registers the three records in this order and marks this run's user data as in.
    void RegisterAll(bool ready = true) {
        SaveManager::RegisterDataClass<WorldRecord>();
        SaveManager::RegisterDataClass<AccountRecord>();
        SaveManager::RegisterDataClass<OptionRecord>();
        // Without this, local halves are still written while cloud halves stay reserved.
        if (ready) Manager().OnUserDataReady();
    }
    // The record must be registered first, and the reference ends with the manager that owns the
    // data.
    WorldRecord& WorldData() { return *Manager().GetSaveData<WorldRecord>(); }
    AccountRecord& AccountData() { return *Manager().GetSaveData<AccountRecord>(); }
    OptionRecord& OptionData() { return *Manager().GetSaveData<OptionRecord>(); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // The paths written to the cloud since the last ClearCalls, in call order, without the
    // user's prefix.
    std::vector<std::string> Written() {
        std::vector<std::string> out;
        const std::string prefix = "User/" + uid + "/";
        for (const auto& c : cloud.CallsOf(services::CloudOp::Write))
            out.push_back(c.path.rfind(prefix, 0) == 0 ? c.path.substr(prefix.size()) : c.path);
        return out;
    }
    // Gives the first matching write since the last ClearCalls, so clear the calls before checking
    // a second round. A removal reads as "null", which is distinct from the marker for a path that
    // was not written.
    std::string WrittenText(const std::string& path) {
        for (const auto& c : cloud.CallsOf(services::CloudOp::Write))
            if (c.path == "User/" + uid + "/" + path) return c.detail;
        return "<not written>";
    }
    // Reads what the cloud holds now, whereas WrittenText reads what was sent.
    std::string CloudText(const std::string& path) { return cloud.Peek("User/" + uid + "/" + path).GetRawJsonValue(); }
    std::optional<std::string> Local(const std::string& key) { return store->LoadObject(key); }
};

}  // namespace save_test
