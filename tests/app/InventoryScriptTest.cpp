// The runner on the shipped content and the shipped inventory script, from a save with food,
// two wood stacks and stone, the hunger bar on and the hero a few steps from the skin
// merchant: the hunger bar's button opens the food tab, Use eats the chosen apple, a wood
// stack is chosen and part of it dropped, the side bag shows the equipment, and the hero
// walks onto the merchant's pad and stays until the skin is paid, saved and worn. Each part of
// the script is played in its own run from the same save, and what the device keeps is read
// after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "services/cloud/CloudSqliteStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kGoblinSkin = "8e3f1c52-7a4b-4d19-b6e0-2f9a1d7c3e84";
constexpr int kWood = 1, kStone = 2, kApple = 10;

struct InventoryScriptTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("islands-invscript-" + std::to_string(::getpid()));
    fs::path save = folder / "save";
    std::string uid;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    int Run(const fs::path& data, const std::string& args) {
        const std::string cmd = std::string(ISLANDS_RUNNER) + " --content " + ISLANDS_SOURCE_DIR + "/content --data-dir " +
                                data.string() + " " + args + " > " + (folder / "run.log").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    std::string Log() {
        std::ifstream in(folder / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Shipped(const std::string& name) {
        return std::string(ISLANDS_SOURCE_DIR) + "/content/Input/" + name;
    }
    static json ReadJson(const fs::path& file) {
        std::ifstream in(file);
        return json::parse(in, nullptr, false);
    }
    json UserNode(const fs::path& data) {
        json tree = services::CloudSqliteStore((data / "cloud.db").string()).LoadTree();
        return tree.contains("User") && tree["User"].contains(uid) ? tree["User"][uid] : json();
    }
    // id -> count over the slots the device keeps under "Inventory/Items".
    std::map<int, int> Items(const json& node) {
        std::map<int, int> out;
        if (!node.contains("Inventory") || !node["Inventory"].contains("Items")) return out;
        for (const auto& [key, slot] : node["Inventory"]["Items"].items())
            if (slot.is_object()) out[slot.value("ID", 0)] += slot.value("Count", 0);
        return out;
    }
    static json Find(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o.value("path", "") == path) return o;
        return json();
    }

    // A guest past the intro, last in "Game" near the merchant, hungry, with 3 apples, wood in
    // two stacks (4 and 10) and 6 stone.
    void MakeSave() {
        ASSERT_EQ(Run(save, "--input " + Shipped("NewcomerGuest.json") + " --seconds 20"), 0) << Log();
        json tree = services::CloudSqliteStore((save / "cloud.db").string()).LoadTree();
        ASSERT_TRUE(tree.contains("User") && tree["User"].size() == 1) << "no guest was made";
        uid = tree["User"].begin().key();
        services::CloudSqliteStore cloud((save / "cloud.db").string());
        const std::string user = "User/" + uid + "/";
        const json items = {{"0", {{"Index", 0}, {"ID", kApple}, {"Count", 3}}},
                            {"1", {{"Index", 1}, {"ID", kWood}, {"Count", 4}}},
                            {"2", {{"Index", 2}, {"ID", kStone}, {"Count", 6}}},
                            {"3", {{"Index", 3}, {"ID", kWood}, {"Count", 10}}}};
        std::string error;
        for (const auto& [path, value] :
             std::map<std::string, json>{{"Scene", {{"Value", "Game"}}},
                                         {"Player/Hunger System Apply", {{"Value", true}}},
                                         {"Player/Current Hunger", {{"Value", 50}}},
                                         {"Position/Game", {{"x", 14.0}, {"y", 0.3}, {"z", -20.0}}},
                                         {"Inventory/Items", items}})
            ASSERT_TRUE(cloud.WriteTree(user + path, value, error)) << path << ": " << error;
    }

    // The shipped script up to and including the first step that acts on `lastObject` (all of
    // it when empty), played on a copy of the save; the run stops 2 s (or `settle`) after
    // the last step. The scene as it stood then.
    json Play(const std::string& lastObject, const fs::path& data, double settle = 2) {
        json script = ReadJson(Shipped("InventoryAndMerchant.json"));
        json& steps = script["steps"];
        if (!lastObject.empty()) {
            size_t end = 0;
            while (end < steps.size() && steps[end].value("when_visible", "") != lastObject) ++end;
            EXPECT_LT(end, steps.size()) << "the script has no step on " << lastObject;
            steps.erase(steps.begin() + std::min(end + 1, steps.size()), steps.end());
        }
        const fs::path part = folder / "part.json";
        std::ofstream(part) << script.dump(1);
        fs::remove_all(data);
        fs::copy(save, data, fs::copy_options::recursive);
        const fs::path dump = folder / "dump.json";
        fs::remove(dump);
        EXPECT_EQ(Run(data, "--input " + part.string() + " --after-input " + std::to_string(settle) +
                                " --seconds 300 --dump " + dump.string()),
                  0)
            << Log();
        return ReadJson(dump);
    }
};

}  // namespace

TEST_F(InventoryScriptTest, TheShippedScriptEatsDropsOpensTheBagAndBuysTheMerchantsSkin) {
    MakeSave();
    if (HasFatalFailure()) return;
    const std::string inv = "UI Canvas/UI Root/Inventory/Panel/";

    // The hunger bar's button, then Use on the apple chosen for us.
    const fs::path data = folder / "data";
    json scene = Play(inv + "Detail/Use", data);
    ASSERT_TRUE(scene.is_object()) << Log();
    EXPECT_EQ(Find(scene, "UI Canvas/UI Root/Inventory")["activeInHierarchy"], true) << Log();
    EXPECT_EQ(Items(UserNode(data)), (std::map<int, int>{{kWood, 14}, {kStone, 6}, {kApple, 2}}));

    // The first wood stack chosen with a tap, the count lowered twice from all 4, dropped.
    scene = Play(inv + "Drop Panel/Confirm", data);
    ASSERT_TRUE(scene.is_object()) << Log();
    EXPECT_EQ(Items(UserNode(data)), (std::map<int, int>{{kWood, 12}, {kStone, 6}, {kApple, 2}}));

    // The side bag: the combined screen with the worn tools.
    scene = Play("UI Canvas/Side Buttons/Side Inventory", data);
    ASSERT_TRUE(scene.is_object()) << Log();
    const std::string combined = "UI Canvas/UI Root/CombinedInventory/Panel/Equipment/";
    EXPECT_EQ(Find(scene, "UI Canvas/UI Root/CombinedInventory")["activeInHierarchy"], true) << Log();
    for (const char* tool : {"Sword", "Pickaxe", "Axe"})
        EXPECT_EQ(Find(scene, combined + tool + "/Level").value("text", ""), "Lv. 1") << tool;

    // The whole script: the walk onto the merchant's pad, paid from both kinds; the skin is
    // saved and the hero wears it.
    scene = Play("", data, 12);
    ASSERT_TRUE(scene.is_object()) << Log();
    const json node = UserNode(data);
    EXPECT_EQ(Items(node), (std::map<int, int>{{kWood, 2}, {kStone, 1}, {kApple, 2}}));
    EXPECT_EQ(node["Player"]["currentSkin"].value("Value", ""), kGoblinSkin) << node["Player"].dump();
    EXPECT_NE(node["Player"]["ownedSkins"].dump().find(kGoblinSkin), std::string::npos);
    EXPECT_EQ(Find(scene, "Player/Model").value("skin", ""), kGoblinSkin);
    EXPECT_EQ(Log().find("[error]"), std::string::npos) << Log();
}
