// The whole start-up with the game's own records, the shipped loading scene and its input
// script: a new guest, a returning one and an old save migrated, on the cloud test double
// and on the embedded cloud.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/characters/CharacterGameTypes.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/world/WorldTypes.h"
#include "game/characters/IntroController.h"
#include "game/characters/PlayerMovement.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/AlertManager.h"
#include "game/save/DatabaseManager.h"
#include "game/save/LoadingCanvas.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/startup/StartupLinks.h"
#include "game/ui/SceneDump.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "services/cloud/CloudDouble.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/localization/TestLocalization.h"
#include "services/signin/SignInDoubles.h"
#include "services/store/MemoryLocalStore.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using services::CloudOp;

namespace {

// Runs the start-up from the "Loading" scene until it picks another scene, with sign-in, cloud,
// local store and texts replaced by doubles the fixture holds. SetUp puts these in place and
// registers the component types. A test then calls Launch, stores a guest if it needs one, and
// lets the loading scene run. The result is read from three sides: the records in memory, the
// entries in the local store, and the cloud's nodes and calls.
struct RealRoadTest : sdk_testing::SdkTest {
    services::CloudDouble cloud;
    std::shared_ptr<services::GoogleSignInDouble> google = std::make_shared<services::GoogleSignInDouble>();
    std::shared_ptr<services::AppleSignInDouble> apple = std::make_shared<services::AppleSignInDouble>(true);
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();

