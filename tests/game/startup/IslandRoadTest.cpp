// The shipped "Game" scene under the shipped build-site script: an account just past the
// intro, carrying wood and stone, walks from its start onto the first build site; the island
// behind it opens, is saved, and is still open after a relaunch. Also: the shipped world
// content loads without an error, in "Game" and in "Cave".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/SceneManager.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "game/records/PlayerSaveData.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/Application.h"
#include "game/characters/CharacterGameTypes.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Player.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/records/SaveWorldData.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/startup/StartupLinks.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/PlayerMovement.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/WorldPortal.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldSeams.h"
#include "game/world/WorldTypes.h"
#include "services/cloud/CloudDouble.h"
#include "services/signin/SignInDoubles.h"
#include "services/localization/TestLocalization.h"
#include "services/store/MemoryLocalStore.h"
#include "tests/game/sdk/SdkFixture.h"
#include "tests/game/startup/ShippedGameFixture.h"

using namespace engine;

namespace {

constexpr const char* kStoneIslandSite = "cc8d84e1-919c-48f8-bac7-320a27a33120";

struct IslandRoadTest : shipped_game::ShippedGameTest {
    bool PathAcross(Vector3 from, Vector3 to) {
        NavMeshPath path;
        return NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) && path.Status() == NavMeshPathStatus::COMPLETE;
    }
};

}  // namespace

TEST_F(IslandRoadTest, TheShippedSceneOpensTheFirstIslandUnderTheBuildSiteScript) {
    StoredAccount();
    LogCapture log;
    RunToGame();
    SceneObject* stone = Root("Stone Island");
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(stone->ActiveSelf());
    EXPECT_FLOAT_EQ(stone->GetTransform()->GetPosition().y, -3.f);
    const Vector3 start = Hero();
    EXPECT_FALSE(PathAcross({38, 0, -20}, {45, 0, -20}));

    ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/FirstBuildSite.json"));
    Seconds(4.5f);
    EXPECT_LT(Hero().x, start.x - 6) << "walked west onto the site";
    Seconds(4.f);
    EXPECT_TRUE(WorldRecord().ContainIsland(kStoneIslandSite));
    EXPECT_TRUE(stone->ActiveSelf());
    EXPECT_NEAR(stone->GetTransform()->GetPosition().y, 0.f, 1e-3f);
    EXPECT_TRUE(PathAcross({38, 0, -20}, {45, 0, -20})) << "the fence is gone";
    auto* beacon = stone->GetTransform()->Find("Slime Spawn")->GetSceneObject()->GetComponent<NPCBeacon>();
    EXPECT_NE(beacon->GetSpawnedNPC(), nullptr) << "the island's creatures spawned";
    EXPECT_EQ(SaveManager::Instance()->InventoryController()->GetItemCount(1), 5);
    EXPECT_EQ(SaveManager::Instance()->InventoryController()->GetItemCount(2), 3);
    Frames(20);
    EXPECT_NE(cloud.Peek("User/" + uid + "/World/IslandParts").GetRawJsonValue().find(kStoneIslandSite), std::string::npos);
    for (const auto& e : log.Entries())
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;

    // A relaunch: the records from the device and the user's node, then the scene again.
    const std::string node = cloud.Peek("User/" + uid).GetRawJsonValue();
    world.DestroyImmediate(SaveManager::Instance());
    SaveManager::ClearRecordHooks();
    SaveRecordHooks::RegisterAll();
    SaveManager::Instance()->DatabaseController()->SetUserID(uid);
    SaveManager::Instance()->LoadFromDatabase(DataSnapshot(uid, nlohmann::json::parse(node)));
    ASSERT_TRUE(WorldRecord().ContainIsland(kStoneIslandSite));
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    Frames(2);
    stone = Root("Stone Island");
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(stone->ActiveSelf());
    EXPECT_FLOAT_EQ(stone->GetTransform()->GetPosition().y, 0.f);
    SceneObject* site = Root("Forest Island")->GetTransform()->Find("Build Site Stone Island")->GetSceneObject();
    EXPECT_FALSE(site->ActiveSelf());
}

