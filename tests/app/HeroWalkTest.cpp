// The runner on the shipped content, as a player's device runs it: an account that has seen
// the intro reaches "Game" with the hero at its saved place, and the shipped walk script (a
// joystick drag held for 3 s) walks the hero there; the cloud node kept in the data folder
// holds the new position and the dump shows the hero, its HP bar and the joystick.
#include "tests/app/RunnerFixture.h"

using namespace runner_test;

namespace {

struct HeroWalkTest : RunnerTest {
    // A guest who signed in and has seen the intro, last playing in "Game": the first run
    // signs in as a guest, goes through the cut-scene of "Intro" into "Game", where the
    // hero's first-run intro marks it seen.
    void MakeAccountThatHasSeenTheIntro() {
        ASSERT_EQ(Run("--input " + Script("NewcomerGuest.json") + " --seconds 20"), 0);
        std::string uid;
        json node = UserNode(&uid);
        ASSERT_TRUE(node.is_object()) << "no guest was made";
        ASSERT_EQ(node["Player"]["Intro"]["Value"], true);
        services::CloudSqliteStore cloud((folder / "data" / "cloud.db").string());
        std::string error;
        ASSERT_TRUE(cloud.WriteTree("User/" + uid + "/Scene", json{{"Value", "Game"}}, error)) << error;
    }
};

}  // namespace

TEST_F(HeroWalkTest, TheShippedWalkMovesTheHeroForwardAndTheCloudKeepsWhereItStopped) {
    MakeAccountThatHasSeenTheIntro();
    const fs::path dump = folder / "dump.json";
    ASSERT_EQ(Run("--input " + Script("HeroWalk.json") + " --seconds 20 --dump " + dump.string()), 0);

    std::ifstream in(dump);
    json scene = json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object()) << std::ifstream(folder / "run.log").rdbuf();
    EXPECT_EQ(scene["scene"], "Game");
    const json& objects = scene["objects"];
    const json hero = Find(objects, "Player");
    ASSERT_TRUE(hero.is_object()) << "the hero is in the dump";
    EXPECT_TRUE(Find(objects, "Player/Hp bar").is_object()) << "its HP bar";
    EXPECT_TRUE(Find(objects, "UI Canvas/Joystick Panel").is_object()) << "the joystick";

    // Screen up is world +z: from the saved place (20.5, 0.3, -20.8) the 3 s walk at full
    // strength goes about 15 m forward and not sideways.
    const json& pos = hero["position"];
    ASSERT_TRUE(pos.is_array());
    EXPECT_NEAR(pos[0].get<float>(), 20.5f, 0.5f);
    EXPECT_GT(pos[2].get<float>(), -20.8f + 10.f);

    const json node = UserNode();
    const json& saved = node["Position"]["Game"];
    ASSERT_TRUE(saved.is_object()) << node.dump();
    EXPECT_NEAR(saved["x"].get<float>(), pos[0].get<float>(), 0.05f);
    EXPECT_NEAR(saved["z"].get<float>(), pos[2].get<float>(), 0.05f);
    EXPECT_EQ(node["Scene"]["Value"], "Game");
}

// The shipped walk-to-the-tree script: from the saved place the hero walks up to the nearest
// tree and fells it; the cloud node's inventory holds the wood, and the dump shows the
// hero's tools and the tree's phase.
TEST_F(HeroWalkTest, TheWalkToTheTreeGathersWoodAndTheDumpShowsToolsAndPhases) {
    MakeAccountThatHasSeenTheIntro();
    const fs::path dump = folder / "dump.json";
    ASSERT_EQ(Run("--input " + Script("WalkToTree.json") + " --seconds 12 --dump " + dump.string()), 0);
    std::ifstream in(dump);
    json scene = json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object()) << std::ifstream(folder / "run.log").rdbuf();
    const json& objects = scene["objects"];

    const json tree = Find(objects, "Tree 1");
    ASSERT_TRUE(tree.is_object());
    EXPECT_GE(tree["phase"].get<int>(), 1);
    // The permanent companion may mine the rock beside the road meanwhile: only its phase is read.
    EXPECT_TRUE(Find(objects, "Rock 1")["phase"].is_number_integer());
    EXPECT_EQ(Find(objects, "Player/Hand/Axe")["equipment"]["ID"], 3);
    EXPECT_EQ(Find(objects, "Player/Hand/Sword")["equipment"]["Type"], "SWORD");
    EXPECT_EQ(Find(objects, "Player/Chest Armor")["equipment"]["ID"], 100);

    const json node = UserNode();
    bool wood = false;
    for (const auto& slot : node["Inventory"]["Items"]) wood = wood || (slot.is_object() && slot.value("ID", 0) == 1);
    EXPECT_TRUE(wood) << node["Inventory"].dump();
    std::ifstream log(folder / "run.log");
    std::string line;
    while (std::getline(log, line)) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}
