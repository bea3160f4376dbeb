#pragma once
// The shipped content and "Game" scene with the SDK started on its doubles (so analytics
// events can be read), the seven save records on a memory store and the cloud double, and
// helpers to spawn the test creature and reach the hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterGameTypes.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PlayerStatusBars.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/RecordSeams.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/world/WorldTypes.h"
#include "services/cloud/CloudDouble.h"
#include "services/localization/TestLocalization.h"
#include "services/store/MemoryLocalStore.h"
#include "tests/game/sdk/SdkFixture.h"

namespace characters_test {

struct CharactersTest : sdk_testing::SdkTest {
    services::CloudDouble cloud;
    services::CloudApp app = cloud.Client(0);
    std::string uid;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();

    void SetUp() override {
        SdkTest::SetUp();
        // The hero alone, unless a test of the companions asks for the permanent one.
        Player::permanentCompanionEnabled = false;
        RegisterSaveTypes();
        RegisterCharacterGameTypes();
        RegisterUiScreenTypes();  // the shipped scenes hold the HUD
        RegisterWorldTypes();
        InstallCharacterLinks();
        engine::Resources::SetRoot(MakeContentRoot());
        engine::ProjectSettings::Get().ApplyTo(world);
        services::UseLocalStore(store);
        services::UseLocalization(strings);
        uid = cloud.AddUser().userId;
        cloud.SignInAs(0, uid);
        DatabaseManager::SetUserIdSource([this] { return uid; });
        DatabaseManager::Instance()->SetCloudDatabase(app.Database());
        SaveManager::ClearRecordHooks();
        SaveRecordHooks::AddAll();
        SaveManager::RunRecordHooks();
        SaveManager::Instance()->DatabaseController()->SetUserID(uid);
        SaveManager::Instance()->OnUserDataReady();
        // An account that has seen the intro, unless a test says otherwise.
        SaveManager::Instance()->GetSaveData<PlayerSaveData>()->intro.Value = true;
        Frames(10);
        analytics->Clear();
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        RecordSeams::Reset();
        PlayerStatusBars::Reset();
        Player::permanentCompanionEnabled = true;
        services::UseLocalStore(nullptr);
        services::UseLocalization(nullptr);
        DatabaseManager::SetUserIdSource({});
        SaveManager::ClearRecordHooks();
        SdkTest::TearDown();
    }

    // The shipped content, linked entry by entry into a temporary root, plus the hero's
    // default chest armour (ID 100) with armour 5, which the shipped content does not hold.
    std::filesystem::path root;
    std::string MakeContentRoot() {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("islands-characters-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(fs::path(ISLANDS_SOURCE_DIR) / "content"))
            if (e.path().filename() != "Equipment") fs::create_symlink(e.path(), root / e.path().filename());
        fs::create_directories(root / "Equipment");
        std::ofstream(root / "Equipment" / "Test Chest.json")
            << R"({"type": "Equipment", "ID": 100, "Type": "CHEST", "Tier": 1, "Armor": 5})";
        return root.string();
    }

    PlayerSaveData::Controller& Record() { return *SaveManager::Instance()->PlayerController(); }
    SaveInventoryData::Controller& Inventory() { return *SaveManager::Instance()->InventoryController(); }
    SaveQuestData::Controller& Quests() { return *SaveManager::Instance()->QuestController(); }

    // The shipped "Game" scene, its hero started; the first load also starts the SDK, whose
    // tracker then sends what it held.
    void LoadGame() {
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Game"));
        for (int i = 0; i < 600 && !Lumbrook::EventTracker::IsInitialized(); ++i) Settle();
        ASSERT_TRUE(Lumbrook::EventTracker::IsInitialized());
        Frames(2);
        ASSERT_NE(Hero(), nullptr);
    }
    // "Game" again (the SDK already up): a new hero reads the record as it stands now.
    void ReloadGame() {
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Game"));
        Frames(2);
        ASSERT_NE(Hero(), nullptr);
    }
    Player* Hero() const { return PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr; }

    // A beacon for the shipped test creature ("NPC/Slime") at `at`, not respawning unless
    // asked; the creature is spawned and its set-up step not yet run.
    NPCBeacon* MakeBeacon(const engine::Vector3& at, bool respawnable = false) {
        engine::SceneObject* o = world.CreateObject("Slime Beacon");
        o->GetTransform()->SetPosition(at);
        auto* beacon = o->AddComponent<NPCBeacon>();
        beacon->npc = engine::Resources::Load<NPCScriptableObject>("NPC/Slime");
        beacon->respawnable = respawnable;
        return beacon;
    }
    NPC* Spawn(NPCBeacon* beacon) {
        beacon->SpawnNPC();
        return beacon->GetSpawnedNPC();
    }

    // "GAME_FLAG" texts sent so far ("KILL - Slime" ...).
    std::vector<std::string> Flags() {
        JoinWorkers();
        std::vector<std::string> out;
        for (const auto& e : analytics->Events())
            if (e.name == "GAME_FLAG")
                for (const auto& p : e.parameters)
                    if (p.name == "FLAG_TYPE") out.push_back(std::get<std::string>(p.value));
        return out;
    }
};

}  // namespace characters_test
