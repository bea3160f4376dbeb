// The runner's content check: the shipped content passes, and each small broken content root
// (a quiet base with one fault laid over it) gives exactly its one line, naming the file and
// the JSON pointer, and exit status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/check/CodeNames.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the real runner as a child process on a content root and judges it by exit status and
// printed lines. Root builds a scratch copy of the base fixture, Check runs the command and splits
// its log into faults, and the tests compare those with the expected text. The parameterised cases
// take their fault from a fixture folder of the same name; the last test generates its files from
// the code_names lists, leaving one name out. Since a case must give exactly one line, the base
// and the generated files have to be free of other faults.
const fs::path kFixtures = fs::path(ISLANDS_FIXTURES_DIR) / "check";

// A status of -1 means the command did not exit normally, so it matches neither the 0 nor the 1
// the tests expect. The whole output is kept for the failure messages.
struct CheckRun {
    int status = -1;
    std::vector<std::string> faults;  // every line but the closing one
    std::string output;
};

// The process id in the folder name keeps test processes running at the same time apart. SetUp
// clears the folder first, because a run that was killed never reached TearDown and its id can
// come round again.
struct ContentCheckTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("islands-contentcheck-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Both output streams go to one log, which is read back after the command has ended. Each call
    // overwrites that log, while the data folder is shared by the calls of one test.
    CheckRun Check(const fs::path& root) {
        const fs::path log = folder / "check.log";
        const std::string cmd = std::string(ISLANDS_RUNNER) + " --check-content --content " + root.string() +
                                " --data-dir " + (folder / "data").string() + " > " + log.string() + " 2>&1";
        CheckRun run;
        const int raw = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256, and WEXITSTATUS turns it back into 1.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(log);
        std::stringstream all;
        all << in.rdbuf();
        run.output = all.str();
        std::istringstream lines(run.output);
        // Any line without the closing line's prefix counts as a fault, so an unexpected log
        // message or a loader error also breaks the expected count.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("islands: content check", 0) != 0) run.faults.push_back(line);
        return run;
    }

    // The quiet base with the case's files laid over it.
    fs::path Root(const std::string& name) {
        const fs::path root = folder / name;
        fs::copy(kFixtures / "base", root, fs::copy_options::recursive);
        // A generated case such as "sound" may have no fixture folder and then starts from the
        // plain base. Where there is one, overwrite_existing is needed, as a case file may replace
        // a base file of the same path and the copy would otherwise throw.
        if (fs::exists(kFixtures / name))
            fs::copy(kFixtures / name, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return root;
    }
    // Replaces the whole file, not single fields, and makes the missing parent folders, since a
    // base need not hold "Sound" or "Fx".
    static void Write(const fs::path& file, const json& doc) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << doc.dump(2);
    }
};

}  // namespace

TEST_F(ContentCheckTest, TheShippedContentHasNoFault) {
    CheckRun run = Check(fs::path(ISLANDS_SOURCE_DIR) / "content");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.faults.empty()) << run.output;
    // Shows that the check really ran: a runner that exited with 0 and printed nothing would
    // satisfy the two expectations above.
    EXPECT_NE(run.output.find("islands: content check of"), std::string::npos) << run.output;
}

