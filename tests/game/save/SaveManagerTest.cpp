// The save manager: registration and the local store, reservations and the physics-step
// flush, the cloud load, account deletion.
#include "SaveFixtures.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "game/foundation/GameObserver.h"

namespace save_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lines = std::vector<std::string>;

// These go out at each cloud write of the world record, changed or not, and after the changed list
// and map entries.
const Lines kWorldSingles = {"Scene", "Player/Max HP", "Player/ownedSkins"};
// The first list is taken by value, so the caller's list stays as it was.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SaveManagerTest : public SaveTest {
protected:
    // Valid only after the world record is registered; an unregistered controller comes back as
    // null.
    WorldRecord::Controller& WorldCtl() { return *Manager().GetController<WorldRecord>(); }
    // A fresh manager, as at the next launch.
    void Relaunch() {
        // Both managers go, and the next Instance call makes new ones. The new database manager
        // needs the cloud double again, whereas the user id source and the local store are static
        // and stay. Records have to be registered anew.
        world.DestroyImmediate(SaveManager::Instance());
        world.DestroyImmediate(DatabaseManager::Instance());
        DatabaseManager::Instance()->SetCloudDatabase(app.Database());
    }
};

// ---- registration and the local store ----

TEST_F(SaveManagerTest, RegistrationTakesOnlyTheLocalFieldsFromTheStore) {
    // Planted before registration, because registration is what reads the store. The entry also
    // names scene and hp, which are cloud fields, so both must keep their defaults.
    store->SaveObject("FIXTURE_WORLD",
                      std::string_view(R"({"_count":4,"_name":"x","_userID":"u-1","_gather":{"7":2},"scene":"Game","hp":3})"));
    SaveManager::RegisterDataClass<WorldRecord>();
    EXPECT_EQ(WorldData().localCount, 4);
    EXPECT_EQ(WorldData().localName, "x");
    EXPECT_EQ(WorldData().userId, "u-1");
    EXPECT_EQ(WorldData().gather.at("7"), 2);
    EXPECT_EQ(WorldData().scene.Value, "Intro");
    EXPECT_EQ(WorldData().hp.Value, 20);
}

TEST_F(SaveManagerTest, TheStoreKeepsExactlyTheLocalFieldsAndTheyComeBackAtTheNextLaunch) {
    RegisterAll();
    WorldCtl().SetUserID("guest-1");
    // Set after the reservation and still stored, since the record is turned into JSON at the step
    // and not when the reservation is filed.
    WorldData().gather["12"] = 30;
    // A cloud field changed without a cloud reservation: it appears neither in the store nor in
    // the cloud, and the next launch starts at 20 again.
    WorldData().hp.Value = 3;
    Step();
    EXPECT_EQ(Local("FIXTURE_WORLD"), R"({"_count":0,"_name":"start","_userID":"guest-1","_gather":{"12":30}})");
    EXPECT_TRUE(Written().empty());

    Relaunch();
    UseSqliteStore();  // the same file, opened again
    RegisterAll();
    EXPECT_EQ(WorldData().userId, "guest-1");
    EXPECT_EQ(WorldData().gather.at("12"), 30);
    EXPECT_EQ(WorldData().hp.Value, 20);
}

