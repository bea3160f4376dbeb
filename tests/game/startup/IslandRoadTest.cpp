// The shipped "Game" scene under the shipped build-site script: an account just past the
// intro, carrying wood and stone, walks from its start onto the first build site; the island
// behind it opens, is saved, and is still open after a relaunch. Also: the shipped world
// content loads without an error, in "Game" and in "Cave".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/content/SceneManager.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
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
#include "game/characters/Companion.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldSummon.h"
#include "game/world/WorldTeleport.h"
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

// Plays the shipped scenes and reads the outcome from scene objects, the world record, the
// navigation mesh and the cloud double. Most tests store an account, run to "Game", act through
// replayed input, warps or a forced completion, and then let time pass before checking, because
// openings and cloud writes take frames to finish. The world record keeps an opened island under
// the GUID of the build site that opened it, which is why this site's GUID stands for Stone
// Island.
constexpr const char* kStoneIslandSite = "cc8d84e1-919c-48f8-bac7-320a27a33120";

struct IslandRoadTest : shipped_game::ShippedGameTest {
    bool PathAcross(Vector3 from, Vector3 to) {
        NavMeshPath path;
        // A path whose status is anything but COMPLETE counts as no path, so a route that stops at
        // a gap or a fence can't pass for a crossing.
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
    // Before it opens, the island is both inactive and 3 units below its place, so opening has to
    // switch it on and also bring it up to 0.
    EXPECT_FALSE(stone->ActiveSelf());
    EXPECT_FLOAT_EQ(stone->GetTransform()->GetPosition().y, -3.f);
    const Vector3 start = Hero();
    // The two points lie on either side of the fence. Showing that no path exists now is what
    // gives meaning to the same call succeeding later.
    EXPECT_FALSE(PathAcross({38, 0, -20}, {45, 0, -20}));

    // The replay feeds its input during the frames that follow, so nothing has moved yet when this
    // returns. The waits below are timed to the script: the walk first, then the deposit and the
    // opening.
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
    // What is left of items 1 and 2 after the site has taken its cost. A deposit that took too
    // little or was charged twice would change these counts.
    EXPECT_EQ(SaveManager::Instance()->InventoryController()->GetItemCount(1), 5);
    EXPECT_EQ(SaveManager::Instance()->InventoryController()->GetItemCount(2), 3);
    // The record already holds the island, but its cloud write goes out over later frames, so the
    // node is read only after these.
    Frames(20);
    EXPECT_NE(cloud.Peek("User/" + uid + "/World/IslandParts").GetRawJsonValue().find(kStoneIslandSite), std::string::npos);
    for (const auto& e : log.Entries())
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;

    // A relaunch: the records from the device and the user's node, then the scene again.
    const std::string node = cloud.Peek("User/" + uid).GetRawJsonValue();
    // The user's node was copied to a string first, so the load below gets what the cloud held at
    // this moment. Destroying the manager at once drops the records in memory; otherwise
    // Instance() would hand back the old ones and the reload would prove nothing.
    world.DestroyImmediate(SaveManager::Instance());
    // Cleared before registering again, so no hook of the first run stays listed beside its new
    // copy.
    SaveManager::ClearRecordHooks();
    SaveRecordHooks::RegisterAll();
    SaveManager::Instance()->DatabaseController()->SetUserID(uid);
    SaveManager::Instance()->LoadFromDatabase(DataSnapshot(uid, nlohmann::json::parse(node)));
    // Checked before the scene loads, to tell a record that failed to load from a scene that
    // failed to follow its record.
    ASSERT_TRUE(WorldRecord().ContainIsland(kStoneIslandSite));
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    Frames(2);
    stone = Root("Stone Island");
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(stone->ActiveSelf());
    // Two frames after the load the island is already at 0, so a saved island is put in place
    // directly and doesn't need the seconds that the first opening took.
    EXPECT_FLOAT_EQ(stone->GetTransform()->GetPosition().y, 0.f);
    // The finished site stays inactive after the relaunch, so it can't ask for its cost a second
    // time.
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
    // The hero is moved 5 units out of the trigger, so the warp after the unlock is a new entry
    // and not a stay in a trigger he already stood in.
    PlayerManager::Instance()->Movement()->Warp({-12, 0, -45});
    Frames(10);

    // The rock's GUID is put straight into the world record instead of having the hero break it.
    // The portal and the rock answer within this call: both checks below run with no frame in
    // between.
    WorldRecord().AddBreakObject(rock->GetComponent<WorldEnviromentObject>()->guid);
    EXPECT_TRUE(portal->isUnlock);
    EXPECT_FALSE(rock->ActiveSelf());
    PlayerManager::Instance()->Movement()->Warp({-12, 0, -40});
    // Runs one frame at a time and stops at the first frame of the new scene, with 300 frames as
    // the limit. If the portal never fires, the assertion below reports the scene that is still
    // active.
    for (int i = 0; i < 300 && world.GetActiveScene().name == "Game"; ++i) Frames(1);
    ASSERT_EQ(world.GetActiveScene().name, "Cave");
    Frames(5);
    const Vector3 hero = Hero();
    EXPECT_NEAR(hero.x, 0.f, 0.05f);
    EXPECT_NEAR(hero.z, 6.5f, 0.05f);
    auto* player = SaveManager::Instance()->PlayerController();
    // The portal name is emptied once the arrival has used it, so a later load doesn't place the
    // hero by it again.
    EXPECT_EQ(player->GetPortal(), "");
    // The hero left from z = -40, inside the trigger, but -42.5 is kept, which lies between that
    // point and the free ground tried earlier at -45.
    const Vector3 left = player->GetLastestSavedPositon("Game");
    EXPECT_NEAR(left.z, -42.5f, 1e-3f) << "the position kept for Game is the portal's safe point";
}

TEST_F(IslandRoadTest, TheBuiltBridgeOpensThePathToTheIsletAndIsSaved) {
    StoredAccount();
    RunToGame();
    SceneObject* forest = Root("Forest Island");
    auto* site = forest->GetTransform()->Find("Build Site Bridge")->GetSceneObject()->GetComponent<WorldCollector>();
    // The points lie on either side of the gap, and no path may join them before the bridge
    // stands.
    EXPECT_FALSE(PathAcross({-18, 0, -20}, {-26, 0, -20}));
    // Completes the site by a call, without the hero walking there, so the test covers only what
    // follows a completion.
    site->ForceComplete();
    Seconds(1.1f);
    EXPECT_TRUE(PathAcross({-18, 0, -20}, {-26, 0, -20}));
    EXPECT_TRUE(WorldRecord().ContainBridge(site->collectGuid));
    // The record held the bridge before these frames; they are for its write to the cloud.
    Frames(10);
    EXPECT_NE(cloud.Peek("User/" + uid + "/World/Bridge").GetRawJsonValue().find(site->collectGuid), std::string::npos);
}

TEST_F(IslandRoadTest, TheShippedWorldContentLoadsWithoutAnError) {
    SaveRecordHooks::RegisterAll();
    auto* player = SaveManager::Instance()->PlayerController();
    // Set before the first load, so both scenes start for a player who is past the intro.
    player->SetIntro(true);
    // Each scene is entered through its portal, so the arrival lookup is part of the load.
    for (auto [scene, arrival] : {std::pair{"Cave", "Cave Exit"}, std::pair{"Game", "Cave Portal"}}) {
        // Names the portal to be looked up in the scene about to load: the cave is entered at
        // "Cave Exit", and "Game" at "Cave Portal".
        player->SetPortal(arrival);
        // Made before the load so that messages of the load itself are caught, and made anew for
        // each scene so a failure names the right one. Warnings fail here too, while the
        // play-through tests in this file fail only on errors.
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
    // The second "Game" is loaded over "Game" itself, the case where old and new copies of the
    // same objects meet.
    for (const char* scene : {"Cave", "Game", "Game"}) {
        ASSERT_TRUE(SceneManager::Get().LoadScene(scene));
        Frames(5);
        // Objects already marked for destruction can still be found, so they are left out; only
        // the ones that stay are counted.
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

namespace {

// Every build site's GUID that opens an island in the shipped "Game".
std::vector<std::string> IslandSiteGuids() {
    // Reads the content file and not the loaded world, because the GUIDs are needed for the save
    // before any scene is up.
    std::ifstream in(std::string(ISLANDS_SOURCE_DIR) + "/content/Scenes/Game.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, std::string> guidOf;  // by collector id
    std::vector<std::string> collectors;
    // One walk gathers two things, as an island may come before its collector in the file. A
    // collector with id "a" and collectGuid "g" gives guidOf["a"] = "g"; an island entry referring
    // to "a" adds "a" to the list; the loop after the walk turns that into "g". It is a
    // std::function because it calls itself for the children.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const auto f = c.value("fields", nlohmann::json::object());
            if (c.value("type", "") == "WorldCollector" && o.contains("id")) guidOf[o["id"]] = f.value("collectGuid", "");
            if (c.value("type", "") == "WorldIsland")
                for (const auto& e : f.value("islandDatas", nlohmann::json::array()))
                    collectors.push_back(e["Collector"]["ref"].get<std::string>());
        }
        for (const auto& k : o.value("children", nlohmann::json::array())) walk(k);
    };
    for (const auto& r : scene["roots"]) walk(r);
    std::vector<std::string> out;
    for (const std::string& id : collectors) out.push_back(guidOf[id]);
    return out;
}

}  // namespace

// A save with every island open: each island stands in place and every creature and companion
// of the chain is out, with no error logged. The frame benchmark stands on this much.
TEST_F(IslandRoadTest, WithEveryIslandOpenTheChainSpawnsItsCreaturesAndCompanions) {
    SaveRecordHooks::RegisterAll();
    StartupLinks::Install();
    uid = cloud.AddUser().userId;
    cloud.SignInAs(0, uid);
    nlohmann::json node = {{"Version", {{"Value", "1.3.0"}}},
                           {"Scene", {{"Value", "Game"}}},
                           {"Player", {{"Intro", {{"Value", true}}}, {"Level", {{"Value", 8}}}}}};
    const std::vector<std::string> guids = IslandSiteGuids();
    // The seven islands named below each need a site in the save, so fewer GUIDs would make the
    // later checks pointless.
    ASSERT_GE(guids.size(), 7u);
    // Builds the saved list with its index as key: the first GUID goes to
    // World/IslandParts/0/Value, the second to World/IslandParts/1/Value.
    for (size_t i = 0; i < guids.size(); ++i) node["World"]["IslandParts"][std::to_string(i)]["Value"] = guids[i];
    cloud.SeedValue("User/" + uid, node);
    auto* account = SaveManager::Instance()->DatabaseController();
    // The device's record gets the same user id as the seeded node. With the guest login type
    // stored as well, start-up finds this account and loads that node.
    account->SetUserID(uid);
    account->SetLoginType(SaveDatabase::LoginType::GUEST);
    LogCapture log;
    RunToGame();
    for (const char* island : {"Stone Island", "Meadow Island", "Iron Isle", "Pine Isle", "Crystal Isle", "Elder Grove", "Boss Arena"}) {
        SceneObject* root = Root(island);
        ASSERT_NE(root, nullptr) << island;
        EXPECT_TRUE(root->ActiveSelf()) << island;
        EXPECT_NEAR(root->GetTransform()->GetPosition().y, 0.f, 1e-3f) << island;
    }
    int npcs = 0, companions = 0;
    // A companion is an NPC that also has a Companion component, so it is counted in both numbers:
    // the 60 include the 5. Dead NPCs count in neither.
    for (NPC* npc : world.FindObjectsOfType<NPC>())
        if (!npc->isDie) {
            ++npcs;
            if (npc->GetSceneObject()->GetComponent<Companion>()) ++companions;
        }
    EXPECT_GE(npcs, 60);
    EXPECT_GE(companions, 5);
    // Every NPC beacon has its creature out.
    for (NPCBeacon* beacon : world.FindObjectsOfType<NPCBeacon>())
        if (!dynamic_cast<WorldSummon*>(beacon))
            EXPECT_NE(beacon->GetSpawnedNPC(), nullptr) << WorldContentCheck::PathOf(beacon->GetSceneObject());
    size_t worldObjects = 0;
    SceneObject* ui = Root("UI Canvas");
    // Returning at the canvas leaves out its whole subtree, so interface objects don't fill up the
    // number meant for the world.
    std::function<void(Transform*)> count = [&](Transform* t) {
        if (t->GetSceneObject() == ui) return;
        ++worldObjects;
        for (int i = 0; i < t->GetChildCount(); ++i) count(t->GetChild(i));
    };
    for (Transform* r : world.GetActiveScene().roots) count(r);
    // The counts are lower bounds, so added content doesn't break the test while a chain that
    // fails to spawn does.
    EXPECT_GE(worldObjects, 300u);
    std::cout << "every island open: " << npcs << " NPCs (" << companions << " companions), " << worldObjects
              << " world objects\n";
    for (const auto& e : log.Entries())
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;
}

// The teleport on the start island lands on Stone Island: its site comes with that island.
TEST_F(IslandRoadTest, TheWestTeleportSiteAppearsOnlyWithTheIslandItLandsOn) {
    StoredAccount();
    RunToGame();
    Transform* forest = Root("Forest Island")->GetTransform();
    SceneObject* site = forest->Find("Build Site Teleport")->GetSceneObject();
    auto* west = forest->Find("Teleport West")->GetSceneObject()->GetComponent<WorldTeleport>();
    EXPECT_FALSE(site->ActiveSelf());
    EXPECT_FALSE(west->IsTargetOpen());
    // Only the island's own build site is completed. The teleport's site must then appear as a
    // result, with nothing done to it directly.
    forest->Find("Build Site Stone Island")->GetSceneObject()->GetComponent<WorldCollector>()->ForceComplete();
    Seconds(2.5f);
    EXPECT_TRUE(Root("Stone Island")->ActiveSelf());
    EXPECT_TRUE(west->IsTargetOpen());
    EXPECT_TRUE(site->ActiveSelf());
    // The site was inactive when the scene loaded, so besides being switched on it must have gone
    // through its own set-up by now.
    EXPECT_TRUE(site->GetComponent<WorldCollector>()->IsInit());
}

// The boss gate's site stands on the ground like every other: the hero's stepping on it right
// after a warp out of another trigger (the locked cave portal's) starts the deposit, and his
// stepping off ends it.
TEST_F(IslandRoadTest, TheBossGateSiteTakesTheHeroOnAndOffAfterAWarpOutOfTheCavePortal) {
    StoredAccount();
    RunToGame();
    auto* site = Root("Boss Gate")->GetTransform()->Find("Build Site Boss Arena")->GetSceneObject()->GetComponent<WorldCollector>();
    ASSERT_NE(site, nullptr);
    auto* box = site->GetSceneObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The bottom of the box is its centre less half its height: a box 2 high centred at 1 gives 1
    // - 2 * 0.5 = 0.
    EXPECT_FLOAT_EQ(box->center.y - box->size.y * 0.5f, 0.f) << "the trigger's floor is the ground";
    // The second round shows that stepping off leaves the site ready to start again, and that the
    // warp between the two triggers works more than once.
    for (int round = 0; round < 2; ++round) {
        PlayerManager::Instance()->Movement()->Warp({-12, 0, -40});
        Frames(5);
        PlayerManager::Instance()->Movement()->Warp(site->GetTransform()->GetPosition());
        Frames(5);
        EXPECT_TRUE(site->IsTicking()) << "round " << round;
        // A point away from both the site and the portal, so the deposit can only end because the
        // hero left.
        PlayerManager::Instance()->Movement()->Warp({10, 0, -38});
        Frames(5);
        EXPECT_FALSE(site->IsTicking()) << "round " << round;
    }
}
