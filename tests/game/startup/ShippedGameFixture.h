#pragma once
// The shipped content and scenes with the start-up on its doubles: an account from a fixture
// node stored on this device as a signed-in guest, run from the loading scene into "Game" the
// way a player's launch goes, and relaunched from what the device and the user's node keep.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "game/characters/CharacterGameTypes.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveRecordHooks.h"
#include "game/records/SaveWorldData.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/startup/StartupLinks.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldSeams.h"
#include "game/world/WorldTypes.h"
#include "services/cloud/CloudDouble.h"
#include "services/localization/TestLocalization.h"
#include "services/signin/SignInDoubles.h"
#include "services/store/MemoryLocalStore.h"
#include "tests/game/sdk/SdkFixture.h"

namespace shipped_game {

using namespace engine;

struct ShippedGameTest : sdk_testing::SdkTest {
    services::CloudDouble cloud;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();
    std::string uid;

    void SetUp() override {
        SdkTest::SetUp();
        // The permanent companion would fell the trees beside the road and change the counts
        // these tests read.
        Player::permanentCompanionEnabled = false;
        RegisterSaveTypes();
        RegisterCharacterGameTypes();
        RegisterUiScreenTypes();  // the shipped scenes hold the HUD
        RegisterWorldTypes();
        InstallWorldLinks();
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        Lumbrook::OstranaSettings::ResetCache();
        Lumbrook::Keys::Reload();
        services::CloudApp::SetDefaultInstance(cloud.Client(0));
        services::GoogleSignIn::SetDefaultInstance(std::make_shared<services::GoogleSignInDouble>());
        services::AppleSignIn::SetDefaultInstance(std::make_shared<services::AppleSignInDouble>(true));
        services::UseLocalStore(store);
        services::UseLocalization(strings);
        Application::SetVersion("1.3.0");
        cloud.SeedValue("Setting/Version/AOS", "1.3.0");
    }
    void TearDown() override {
        Player::permanentCompanionEnabled = true;
        WorldSeams::Reset();
        DatabaseManager::SetAccount({});
        DatabaseManager::SetUserIdSource({});
        SaveManager::ClearRecordHooks();
        services::UseLocalStore(nullptr);
        services::UseLocalization(nullptr);
        services::CloudApp::SetDefaultInstance(services::CloudApp());
        services::GoogleSignIn::SetDefaultInstance(nullptr);
        services::AppleSignIn::SetDefaultInstance(nullptr);
        SdkTest::TearDown();
    }
    // The fixture account, stored on this device as a signed-in guest.
    void StoredAccount(const std::string& fixture = "world/PastIntroWithWoodAndStone.json") {
        SaveRecordHooks::RegisterAll();
        StartupLinks::Install();
        std::ifstream in(std::string(ISLANDS_FIXTURES_DIR) + "/" + fixture);
        uid = cloud.AddUser().userId;
        cloud.SignInAs(0, uid);
        cloud.SeedValue("User/" + uid, nlohmann::json::parse(in));
        auto* account = SaveManager::Instance()->DatabaseController();
        account->SetUserID(uid);
        account->SetLoginType(SaveDatabase::LoginType::GUEST);
    }
    void RunToGame() {
        ASSERT_TRUE(SceneManager::Get().LoadScene("Loading"));
        for (int i = 0; i < 2000 && world.GetActiveScene().name == "Loading"; ++i) Settle();
        ASSERT_EQ(world.GetActiveScene().name, "Game");
        Frames(20);
    }
    SceneObject* Root(const std::string& name) {
        for (Transform* r : world.GetActiveScene().roots)
            if (r->GetSceneObject()->GetName() == name) return r->GetSceneObject();
        return nullptr;
    }
    SaveWorldData::Controller& WorldRecord() { return *SaveManager::Instance()->WorldController(); }
    Vector3 Hero() { return PlayerManager::Instance()->player()->GetTransform()->GetPosition(); }
    // A relaunch: the records from the device and the user's node, then "Game" again.
    void Relaunch() {
        const std::string node = cloud.Peek("User/" + uid).GetRawJsonValue();
        world.DestroyImmediate(SaveManager::Instance());
        SaveManager::ClearRecordHooks();
        SaveRecordHooks::RegisterAll();
        SaveManager::Instance()->DatabaseController()->SetUserID(uid);
        SaveManager::Instance()->LoadFromDatabase(DataSnapshot(uid, nlohmann::json::parse(node)));
        ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
        Frames(2);
    }
};

}  // namespace shipped_game