    void SetUp() override {
        SdkTest::SetUp();
        // The types must be known before any scene is loaded, since the shipped scenes name their
        // components by type.
        RegisterSaveTypes();
        RegisterCharacterGameTypes();  // the shipped scenes hold the hero
        RegisterUiScreenTypes();       // and the HUD
        RegisterWorldTypes();          // and its trees and rocks
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        // Both were possibly read under an earlier content root, so they are read again, and only
        // after the new root is set.
        Lumbrook::OstranaSettings::ResetCache();
        Lumbrook::Keys::Reload();
        // Client 0 stands for this device. SignInAs in StoredGuest uses the same index, so a
        // stored guest is signed in on the client that start-up talks to.
        UseCloud(cloud.Client(0));
        services::GoogleSignIn::SetDefaultInstance(google);
        services::AppleSignIn::SetDefaultInstance(apple);
        services::UseLocalStore(store);
        services::UseLocalization(strings);
        Application::SetVersion("1.3.0");
        // The cloud's version setting is the same as the application version set above, so
        // start-up sees no difference between them.
        cloud.SeedValue("Setting/Version/AOS", "1.3.0");
    }
    void TearDown() override {
        DatabaseManager::SetAccount({});
        DatabaseManager::SetUserIdSource({});
        SaveManager::ClearRecordHooks();
        services::UseLocalStore(nullptr);
        services::UseLocalization(nullptr);
        // An empty app replaces the client of the fixture's own cloud, as that cloud is a member
        // and ends with the test.
        services::CloudApp::SetDefaultInstance(services::CloudApp());
        services::GoogleSignIn::SetDefaultInstance(nullptr);
        services::AppleSignIn::SetDefaultInstance(nullptr);
        SdkTest::TearDown();
    }
    void UseCloud(services::CloudApp app) { services::CloudApp::SetDefaultInstance(std::move(app)); }
    // The records from the local store, as the load hooks make them at launch.
    void Launch() {
        SaveRecordHooks::RegisterAll();
        StartupLinks::Install();
    }
    void RunToScene(const std::string& scene, bool tapGuest) {
        // Made before the load, so an error at any point from the loading scene to the last frame
        // below is counted.
        LogCapture log;
        ASSERT_TRUE(SceneManager::Get().LoadScene("Loading"));
        if (tapGuest) {
            ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/NewcomerGuest.json"));
        }
        // Ends as soon as the active scene is no longer "Loading", or after 2000 rounds. The
        // assertion below catches both a start-up that hangs and one that goes to the wrong scene.
        for (int i = 0; i < 2000 && world.GetActiveScene().name == "Loading"; ++i) Settle();
        ASSERT_EQ(world.GetActiveScene().name, scene);
        Frames(20);  // the local saves of the sign-in go out on the following physics steps
        EXPECT_EQ(log.Errors(), 0);
    }
    SaveDatabase::Controller& Account() { return *SaveManager::Instance()->DatabaseController(); }
    PlayerSaveData::Controller& Player() { return *SaveManager::Instance()->PlayerController(); }
    nlohmann::json LocalEntry(const std::string& key) {
        // An absent entry gives a null value. Text that can't be parsed gives a discarded value
        // instead of an exception, so is_object() is false in both cases.
        auto text = store->LoadObject(key);
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    // A guest of the cloud, signed in on this device and stored on it.
    std::string StoredGuest(const nlohmann::json& node) {
        const std::string uid = cloud.AddUser().userId;
        cloud.SignInAs(0, uid);
        cloud.SeedValue("User/" + uid, node);
        // The same id now stands in the cloud's sign-in, the seeded node and this device's record;
        // start-up needs them to agree to treat the guest as a returning one.
        Account().SetUserID(uid);
        Account().SetLoginType(SaveDatabase::LoginType::GUEST);
        return uid;
    }
};

}  // namespace

TEST_F(RealRoadTest, ANewGuestIsUploadedStoredAndSentToIntro) {
    Launch();
    RunToScene("Intro", true);
    ASSERT_TRUE(Account().GetUserID().has_value());
    const std::string uid = *Account().GetUserID();
    std::vector<std::string> written;
    // The text before the field name is "User/", the id and "/", which is the id's length plus 6.
    // For the id "u1", "User/u1/Version" is cut at 8 and leaves "Version".
    for (const auto& c : cloud.CallsOf(CloudOp::Write))
        if (c.path.rfind("User/" + uid + "/", 0) == 0) written.push_back(c.path.substr(uid.size() + 6));
    // The expected names come from the manager's own field list, so a newly added cloud field is
    // checked without a change here. Only a write to the field's own node counts, not one to a
    // child below it.
    for (const auto& f : SaveManager::Instance()->GetCloudFieldInfoDic())
        EXPECT_NE(std::find(written.begin(), written.end(), f.database.Name), written.end()) << f.database.Name;
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Version").GetRawJsonValue(), R"({"Value":"1.3.0"})");
    EXPECT_EQ(cloud.Peek("User/" + uid + "/DeviceID/Value").Value(), Application::GetDeviceUniqueIdentifier());
    const nlohmann::json local = LocalEntry("DATABASE");
    ASSERT_TRUE(local.is_object()) << store->LoadObject("DATABASE").value_or("<none>");
    EXPECT_EQ(local["_userID"], uid);
    EXPECT_EQ(local["_loginType"], 1);
}

TEST_F(RealRoadTest, AReturningGuestSignsInAtOnceIntoItsSavedScene) {
    Launch();
    const std::string uid = StoredGuest({{"Version", {{"Value", "1.3.0"}}},
                                         {"Scene", {{"Value", "Game"}}},
                                         {"Player", {{"Intro", {{"Value", true}}}, {"Level", {{"Value", 4}}}}}});
    RunToScene("Game", false);
    // The stored session must be used again: an anonymous sign-in here would mean a second
    // account, with the first one's progress left behind.
    EXPECT_EQ(cloud.CallsOf(CloudOp::SignInAnonymously).size(), 0u);
    EXPECT_EQ(*Account().GetUserID(), uid);
    EXPECT_TRUE(Player().GetIntro());
    EXPECT_EQ(cloud.Peek("User/" + uid + "/DeviceID/Value").Value(), Application::GetDeviceUniqueIdentifier());

    // Another device claims the account: this one stops writing to the cloud.
    cloud.SeedValue("User/" + uid + "/DeviceID", {{"Value", "another-device"}});
    // The change of the device id reaches this device over the next frames, not inside the call
    // that seeds it.
    Frames(3);
    EXPECT_FALSE(DatabaseManager::Instance()->GetActive());
}

TEST_F(RealRoadTest, AnAccountAt125IsResetToTheIntroButKeepsItsLevel) {
    Launch();
    // Set after Launch, because StartupLinks::Install sets this hook too and would replace it. The
    // made-up root lets the check below recognise that the migration asked this function.
    StartupLinks::rootQuestGuid = [](IslandType island) {
        return island == IslandType::FOREST ? std::string("forest-root") : std::string();
    };
    const std::string uid = StoredGuest({{"Version", {{"Value", "1.2.5"}}},
                                         {"Scene", {{"Value", "Game"}}},
                                         {"Playtime", {{"Value", 500}}},
                                         {"Inventory", {{"Items", {{"0", {{"Index", 0}, {"ID", 1}, {"Count", 5}}}}}}},
                                         {"Player", {{"Intro", {{"Value", true}}}, {"Level", {{"Value", 4}}}}}});
    // The save names "Game" and has its intro done, so reaching "Intro" shows that the older
    // version was migrated before the scene was chosen.
    RunToScene("Intro", false);
    EXPECT_EQ(Account().GetVersion(), "1.3.0");
    // The play time goes from 500 to 0 and the five items of ID 1 are dropped, while the level
    // stays 4, as the cloud check at the end shows.
    EXPECT_EQ(Account().GetPlayTime(), 0);
    // The intro flag was reset: "Intro" plays the opening cut-scene again, and the hero's
    // first-run intro waits for "Game".
    EXPECT_NE(world.FindObjectOfType<IntroController>(), nullptr);
    EXPECT_FALSE(Player().GetIntro());
    EXPECT_EQ(SaveManager::Instance()->InventoryController()->GetInventoryData().Count(), 0);
    EXPECT_EQ(SaveManager::Instance()->QuestController()->GetCurrentQuest(IslandType::FOREST), "forest-root");
    // The fixture's TearDown doesn't reset this static hook, so the test does it itself.
    StartupLinks::rootQuestGuid = nullptr;
    // Gives the migrated records time to be written, so the cloud is compared only after that.
    Frames(60);
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Version").GetRawJsonValue(), R"({"Value":"1.3.0"})");
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Player/Level").GetRawJsonValue(), R"({"Value":4})");
}

TEST_F(RealRoadTest, OnTheEmbeddedCloudANewGuestReachesIntro) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("islands-startup-" + std::to_string(::getpid()));
    // The folder name carries the process id, so test processes running side by side don't share
    // one. Ids come round again, so anything left under this name is removed before the cloud
    // opens it.
    std::filesystem::remove_all(folder);
    // Replaces the double that SetUp installed, and does so before Launch so the whole start-up
    // talks to the embedded cloud.
    UseCloud(services::EmbeddedCloud::Open(folder.string()));
    Launch();
    RunToScene("Intro", true);
    ASSERT_TRUE(Account().GetUserID().has_value());
    EXPECT_EQ(Account().GetLoginType(), SaveDatabase::LoginType::GUEST);
    std::filesystem::remove_all(folder);
}