TEST_F(SaveManagerTest, AnEntryThatCannotBeReadLeavesItsRecordAtDefaultsWithOneError) {
    struct Case {
        const char* name;
        services::StoreRow row;
    };
    // Reading an entry is all or nothing. In the second case _count is a valid 4, but the bad
    // _name after it makes the whole entry fail, so localCount stays 0 and not 4.
    const Case cases[] = {
        {"a text where a number belongs", {"object", std::string(R"({"_count":"four"})")}},
        {"a good field, then a bad one", {"object", std::string(R"({"_count":4,"_name":5})")}},
        {"a list where a map belongs", {"object", std::string(R"({"_gather":[1,2]})")}},
        {"not JSON at all", {"object", std::string("{not json")}},
        {"another kind of entry", {"int", int64_t(5)}},
    };
    for (const auto& c : cases) {
        Relaunch();
        auto memory = UseMemoryStore();
        // A raw row allows content and kinds that a normal save would not produce.
        memory->PutRaw("FIXTURE_WORLD", c.row);
        // A sound second entry shows that the damage stays with one record.
        memory->SaveObject("FIXTURE_ACCOUNT", std::string_view(R"({"_loginType":2})"));
        LogCapture log;
        RegisterAll();
        EXPECT_EQ(log.Errors(), 1) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, "FIXTURE_WORLD"), 1) << c.name;
        EXPECT_EQ(WorldData().localCount, 0) << c.name;
        EXPECT_EQ(WorldData().localName, "start") << c.name;
        EXPECT_EQ(AccountData().loginType, 2) << c.name;
    }
}

TEST_F(SaveManagerTest, ReadingAnUnregisteredControllerIsOneErrorAndNull) {
    RegisterAll();
    LogCapture log;
    EXPECT_EQ(Manager().GetController<StrayRecord>(), nullptr);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("StrayRecord"));
}

TEST_F(SaveManagerTest, RecordsAreRegisteredBeforeAnyAfterSceneLoadHook) {
    // Hooks are static, so any left by other code are removed before this test adds its own.
    engine::LoadHooks::ClearRegistrations();
    bool controllerFound = false;
    // Added first, so it runs first among the after-scene-load hooks.
    engine::LoadHooks::Add(engine::LoadHook::AfterFirstSceneLoaded, [&] {
        controllerFound = SaveManager::Instance()->GetController<AccountRecord>() != nullptr;
    });
    // Added after the hook above, yet both must have run by the time that hook looks for the
    // controller. The order comes from the load phases and not from the order of adding.
    SaveManager::AddRecordHook("InitWorld", [] { SaveManager::RegisterDataClass<WorldRecord>(); });
    SaveManager::AddRecordHook("InitAccount", [] { SaveManager::RegisterDataClass<AccountRecord>(); });
    SaveManager::InstallLoadHooks();
    engine::Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/save");
    LogCapture log;
    EXPECT_TRUE(engine::SceneManager::Get().LoadScene("Start"));
    // The hook refers to a local variable and the content root is shared, so both are put back
    // before the results are checked.
    engine::LoadHooks::ClearRegistrations();
    engine::Resources::UnloadAll();
    engine::Resources::SetRoot("content/");
    EXPECT_TRUE(controllerFound);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SaveManagerTest, CloudFieldsListInRegistrationThenDeclarationOrder) {
    SaveManager::RegisterDataClass<AccountRecord>();
    SaveManager::RegisterDataClass<WorldRecord>();
    SaveManager::RegisterDataClass<WorldRecord>();  // once only
    Lines names;
    for (const auto& f : Manager().GetCloudFieldInfoDic()) names.push_back(f.database.Name);
    // The account was registered first, so its two fields lead; the repeated registration adds
    // nothing. Index 3 is therefore World/Summon: Playtime, Version, World/BreakObject, then it.
    EXPECT_EQ(names, (Lines{"Playtime", "Version", "World/BreakObject", "World/Summon", "World/Upgrade", "Scene",
                            "Player/Max HP", "Player/ownedSkins"}));
    EXPECT_EQ(Manager().GetCloudFieldInfoDic()[3].database.Type, FBType::DICTIONARY);
    EXPECT_EQ(Manager().GetCloudFieldInfoDic()[3].owner, &WorldData());
}

// ---- the flush ----