// The other cases build on this: a fault in the base would add its line to each of them and break
// their count of one.
TEST_F(ContentCheckTest, TheQuietBaseHasNoFault) {
    CheckRun run = Check(Root("base"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.faults.empty()) << run.output;
}

// One broken root per rule: its folder under tests/fixtures/check, and the one line it gives.
struct BrokenCase {
    const char* name;
    const char* line;  // the line starts with the root's path and then this
};

class ContentCheckCaseTest : public ContentCheckTest, public ::testing::WithParamInterface<BrokenCase> {};

// Only the start of the line is compared, so an entry may stop before text that it does not pin
// down, as "guid-repeated" does after "is also at ". The count is asserted first because faults[0]
// needs an element.
TEST_P(ContentCheckCaseTest, GivesItsOneLineAndFails) {
    const BrokenCase& c = GetParam();
    const fs::path root = Root(c.name);
    CheckRun run = Check(root);
    EXPECT_EQ(run.status, 1) << run.output;
    ASSERT_EQ(run.faults.size(), 1u) << run.output;
    EXPECT_EQ(run.faults[0].rfind(root.string() + "/" + c.line, 0), 0u) << run.faults[0];
}

// `name` serves as fixture folder, scratch folder and test name at once, so a new entry needs a
// folder of that name and a name no other entry uses.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentCheckCaseTest,
    ::testing::Values(
        BrokenCase{"missing-asset", "UI/Badge.prefab.json: /root/components/0/fields/sharedMesh: no asset at 'Mesh/Nothing'"},
        BrokenCase{"missing-ref", "UI/Badge.prefab.json: /root/components/0/fields/follow: no object or component has the id 'buton'"},
        BrokenCase{"missing-screen", "UI/Side/Map.prefab.json: /root/components/0/fields/resourcePath: no template at 'UI/Mapp'"},
        BrokenCase{"unknown-tag", "Scenes/Game.scene.json: /roots/0/tag: the project settings list no tag 'Enemmy'"},
        BrokenCase{"portal-scene", "Scenes/Game.scene.json: /roots/0/components/1/fields/sceneName: no scene is named 'Caev'"},
        BrokenCase{"guid-empty", "Scenes/Game.scene.json: /roots/0/components/0/fields/beaconGuid: this companion beacon has no GUID; what it saves has no key"},
        BrokenCase{"guid-repeated", "Scenes/Game.scene.json: /roots/1/components/0/fields/collectGuid: the GUID 'site-1' of this build site is also at "},
        BrokenCase{"chest-guid-repeated", "Scenes/Game.scene.json: /roots/1/components/0/fields/guid: the GUID 'chest-1' of this treasure chest is also at "},
        BrokenCase{"altar-guid-empty", "Scenes/Game.scene.json: /roots/0/components/0/fields/guid: this summon altar has no GUID; what it saves has no key"},
        BrokenCase{"beacon-twice", "Scenes/Game.scene.json: /roots/1/children/0: a beacon that spawns at start stands on an island a build site opens; switch its startSpawn off"},
        BrokenCase{"portal-safe-point", "Scenes/Game.scene.json: /roots/0: the portal's safe point lies inside its own trigger; move it out"},
        BrokenCase{"animator-trigger", "Animation/Wolf.json: /parameters: no Trigger parameter 'OnDie', which code sets (Enemy in "},
        BrokenCase{"string-key", "Item/Wood.json: /NameLocal: the string table 'en/Item' has no key 'item_wod'"},
        BrokenCase{"item-unnamed", "Item/Wood.json: /DescLocal: this item has no description in the string tables; give it a {\"table\", \"key\"}"},
        BrokenCase{"item-blank-name", "Item/Wood.json: /NameLocal: the string table 'en/Item' has no text for 'item_wood'"},
        BrokenCase{"flag-event-empty", "UI/Badge.prefab.json: /root/components/1/fields/additionInfo: this AnalyticsFlagEvent has no additionInfo; its flag cannot be told from the others"},
        BrokenCase{"flag-event-unbound", "UI/Badge.prefab.json: /root/components/1: no button or animation calls Event on this AnalyticsFlagEvent; it never sends its flag"},
        BrokenCase{"panel-rows-short", "UI/Floating Craft.prefab.json: /root/components/0/fields/detailCraftRecipes: 1 ingredient rows, but 'Craft/Wall' has 2 ingredient lines"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "guid-empty" becomes "guid_empty".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

// What code names by text, one left out of otherwise complete content: the sound aliases of a
// scene's sound manager, the templates the pool hands out, the cameras a scene shows, the keys
// of a string table.
TEST_F(ContentCheckTest, ANameCodeUsesThatNoContentProvidesIsOneLine) {
    // `make` writes its files over a fresh base; `line` is the full text after the root's path,
    // compared whole and not as a prefix.
    struct Case {
        std::string name;
        std::function<void(const fs::path& root)> make;
        std::string line;
    };
    // The last name of each list is the one left out. back() requires the lists to hold at least
    // one name.
    const std::string lastSound = code_names::SoundAliases().back();
    const std::string lastPool = code_names::PoolPaths().back();
    const std::vector<Case> cases = {
        {"sound",
         [](const fs::path& root) {
             Write(root / "Sound/Clip.json", {{"type", "AudioClip"}, {"length", 0.4}});
             json datas = json::array();
             const auto& names = code_names::SoundAliases();
             // Stops one short of the end: of three aliases, 0 and 1 are written and the third is
             // missing. They can all share one clip, as only the alias is under test.
             for (size_t i = 0; i + 1 < names.size(); ++i) datas.push_back({{"Alias", names[i]}, {"Clip", {{"asset", "Sound/Clip"}}}});
             // In these initialisers a list of key-value pairs becomes an object, and one more
             // pair of braces makes it an array of one element; hence /roots/0/components/0 in the
             // expected line.
             Write(root / "Scenes/Game.scene.json",
                   {{"roots", {{{"id", "sounds"}, {"active", false},
                                {"components", {{{"type", "SoundManager"}, {"fields", {{"soundDatas", datas}}}}}}}}}});
         },
         "Scenes/Game.scene.json: /roots/0/components/0/fields/soundDatas: no sound with a clip has the alias '" + lastSound +
             "', which code plays"},
        {"pool",
         [](const fs::path& root) {
             Write(root / "Fx/Puff.prefab.json", {{"root", {{"id", "puff"}}}});
             // Each resource path gets a stub template, so that the left-out pool name remains the
             // only thing to report.
             for (const std::string& path : code_names::ResourcePaths())
                 Write(root / (path + ".prefab.json"), {{"root", {{"id", "stub"}}}});
             json pools = json::array();
             const auto& paths = code_names::PoolPaths();
             for (size_t i = 0; i + 1 < paths.size(); ++i) pools.push_back({{"Alias", paths[i]}, {"Path", "Fx/Puff"}});
             Write(root / "Scenes/Game.scene.json",
                   {{"roots", {{{"id", "pool"}, {"active", false},
                                {"components", {{{"type", "ObjectPool"}, {"fields", {{"createPools", pools}}}}}}}}}});
         },
         "Scenes/Game.scene.json: /roots/0/components/0/fields/createPools: no template or pool alias is named '" + lastPool +
             "', which code asks the pool for"},
        {"camera",
         [](const fs::path& root) {
             // The camera root does have a child, but under another name. The beacon in the second
             // root is what calls for the camera, and its GUID is filled in because an empty one
             // would be a fault of its own.
             Write(root / "Scenes/Game.scene.json",
                   {{"roots",
                     {{{"id", "cameras"}, {"active", false},
                       {"components", {{{"type", "CameraManager"}, {"fields", {{"customCameraRoot", {{"ref", "custom"}}}}}}}},
                       {"children", {{{"id", "custom"}, {"children", {{{"id", "other"}, {"name", "Other Camera"}}}}}}}},
                      {{"id", "beacon"}, {"active", false},
                       {"components", {{{"type", "CompanionSpawnBeacon"}, {"fields", {{"beaconGuid", "b-1"}}}}}}}}}});
         },
         "Scenes/Game.scene.json: /roots/0/components/0/fields/customCameraRoot: no custom camera is named "
         "'QuestNavigationCamera', which a companion beacon shows"},
        {"string-code",
         [](const fs::path& root) {
             json table = json::object();
             std::string left;
             // Each UI key is written only when the next one turns up, so the last never is: from
             // a, b, c the table gets a and b, and `left` ends as c.
             for (const auto& [t, key] : code_names::StringKeys())
                 if (t == "UI") {
                     if (!left.empty()) table[left] = "text";
                     left = key;
                 }
             Write(root / "Localization/en/UI.json", table);
         },
         "Localization/en/UI.json: /" + [] {
             // Finds that same last UI key again, because the expected line is built with the
             // list, before `make` has run. For a last key c it reads "/c: no key 'c', which code
             // shows".
             std::string last;
             for (const auto& [t, key] : code_names::StringKeys())
                 if (t == "UI") last = key;
             return last + ": no key '" + last + "', which code shows";
         }()},
    };
    // Each case has its own root, so files written for one cannot hide or add a fault in the next.
    // A wrong count ends the whole test, and the cases after it do not run.
    for (const Case& c : cases) {
        const fs::path root = Root(c.name);
        c.make(root);
        CheckRun run = Check(root);
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.output;
        ASSERT_EQ(run.faults.size(), 1u) << c.name << "\n" << run.output;
        EXPECT_EQ(run.faults[0], root.string() + "/" + c.line) << c.name;
    }
}
