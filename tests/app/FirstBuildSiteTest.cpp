// The runner on the shipped content: an account that has seen the intro and carries wood and
// stone plays the shipped build-site script; the island behind the first build site opens,
// the embedded cloud keeps the opening, and the next run starts with the island in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunnerFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kStoneIslandSite = "cc8d84e1-919c-48f8-bac7-320a27a33120";

struct FirstBuildSiteTest : runner_test::RunnerTest {
    services::CloudSqliteStore Cloud() { return services::CloudSqliteStore((folder / "data" / "cloud.db").string()); }
    std::string Log() { return RunLog(); }
};

}  // namespace

TEST_F(FirstBuildSiteTest, TheShippedScriptOpensTheFirstIslandWhichStaysOpenAfterARelaunch) {
    // A guest made by the first run, past the intro, last in "Game", with 15 wood and 8 stone.
    ASSERT_EQ(Run("--input " + Script("NewcomerGuest.json") + " --seconds 20"), 0);
    std::string uid;
    ASSERT_TRUE(UserNode(&uid).is_object()) << "no guest was made";
    std::string error;
    ASSERT_TRUE(Cloud().WriteTree("User/" + uid + "/Scene", json{{"Value", "Game"}}, error)) << error;
    const json items = {{"0", {{"Index", 0}, {"ID", 1}, {"Count", 15}}}, {"1", {{"Index", 1}, {"ID", 2}, {"Count", 8}}}};
    ASSERT_TRUE(Cloud().WriteTree("User/" + uid + "/Inventory/Items", items, error)) << error;

    const fs::path dump = folder / "dump.json";
    ASSERT_EQ(Run("--input " + Script("FirstBuildSite.json") + " --seconds 14 --dump " + dump.string()), 0);
    json scene = Dump(dump);
    ASSERT_TRUE(scene.is_object()) << std::ifstream(folder / "run.log").rdbuf();
    EXPECT_EQ(Find(scene["objects"], "Stone Island")["activeSelf"], true) << std::ifstream(folder / "run.log").rdbuf();
    const json node = UserNode();
    EXPECT_NE(node["World"]["IslandParts"].dump().find(kStoneIslandSite), std::string::npos) << node["World"].dump();

    // The next run: the island stands in place and its build site is gone. Its closing line
    // says how far the account got: the FOREST quest its record holds and the island opened.
    const std::string quest = "7d7be67b-006f-419a-89fb-5f34ef1d94a9";
    ASSERT_TRUE(Cloud().WriteTree("User/" + uid + "/Quest/Current", json{{"FOREST", {{"Value", quest}}}}, error)) << error;
    ASSERT_EQ(Run("--seconds 8 --dump " + dump.string()), 0);
    EXPECT_NE(Log().find(" quest=" + quest + " islands_opened=1\n"), std::string::npos) << Log();
    scene = Dump(dump);
    ASSERT_TRUE(scene.is_object()) << std::ifstream(folder / "run.log").rdbuf();
    const json stone = Find(scene["objects"], "Stone Island");
    EXPECT_EQ(stone["activeSelf"], true);
    EXPECT_EQ(Find(scene["objects"], "Forest Island/Build Site Stone Island")["activeSelf"], false);
}
