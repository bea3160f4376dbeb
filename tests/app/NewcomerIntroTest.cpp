// A fresh install under the shipped newcomer script, as `scripts/run` plays it: the guest
// sign-in, the opening cut-scene in "Intro" (skipped a few seconds in), "Game" with the
// hero's first-run intro, and the tap on "Touch to start" that gives the hero back.
#include <sstream>

#include "tests/app/RunnerFixture.h"

using namespace runner_test;

namespace {
struct NewcomerIntroTest : RunnerTest {};
}  // namespace

TEST_F(NewcomerIntroTest, ANewcomerPlaysTheCutSceneAndTheFirstRunIntroIntoGame) {
    const fs::path dump = folder / "dump.json";
    ASSERT_EQ(Run("--input " + Script("NewcomerGuest.json") + " --seconds 25 --dump " + dump.string()), 0);
    const json scene = Dump(dump);
    ASSERT_TRUE(scene.is_object()) << RunLog();
    EXPECT_EQ(scene["scene"], "Game");
    const json& objects = scene["objects"];
    EXPECT_TRUE(Find(objects, "Player").is_object()) << "the hero is there";
    // The tap took the touch-to-start screen and its blocker down and gave the HUD back.
    EXPECT_FALSE(Find(objects, "UI Canvas/UI Root/Intro_TouchToStart").is_object());
    EXPECT_FALSE(Find(objects, "UI Canvas/UI Root/TouchPreventionPanel").is_object());
    for (const char* hud : {"UI Canvas/Level Bar", "UI Canvas/Side Buttons/Side Inventory"})
        EXPECT_EQ(Find(objects, hud)["activeInHierarchy"], true) << hud;

    // The player record: its intro flag reached the user's node, and its local entry exists.
    const json node = UserNode();
    ASSERT_TRUE(node.is_object()) << "no guest was made";
    EXPECT_EQ(node["Player"]["Intro"]["Value"], true) << node["Player"].dump();
    EXPECT_TRUE(LocalObject("PLAYER").has_value());

    // The cut-scene was skipped once, and the first-run intro ended.
    for (const char* flag : {"\"UI - Intro Skip\"", "\"UI - Intro_TouchToStart\"", "\"UI - Intro_End\""}) {
        std::ifstream events(folder / "data" / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(events, line);)
            n += line.find("\"GAME_FLAG\"") != std::string::npos && line.find(flag) != std::string::npos;
        EXPECT_EQ(n, 1) << flag;
    }
    std::istringstream log(RunLog());
    for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}
