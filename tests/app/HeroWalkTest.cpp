// The runner on the shipped content, as a player's device runs it: an account that has seen
// the intro reaches "Game" with the hero at its saved place, and the shipped walk script (a
// joystick drag held for 3 s) walks the hero there; the cloud node kept in the data folder
// holds the new position and the dump shows the hero, its HP bar and the joystick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "services/cloud/CloudSqliteStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct HeroWalkTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("islands-herowalk-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    int Run(const std::string& args) {
        const std::string cmd = std::string(ISLANDS_RUNNER) + " --content " + ISLANDS_SOURCE_DIR + "/content --data-dir " +
                                (folder / "data").string() + " " + args + " > " + (folder / "run.log").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    std::string Script(const std::string& name) { return std::string(ISLANDS_SOURCE_DIR) + "/content/Input/" + name; }

    // The user's node in the embedded cloud of the data folder.
    json UserNode(std::string* uid = nullptr) {
        services::CloudSqliteStore cloud((folder / "data" / "cloud.db").string());
        json tree = cloud.LoadTree();
        if (!tree.contains("User") || tree["User"].size() != 1) return json();
        if (uid) *uid = tree["User"].begin().key();
        return tree["User"].begin().value();
    }

    // A guest who signed in and has seen the intro, last playing in "Game": the first run
    // signs in as a guest into "Intro" (where the hero's first-run intro marks it seen);
    // the intro's cut-scene would then take the account to "Game".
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

json Find(const json& objects, const std::string& path) {
    for (const auto& o : objects)
        if (o.value("path", "") == path) return o;
    return json();
}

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