// What `scripts/run` has: the embedded ad services and the shipped settings. A rewarded video
// is ready a few seconds after start-up, and showing it puts the stand-in ad, with its close
// button, among the objects a scene dump lists.
TEST_F(RealRoadTest, OnTheEmbeddedAdsARewardedVideoIsReadyAFewSecondsAfterStartUp) {
    // The test keeps its own pointer so that it can still ask later which ad is showing.
    auto ads = std::make_shared<services::EmbeddedMediationSdk>();
    services::IMediationSdk::SetCurrent(ads);
    services::IHeaderBiddingSdk::SetCurrent(std::make_shared<services::EmbeddedHeaderBiddingSdk>());
    Launch();
    ASSERT_TRUE(SceneManager::Get().LoadScene("Loading"));
    ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/NewcomerGuest.json"));
    double readyAt = -1;
    // At most 1200 rounds, which is 20 seconds at 60 frames per second. readyAt stays at -1 until
    // the first round with a video ready, and setting it ends the loop.
    for (int i = 0; i < 60 * 20 && readyAt < 0; ++i) {
        Settle();
        if (Lumbrook::AdsManager::IsRewardedReady()) readyAt = world.GetTime().realtimeSinceStartup;
    }
    // SDK start 2 s, then banner, interstitial and rewarded 2 s apart, then a 1 s load.
    EXPECT_GT(readyAt, 6.0);
    // The steps add up to 2 + 2 + 2 + 1 = 7 seconds, and the two limits leave one second on either
    // side.
    EXPECT_LT(readyAt, 8.0);

    // A counter and not a flag, so a reward paid twice would show as 2.
    int paid = 0;
    ASSERT_TRUE(Lumbrook::AdsManager::ShowRewarded([&] { ++paid; }));
    Frames(2);
    const nlohmann::ordered_json dump = SceneToJson(world);
    std::vector<std::string> paths;
    for (const auto& o : dump["persistent"]) paths.push_back(o["path"]);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "MediationAd/Background/CloseButton"), paths.end());
    // Nothing taps the close button; the ad runs out during this time, pays its reward and is
    // taken down by itself.
    world.StepSeconds(3.1f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->ShowingAd(), nullptr);
    // Puts the fixture's own mediation back before the teardown runs.
    services::IMediationSdk::SetCurrent(mediation);
}