TEST_F(IslandRoadTest, BreakingTheRockOpensTheCavePortalAndTheCaveStartsWithTheHeroAtItsExit) {
    StoredAccount();
    RunToGame();
    SceneObject* forest = Root("Forest Island");
    auto* portal = forest->GetTransform()->Find("Cave Portal")->GetSceneObject()->GetComponent<WorldPortal>();
    SceneObject* rock = forest->GetTransform()->Find("Cave Rock")->GetSceneObject();
    ASSERT_FALSE(portal->isUnlock);
    // Walked into while locked: nothing.
    PlayerManager::Instance()->Movement()->Warp({-12, 0, -40});
    Frames(10);
    EXPECT_FALSE(portal->IsTriggered());
    PlayerManager::Instance()->Movement()->Warp({-12, 0, -45});
    Frames(10);

    WorldRecord().AddBreakObject(rock->GetComponent<WorldEnviromentObject>()->guid);
    EXPECT_TRUE(portal->isUnlock);
    EXPECT_FALSE(rock->ActiveSelf());
    PlayerManager::Instance()->Movement()->Warp({-12, 0, -40});
    for (int i = 0; i < 300 && world.GetActiveScene().name == "Game"; ++i) Frames(1);
    ASSERT_EQ(world.GetActiveScene().name, "Cave");
    Frames(5);
    const Vector3 hero = Hero();
    EXPECT_NEAR(hero.x, 0.f, 0.05f);
    EXPECT_NEAR(hero.z, 6.5f, 0.05f);
    auto* player = SaveManager::Instance()->PlayerController();
    EXPECT_EQ(player->GetPortal(), "");
    const Vector3 left = player->GetLastestSavedPositon("Game");
    EXPECT_NEAR(left.z, -42.5f, 1e-3f) << "the position kept for Game is the portal's safe point";
}

TEST_F(IslandRoadTest, TheBuiltBridgeOpensThePathToTheIsletAndIsSaved) {
    StoredAccount();
    RunToGame();
    SceneObject* forest = Root("Forest Island");
    auto* site = forest->GetTransform()->Find("Build Site Bridge")->GetSceneObject()->GetComponent<WorldCollector>();
    EXPECT_FALSE(PathAcross({-18, 0, -20}, {-26, 0, -20}));
    site->ForceComplete();
    Seconds(1.1f);
    EXPECT_TRUE(PathAcross({-18, 0, -20}, {-26, 0, -20}));
    EXPECT_TRUE(WorldRecord().ContainBridge(site->collectGuid));
    Frames(10);
    EXPECT_NE(cloud.Peek("User/" + uid + "/World/Bridge").GetRawJsonValue().find(site->collectGuid), std::string::npos);
}

TEST_F(IslandRoadTest, TheShippedWorldContentLoadsWithoutAnError) {
    SaveRecordHooks::RegisterAll();
    auto* player = SaveManager::Instance()->PlayerController();
    player->SetIntro(true);
    // Each scene is entered through its portal, so the arrival lookup is part of the load.
    for (auto [scene, arrival] : {std::pair{"Cave", "Cave Exit"}, std::pair{"Game", "Cave Portal"}}) {
        player->SetPortal(arrival);
        LogCapture log;
        ASSERT_TRUE(SceneManager::Get().LoadScene(scene));
        Frames(5);
        for (const auto& e : log.Entries())
            if (e.level >= LogLevel::Warning) ADD_FAILURE() << scene << ": " << e.text;
        EXPECT_EQ(player->GetPortal(), "") << scene;
    }
}

// To the cave and back, and a revive's reload: the pool and the sound manager of the first
// scene are the only ones, and each scene's cameras go with it.
TEST_F(IslandRoadTest, SceneLoadsKeepOnePoolOneSoundManagerAndOneSetOfCameras) {
    StoredAccount();
    RunToGame();
    for (const char* scene : {"Cave", "Game", "Game"}) {
        ASSERT_TRUE(SceneManager::Get().LoadScene(scene));
        Frames(5);
        auto live = [&](auto components) {
            return std::count_if(components.begin(), components.end(), [](auto* c) { return !c->IsDestroying(); });
        };
        EXPECT_EQ(live(world.FindObjectsOfType<ObjectPool>(true)), 1) << scene;
        EXPECT_EQ(live(world.FindObjectsOfType<SoundManager>(true)), 1) << scene;
        EXPECT_EQ(live(world.FindObjectsOfType<CameraManager>(true)), 1) << scene;
        int mainCameras = 0;
        world.ForEachObject([&](SceneObject* o) { mainCameras += o->CompareTag("MainCamera") && !o->IsDestroying(); }, true);
        EXPECT_EQ(mainCameras, 1) << scene;
    }
}