TEST_F(SaveManagerTest, OneRecordPerPhysicsStepInRegistrationOrder) {
    RegisterAll();
    // Filed in the reverse of the registration order, so the steps below show which of the two
    // orders counts: world first, then account, then option.
    SaveExtension::SaveOnlyLocal(OptionData());
    SaveExtension::SaveOnlyDatabase(AccountData());
    SaveExtension::SaveWithDatabase(WorldData());
    Step();
    EXPECT_EQ(Written(), kWorldSingles);
    EXPECT_TRUE(Local("FIXTURE_WORLD"));
    // One record takes the whole step, so the option record waits although it was reserved first.
    EXPECT_FALSE(Local("FIXTURE_OPTION"));
    cloud.ClearCalls();
    Step();
    EXPECT_EQ(Written(), (Lines{"Playtime", "Version"}));
    EXPECT_FALSE(Local("FIXTURE_ACCOUNT"));  // cloud only
    cloud.ClearCalls();
    Step();
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(Local("FIXTURE_OPTION"), R"({"_haptics":true,"_sounds":true})");
    // Further steps stay quiet: a flushed reservation is cleared and not repeated.
    Step(3);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(Manager().GetSaveReserve(WorldData()), SaveType::NONE);
}

TEST_F(SaveManagerTest, NothingIsWrittenOutsideAPhysicsStep) {
    RegisterAll();
    WorldCtl().AddBreak("g1");
    world.Step(0.01f);  // half a step: no fixed step yet
    EXPECT_TRUE(Written().empty());
    // The two halves add up to 0.02 seconds, which is one fixed step, and the flush runs inside
    // it.
    world.Step(0.01f);
    EXPECT_EQ(Written(), Concat({"World/BreakObject/0"}, kWorldSingles));
}

TEST_F(SaveManagerTest, ReservationsMergeSoALaterOneNeverDropsAnEarlierOne) {
    struct Case {
        const char* name;
        std::vector<SaveType> filed;
        bool local, cloudWritten;
    };
    // Each case ends in the union of what was filed. Local followed by cloud becomes both halves;
    // if the later one simply replaced the earlier, the sign-in id would be lost from the store.
    const Case cases[] = {
        {"local, then cloud (sign-in, then the account read)", {SaveType::ONLY_LOCAL, SaveType::ONLY_DATABASE}, true, true},
        {"cloud, then local", {SaveType::ONLY_DATABASE, SaveType::ONLY_LOCAL}, true, true},
        {"cloud twice", {SaveType::ONLY_DATABASE, SaveType::ONLY_DATABASE}, false, true},
        {"both, then local", {SaveType::LOCAL_WITH_DATABASE, SaveType::ONLY_LOCAL}, true, true},
        {"local twice", {SaveType::ONLY_LOCAL, SaveType::ONLY_LOCAL}, true, false},
    };
    for (const auto& c : cases) {
        Relaunch();
        UseMemoryStore();
        RegisterAll();
        // The double is shared by all cases, so its log is emptied or the writes of an earlier
        // case would count for this one.
        cloud.ClearCalls();
        for (SaveType t : c.filed) Manager().SetSaveReserveData(AccountData(), t);
        Step();
        EXPECT_EQ(Local("FIXTURE_ACCOUNT").has_value(), c.local) << c.name;
        EXPECT_EQ(!Written().empty(), c.cloudWritten) << c.name;
        EXPECT_EQ(Manager().GetSaveReserve(AccountData()), SaveType::NONE) << c.name;
    }
}

TEST_F(SaveManagerTest, ASignInIdStoredLocallySurvivesALaterCloudReservation) {
    RegisterAll();
    WorldCtl().SetUserID("guest-7");
    WorldCtl().AddBreak("g1");  // ONLY_DATABASE before the step
    Step();
    // The local entry was reserved before the cloud change, and one step carries out both.
    EXPECT_EQ(Local("FIXTURE_WORLD"), R"({"_count":0,"_name":"start","_userID":"guest-7","_gather":{}})");
    EXPECT_EQ(Written(), Concat({"World/BreakObject/0"}, kWorldSingles));
}

