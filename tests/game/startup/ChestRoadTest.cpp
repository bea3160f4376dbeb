// The shipped "Game" scene under the shipped chest script: an account just past the intro walks
// from its start to the treasure chest south of it, which opens, pays its wood and apples (the
// device's gathered totals and the user's inventory node show them), is recorded in the user's
// node and stays gone after a relaunch.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/characters/CharacterGameTypes.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/records/SaveWorldData.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/startup/StartupLinks.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldRewardObject.h"
#include "game/world/WorldSeams.h"
#include "game/world/WorldTypes.h"
#include "services/cloud/CloudDouble.h"
#include "services/localization/TestLocalization.h"
#include "services/signin/SignInDoubles.h"
#include "services/store/MemoryLocalStore.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;

namespace {

constexpr int kWood = 1, kApple = 10;

struct ChestRoadTest : sdk_testing::SdkTest {
    services::CloudDouble cloud;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();
    std::string uid;

    void SetUp() override {
        SdkTest::SetUp();
        // The permanent companion would fell the trees beside the road.
        Player::permanentCompanionEnabled = false;
        RegisterSaveTypes();
        RegisterCharacterGameTypes();
        RegisterUiScreenTypes();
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
    // The fixture account (15 wood, 8 stone, no apples), stored on this device as a guest.
    void StoredAccount() {
        SaveRecordHooks::RegisterAll();
        StartupLinks::Install();
        std::ifstream in(std::string(ISLANDS_FIXTURES_DIR) + "/world/PastIntroWithWoodAndStone.json");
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
    // What the device's quest record ("QUEST") counts as gathered of item `id`.
    int Gathered(int id) {
        const auto text = store->LoadObject("QUEST");
        if (!text) return -1;
        const nlohmann::json j = nlohmann::json::parse(*text);
        return j.value("_gatherDic", nlohmann::json::object()).value(std::to_string(id), 0);
    }
    // The count of item `id` over the inventory slots in the user's node.
    int NodeCount(int id) {
        int total = 0;
        const auto items = nlohmann::json::parse(cloud.Peek("User/" + uid + "/Inventory/Items").GetRawJsonValue());
        for (const auto& slot : items)
            if (slot.is_object() && slot.value("ID", 0) == id) total += slot.value("Count", 0);
        return total;
    }
};

}  // namespace

TEST_F(ChestRoadTest, TheHeroWalksToTheChestWhichPaysIsRecordedAndStaysGone) {
    StoredAccount();
    LogCapture log;
    RunToGame();
    SceneObject* chestObject = Root("Treasure Chest");
    ASSERT_NE(chestObject, nullptr);
    auto* chest = chestObject->GetComponent<WorldRewardObject>();
    const std::string guid = chest->guid;
    auto& inventory = *SaveManager::Instance()->InventoryController();
    EXPECT_EQ(inventory.GetItemCount(kWood), 15);
    EXPECT_EQ(inventory.GetItemCount(kApple), 0);
    EXPECT_FALSE(chest->IsOpened());

    ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/OpenTheChest.json"));
    Seconds(3.5f);
    EXPECT_TRUE(chest->IsOpened()) << "walked south to the chest";
    Seconds(2.5f);
    EXPECT_FALSE(chestObject->ActiveSelf()) << "shrunk away";
    EXPECT_EQ(inventory.GetItemCount(kWood), 35);
    EXPECT_EQ(inventory.GetItemCount(kApple), 5);
    EXPECT_TRUE(SaveManager::Instance()->WorldController()->ContainRewardObject(guid));
    Frames(20);
    // The device keeps the gathered totals; the inventory and the chest live in the user's node.
    EXPECT_EQ(Gathered(kWood), 20);
    EXPECT_EQ(Gathered(kApple), 5);
    EXPECT_EQ(NodeCount(kWood), 35);
    EXPECT_EQ(NodeCount(kApple), 5);
    EXPECT_NE(cloud.Peek("User/" + uid + "/World/RewardObject").GetRawJsonValue().find(guid), std::string::npos);
    for (const auto& e : log.Entries())
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;

    // A relaunch: the records from the device and the user's node, then the scene again.
    const std::string node = cloud.Peek("User/" + uid).GetRawJsonValue();
    world.DestroyImmediate(SaveManager::Instance());
    SaveManager::ClearRecordHooks();
    SaveRecordHooks::RegisterAll();
    SaveManager::Instance()->DatabaseController()->SetUserID(uid);
    SaveManager::Instance()->LoadFromDatabase(DataSnapshot(uid, nlohmann::json::parse(node)));
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    Frames(2);
    chestObject = Root("Treasure Chest");
    ASSERT_NE(chestObject, nullptr);
    EXPECT_FALSE(chestObject->ActiveSelf()) << "an opened chest is never offered again";
    EXPECT_EQ(SaveManager::Instance()->InventoryController()->GetItemCount(kWood), 35);
}