TEST_F(SaveManagerTest, WhileInactiveOnlyTheCloudHalfIsDroppedAndTheWalkGoesOn) {
    RegisterAll();
    Database().SetActive(false);
    SaveExtension::SaveOnlyDatabase(WorldData());   // dropped, walk goes on in the same step
    SaveExtension::SaveWithDatabase(AccountData());  // its local half is written this step
    SaveExtension::SaveOnlyLocal(OptionData());
    // Step one drops the world's cloud half at no cost and goes on to the account, whose local
    // write uses up the step. The option record follows in step two.
    Step();
    EXPECT_TRUE(Local("FIXTURE_ACCOUNT"));
    EXPECT_FALSE(Local("FIXTURE_OPTION"));
    // Dropped for good, unlike the wait for user data, where the cloud half stays reserved.
    EXPECT_EQ(Manager().GetSaveReserve(WorldData()), SaveType::NONE);
    Step();
    EXPECT_TRUE(Local("FIXTURE_OPTION"));
    Step();
    EXPECT_TRUE(Written().empty());
    EXPECT_FALSE(Local("FIXTURE_WORLD"));
}

TEST_F(SaveManagerTest, CloudHalvesWaitForThisRunsUserDataAndLocalHalvesGoOn) {
    // Registered but not ready, as between launch and the end of the cloud load.
    RegisterAll(/*ready=*/false);
    SaveExtension::SaveOnlyDatabase(AccountData());
    SaveExtension::SaveWithDatabase(WorldData());
    // Five steps are more than three records need, so what is still open afterwards is being held
    // back and not merely queued.
    Step(5);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(Local("FIXTURE_WORLD"));
    EXPECT_EQ(Manager().GetSaveReserve(AccountData()), SaveType::ONLY_DATABASE);
    // It was filed with both halves; the local one has been written, and only the cloud one
    // remains.
    EXPECT_EQ(Manager().GetSaveReserve(WorldData()), SaveType::ONLY_DATABASE);

    Manager().OnUserDataReady();
    Step();
    // The held halves go out at one record per step, the world before the account, although the
    // account was reserved first.
    EXPECT_EQ(Written(), kWorldSingles);
    cloud.ClearCalls();
    Step();
    EXPECT_EQ(Written(), (Lines{"Playtime", "Version"}));
}

TEST_F(SaveManagerTest, ListEntriesGoOutChildByChildAndRemovalsAsNull) {
    RegisterAll();
    auto& up = WorldData().upgrades;
    for (int id : {101, 102, 103}) up.Add(DInt(id));
    SaveExtension::SaveOnlyDatabase(WorldData());
    Step(2);
    EXPECT_EQ(CloudText("World/Upgrade"), R"({"0":{"Value":101},"1":{"Value":102},"2":{"Value":103}})");
    // WrittenText returns the first match, and index 1 was already written with 102 in the first
    // round.
    cloud.ClearCalls();

    // The middle one of three goes: the third moves to index 1 and index 2 is removed.
    up.RemoveAt(1);
    up.WriteAllData();
    SaveExtension::SaveOnlyDatabase(WorldData());
    Step(2);
    EXPECT_EQ(WrittenText("World/Upgrade/2"), "null");
    // The entry that moved keeps its value under the new index: 103 was at 2 and is now at 1.
    EXPECT_EQ(WrittenText("World/Upgrade/1"), R"({"Value":103})");
    EXPECT_EQ(CloudText("World/Upgrade"), R"({"0":{"Value":101},"1":{"Value":103}})");
    // A flush empties the list of pending changes, so the next one does not send them again.
    EXPECT_TRUE(up.GetUpdateDictionary().empty());
}

TEST_F(SaveManagerTest, SingleValuesAndSingleListsAreSentWholeAtEveryWrite) {
    RegisterAll();
    WorldData().skins.Add(DString("s1"));
    WorldData().skins.Add(DString("s2"));
    WorldData().summon.Set("altar", DBool(true));
    SaveExtension::SaveOnlyDatabase(WorldData());
    Step(2);
    EXPECT_EQ(WrittenText("Player/ownedSkins"), R"([{"Value":"s1"},{"Value":"s2"}])");
    EXPECT_EQ(WrittenText("World/Summon/altar"), R"({"Value":true})");
    EXPECT_EQ(WrittenText("Scene"), R"({"Value":"Intro"})");
    // Sent as an array but read back as a map with index keys; a load has to accept that form.
    EXPECT_EQ(CloudText("Player/ownedSkins"), R"({"0":{"Value":"s1"},"1":{"Value":"s2"}})");
}

TEST_F(SaveManagerTest, WithoutAUserIdNothingIsWrittenAndTheChangesAreCleared) {
    RegisterAll();
    // The id source reads this member, so the write path now finds an empty id.
    uid.clear();
    WorldCtl().AddBreak("g1");
    LogCapture log;
    Step();
    EXPECT_TRUE(cloud.CallsOf(services::CloudOp::Write).empty());
    // One error for each refused path: the new list entry plus the three single values.
    EXPECT_EQ(log.Count(LogLevel::Error, "UserID Not set"), 4);
    // The pending change is gone as well, so it is not sent later even if an id turns up.
    EXPECT_TRUE(WorldData().breaks.GetUpdateDictionary().empty());
}

TEST_F(SaveManagerTest, AnEmptyGuidIsRefusedAsAPathAndTheOtherChangesGoOut) {
    RegisterAll();
    // The path is built from the key, so an empty key would leave "World/Summon/" with nothing
    // after the last slash.
    WorldData().summon.Set("", DBool(true));
    WorldData().summon.Set("ok", DBool(true));
    SaveExtension::SaveOnlyDatabase(WorldData());
    LogCapture log;
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"World/Summon/\""), 1);
    EXPECT_EQ(CloudText("World/Summon"), R"({"ok":{"Value":true}})");
}

// ---- the cloud load ----

class LoadFromDatabaseTest : public SaveManagerTest {
protected:
    void SetUp() override {
        SaveManagerTest::SetUp();
        RegisterAll(/*ready=*/false);
        // Records the force flag of each run, so a test sees both how often the migration ran and
        // in which mode.
        Manager().SetMigration([this](bool force) { migrations.push_back(force); });
    }
    // Builds the node straight from text without touching the double, so missing children and odd
    // shapes can be tried freely.
    DataSnapshot UserNode(const std::string& json) { return DataSnapshot(uid, nlohmann::json::parse(json)); }
    std::vector<bool> migrations;
};

TEST_F(LoadFromDatabaseTest, FillsEveryFieldReportsProgressAndMigrates) {
    // The observer ties a callback to an owner in the world, so a bare behaviour is made for it.
    struct Listener : engine::Behaviour {};
    auto* l = world.CreateObject("listener")->AddComponent<Listener>();
    int loaded = 0;
    GameObserverStatic::SetListener(l, GameObserverType::Save::ON_LOAD_DATA, [&] { ++loaded; });

    std::vector<float> progress;
    LogCapture log;
    Manager().LoadFromDatabase(UserNode(R"({
        "Playtime": {"Value": 120}, "Version": {"Value": "1.2.5"},
        "World": {"BreakObject": {"0": {"Value": "a"}, "1": {"Value": "b"}},
                  "Summon": {"g": {"Value": true}}, "Upgrade": {"0": {"Value": 7}}},
        "Scene": {"Value": "Game"},
        "Player": {"Max HP": {"Value": 35}, "ownedSkins": {"0": {"Value": "s"}}}})"),
                               [&](float p) { progress.push_back(p); });
    EXPECT_EQ(AccountData().playTime.Value, 120);
    EXPECT_EQ(AccountData().version.Value, "1.2.5");
    EXPECT_EQ(WorldData().breaks.Count(), 2);
    EXPECT_TRUE(WorldData().summon.Get("g")->Value);
    EXPECT_EQ(WorldData().upgrades.Get(0)->Value, 7);
    EXPECT_EQ(WorldData().scene.Value, "Game");
    EXPECT_EQ(WorldData().hp.Value, 35);
    EXPECT_EQ(WorldData().skins.Count(), 1);
    // Entries that come from the cloud are not changes; otherwise each load would send them all
    // back.
    EXPECT_TRUE(WorldData().breaks.GetUpdateDictionary().empty());

    // One report after each of the eight cloud fields. Eighths are exact in binary, so comparing
    // the floats for equality is sound.
    const std::vector<float> expected = {1 / 8.f, 2 / 8.f, 3 / 8.f, 4 / 8.f, 5 / 8.f, 6 / 8.f, 7 / 8.f, 1.f};
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_TRUE(log.Contains("[DB] Load Complete"));
    EXPECT_EQ(loaded, 1);
    // A version was present, so the migration runs once without force.
    EXPECT_EQ(migrations, std::vector<bool>{false});
    EXPECT_TRUE(Manager().IsUserDataReady());
    Step(3);
    EXPECT_TRUE(Written().empty());
}

TEST_F(LoadFromDatabaseTest, APlayTimeSaveBeforeTheLoadNeverPutsDefaultsOverTheCloud) {
    cloud.Seed("User/" + uid, R"({"Playtime":{"Value":120},"Version":{"Value":"1.2.0"}})");
    AccountData().playTime.Value += 30;
    // Memory holds 30 seconds and the default version 1.3.0 at this point. Sent now, they would
    // replace 120 and 1.2.0 in the cloud.
    SaveExtension::SaveOnlyDatabase(AccountData());  // the 30 s play-time tick on the loading screen
    Step(5);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(CloudText("Version"), R"({"Value":"1.2.0"})");

    // The load puts 120 and 1.2.0 into memory, so a reservation still open afterwards can only
    // send what the cloud already holds.
    Manager().LoadFromDatabase(cloud.Peek("User/" + uid));
    Step(3);
    EXPECT_EQ(CloudText("Playtime"), R"({"Value":120})");
    EXPECT_EQ(CloudText("Version"), R"({"Value":"1.2.0"})");
}

TEST_F(LoadFromDatabaseTest, MissingChildrenAreUploadedUnlessEmptyAndAMissingVersionForcesTheMigration) {
    LogCapture log;
    Manager().LoadFromDatabase(UserNode(R"({"Playtime": {"Value": 5}})"));
    // One step is enough for paths of two records, so these uploads do not take turns as
    // reservations do. Playtime is absent from them because the cloud already has it.
    Step();
    // Empty lists and maps ("[]", "{}") are neither uploaded nor logged.
    EXPECT_EQ(Written(), (Lines{"Scene", "Player/Max HP", "Version"}));
    EXPECT_TRUE(log.Contains("[DB] Version is Not Exists, Create New Data"));
    EXPECT_TRUE(log.Contains("[DB] Scene is Not Exists, Create New Data"));
    EXPECT_FALSE(log.Contains("World/BreakObject is Not Exists"));
    EXPECT_EQ(CloudText("Version"), R"({"Value":"1.3.0"})");
    EXPECT_EQ(migrations, std::vector<bool>{true});
}

TEST_F(LoadFromDatabaseTest, ChildrenOfTheWrongShapeAreLoggedWithTheirFieldAndSkipped) {
    LogCapture log;
    Manager().LoadFromDatabase(UserNode(R"({
        "Playtime": 7, "Version": {"Other": "x"}, "Scene": {"Value": "Game"},
        "World": {"BreakObject": {"0": {"Value": "a"}}, "Upgrade": {"0": {"Value": "seven"}, "1": {"Value": 8}}},
        "Player": {"Max HP": {"Value": "many"}}})"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Playtime "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Version "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Player/Max HP "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Legacy Data? "), 1);
    EXPECT_EQ(log.Count(LogLevel::Debug, "World/Upgrade/0"), 1);
    EXPECT_EQ(log.Errors(), 4);
    // A field that cannot be read keeps its default, 0 for the play time and 20 for hp, while its
    // neighbours still load.
    EXPECT_EQ(AccountData().playTime.Value, 0);
    EXPECT_EQ(WorldData().hp.Value, 20);
    EXPECT_EQ(WorldData().scene.Value, "Game");
    EXPECT_EQ(WorldData().breaks.Count(), 1);
    // Only the bad entry is left out, so the 8 stored under key 1 becomes index 0.
    ASSERT_EQ(WorldData().upgrades.Count(), 1);
    EXPECT_EQ(WorldData().upgrades.Get(0)->Value, 8);
    EXPECT_TRUE(log.Contains("[DB] Load Complete"));
}

TEST_F(LoadFromDatabaseTest, AListWithAGapIsWrittenBackInStep) {
    // Three entries under keys 0, 2 and 3 load as indices 0, 1 and 2. Left like that in the cloud,
    // the next added entry would go to key 3, where "d" still stands.
    cloud.Seed("User/" + uid + "/World/BreakObject",
               R"({"0":{"Value":"a"},"2":{"Value":"c"},"3":{"Value":"d"}})");
    LogCapture log;
    Manager().LoadFromDatabase(cloud.Peek("User/" + uid));
    EXPECT_EQ(log.Count(LogLevel::Warning, "World/BreakObject"), 1);
    // The load files this reservation itself; no test code asks for a save.
    EXPECT_EQ(Manager().GetSaveReserve(WorldData()), SaveType::ONLY_DATABASE);
    Step(3);
    // All entries are rewritten under their new indices and the surplus key 3 is removed.
    EXPECT_EQ(CloudText("World/BreakObject"), R"({"0":{"Value":"a"},"1":{"Value":"c"},"2":{"Value":"d"}})");

    // The next launch loads the same three, and the next entry goes to a fresh key.
    Relaunch();
    RegisterAll(false);
    Manager().LoadFromDatabase(cloud.Peek("User/" + uid));
    ASSERT_EQ(WorldData().breaks.Count(), 3);
    // Keys without a gap need no repair, so an ordinary load leaves nothing reserved.
    EXPECT_EQ(Manager().GetSaveReserve(WorldData()), SaveType::NONE);
    WorldCtl().AddBreak("e");
    Step(2);
    EXPECT_EQ(CloudText("World/BreakObject/3"), R"({"Value":"e"})");
}

// ---- account deletion ----

TEST_F(SaveManagerTest, DeleteAllDataRemovesTheLocalEntriesAndWritesNoMoreLocally) {
    RegisterAll();
    WorldCtl().SetUserID("guest-1");
    SaveExtension::SaveOnlyLocal(OptionData());
    Step(2);
    store->SetBool("DoubleSpeed", true);
    store->SetString("DoubleSpeedTime", "2026-12-26");
    store->SetBool("tentacledeco", true);
    // Makes sure that there is an entry to remove; without it the checks below would also pass on
    // an empty store.
    ASSERT_TRUE(Local("FIXTURE_WORLD"));

    WorldCtl().SetUserID("guest-1");        // pending when the account goes
    SaveExtension::SaveWithDatabase(AccountData());
    // Switched off before the deletion, so no cloud half of the open reservations can go out.
    Database().SetActive(false);
    Manager().DeleteAllData();
    for (const char* key : {"FIXTURE_WORLD", "FIXTURE_ACCOUNT", "FIXTURE_OPTION", "DoubleSpeed", "tentacledeco"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    // The deletion names its keys one by one, so a key that merely begins the same is kept.
    EXPECT_TRUE(store->HasKey("DoubleSpeedTime"));
    // Open reservations are dropped too, or the next step would write the deleted entry again.
    EXPECT_EQ(Manager().GetSaveReserve(WorldData()), SaveType::NONE);
    EXPECT_EQ(WorldData().userId, "guest-1");  // memory is not reset

    // The record still works in memory and accepts reservations, but after the deletion none of
    // them may reach the store.
    WorldCtl().SetUserID("guest-1");
    SaveExtension::SaveOnlyLocal(OptionData());
    // One step more than there are records, so each reservation has had its turn.
    Step(4);
    for (const char* key : {"FIXTURE_WORLD", "FIXTURE_ACCOUNT", "FIXTURE_OPTION"}) EXPECT_FALSE(store->HasKey(key)) << key;
}

}  // namespace
}  // namespace save_test
