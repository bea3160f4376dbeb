// A fresh install played through the FOREST quest chain by the playthrough driver on the
// runner's own frame loop: the guest sign-in and the cut-scene of the shipped newcomer
// script, then the joystick steered quest by quest. The run ends with the chain, logs no
// error, clears every quest once in the chain's order and opens every island; a relaunch on
// the same data folder comes back exactly where the run stopped; and the same seed plays the
// same run again.
#include <sqlite3.h>

#include <functional>
#include <map>
#include <sstream>

#include "tests/app/RunnerFixture.h"

using namespace runner_test;

namespace {

// Game time is played at the runner's usual 60 frames a second.
constexpr const char* kPlay = " --seconds 3600 --seed 20261230";

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// The FOREST chain as the content names it, root first.
std::vector<std::string> ContentChain() {
    const fs::path folder = fs::path(ISLANDS_SOURCE_DIR) / "content" / "Quest";
    std::map<std::string, std::string> nextByGuid;  // guid -> the next quest's guid
    std::map<std::string, std::string> guidByAsset;
    std::map<std::string, std::string> nextAssetByGuid;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".json") continue;
        const json q = ReadJson(e.path());
        const std::string guid = q.value("guid", "");
        guidByAsset["Quest/" + e.path().stem().string()] = guid;
        if (q.contains("nextQuest") && q["nextQuest"].is_object()) nextAssetByGuid[guid] = q["nextQuest"].value("asset", "");
    }
    std::vector<std::string> chain{"e57b7cbf-13d9-46ca-9f59-935990d536f2"};
    while (chain.size() < 200) {
        auto it = nextAssetByGuid.find(chain.back());
        if (it == nextAssetByGuid.end()) break;
        chain.push_back(guidByAsset[it->second]);
    }
    return chain;
}

// Every island a build site opens in "Game": the site's guid and its object's path.
std::map<std::string, std::string> SceneIslands() {
    const json scene = ReadJson(fs::path(ISLANDS_SOURCE_DIR) / "content" / "Scenes" / "Game.scene.json");
    std::map<std::string, std::pair<std::string, std::string>> siteById;  // id -> collectGuid, path
    std::vector<std::string> siteIds;
    std::function<void(const json&, const std::string&)> walk = [&](const json& o, const std::string& parent) {
        const std::string path = parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
        for (const json& c : o.value("components", json::array())) {
            const json fields = c.value("fields", json::object());
            if (c.value("type", "") == "WorldCollector") siteById[o.value("id", "")] = {fields.value("collectGuid", ""), path};
            if (c.value("type", "") == "WorldIsland")
                for (const json& d : fields.value("islandDatas", json::array()))
                    if (d.contains("Collector")) siteIds.push_back(d["Collector"].value("ref", ""));
        }
        for (const json& child : o.value("children", json::array())) walk(child, path);
    };
    for (const json& root : scene["roots"]) walk(root, "");
    std::map<std::string, std::string> out;
    for (const std::string& id : siteIds) out[siteById[id].first] = siteById[id].second;
    return out;
}

struct PlaythroughTest : RunnerTest {
    // The driver's command on a data folder of its own below the test's folder.
    std::string PlayCommand(const std::string& name) {
        return std::string(ISLANDS_PLAYTHROUGH) + " --content " + ISLANDS_SOURCE_DIR + "/content --data-dir " +
               (folder / name).string() + " --input " + Script("NewcomerGuest.json") + kPlay + " --report " +
               (folder / (name + ".report.json")).string() + " > " + (folder / (name + ".log")).string() + " 2>&1";
    }
    json Play(const std::string& name, std::string* log = nullptr) {
        EXPECT_EQ(std::system(PlayCommand(name).c_str()), 0) << Text(folder / (name + ".log"));
        if (log) *log = Text(folder / (name + ".log"));
        return ReadJson(folder / (name + ".report.json"));
    }
    // Two runs side by side, each a process of its own.
    std::pair<json, json> PlayTwo(const std::string& a, const std::string& b) {
        const std::string cmd = "(" + PlayCommand(a) + "; echo $? > " + (folder / (a + ".rc")).string() + ") & (" +
                                PlayCommand(b) + "; echo $? > " + (folder / (b + ".rc")).string() + ") & wait";
        std::system(cmd.c_str());
        for (const std::string& name : {a, b}) EXPECT_EQ(Text(folder / (name + ".rc")), "0\n") << Text(folder / (name + ".log"));
        return {ReadJson(folder / (a + ".report.json")), ReadJson(folder / (b + ".report.json"))};
    }
    int Relaunch(const std::string& name, const fs::path& dump) {
        const std::string cmd = std::string(ISLANDS_RUNNER) + " --content " + ISLANDS_SOURCE_DIR + "/content --data-dir " +
                                (folder / name).string() + " --seconds 6 --dump " + dump.string() + " > " +
                                (folder / (name + ".relaunch.log")).string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    static std::string Text(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every entry of the device's local store, JSON values parsed.
    json Store(const std::string& name) {
        json out = json::object();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((folder / name / "store.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return out;
        }
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM entries ORDER BY key", -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const std::string value = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            json parsed = json::parse(value, nullptr, false);
            out[key] = parsed.is_discarded() ? json(value) : parsed;
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return out;
    }
    json Cloud(const std::string& name) {
        services::CloudSqliteStore cloud((folder / name / "cloud.db").string());
        return cloud.LoadTree();
    }
    // Counts of one analytics flag text per run.
    std::map<std::string, int> QuestFlags(const std::string& name) {
        std::map<std::string, int> n;
        std::ifstream events(folder / name / "analytics.jsonl");
        for (std::string line; std::getline(events, line);) {
            const size_t at = line.find("\"QUEST - ");
            if (line.find("\"GAME_FLAG\"") == std::string::npos || at == std::string::npos) continue;
            const size_t end = line.find('"', at + 1);
            ++n[line.substr(at + 9, end - at - 9)];
        }
        return n;
    }
};

void ExpectNoErrors(const std::string& log, const std::string& what) {
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        EXPECT_TRUE(line.find("[error]") == std::string::npos && line.find("[exception]") == std::string::npos)
            << what << ": " << line;
}

}  // namespace

TEST_F(PlaythroughTest, AFreshGuestPlaysTheForestChainToItsEndAndARelaunchRestoresIt) {
    std::string log;
    const json report = Play("run", &log);
    ASSERT_TRUE(report.is_object()) << log;
    ExpectNoErrors(log, "the playthrough");
    ASSERT_EQ(report.value("failure", ""), "") << report.dump(2);
    ASSERT_TRUE(report["chainEnded"].get<bool>()) << report.dump(2);

    // Each quest of the chain cleared once, in the chain's order.
    const std::vector<std::string> chain = ContentChain();
    std::vector<std::string> cleared;
    for (const json& q : report["cleared"]) cleared.push_back(q["guid"]);
    EXPECT_EQ(cleared, chain);
    // And the game told analytics of each next quest once.
    const std::map<std::string, int> flags = QuestFlags("run");
    for (size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(flags.count(chain[i]) ? flags.at(chain[i]) : 0, 1) << chain[i];

    // Every island a build site opens is open, on the device and in the user's node.
    const json tree = Cloud("run");
    ASSERT_TRUE(tree.contains("User") && tree["User"].size() == 1) << tree.dump();
    const json node = tree["User"].begin().value();
    const std::string opened = node["World"].dump();
    const std::map<std::string, std::string> sites = SceneIslands();
    EXPECT_GE(sites.size(), 6u);
    for (const auto& [island, site] : sites) EXPECT_NE(opened.find(island), std::string::npos) << site;
    // The run's closing line says as much.
    EXPECT_NE(report["summary"].get<std::string>().find("quest=" + chain.back() + " islands_opened=" +
                                                         std::to_string(sites.size())),
              std::string::npos)
        << report["summary"];
    const json storeBefore = Store("run");
    EXPECT_EQ(node["Quest"]["Current"]["FOREST"]["Value"], chain.back());

    // The relaunch: the same data folder, the runner as a player's device starts it.
    const fs::path dump = folder / "relaunch.json";
    ASSERT_EQ(Relaunch("run", dump), 0);
    const std::string relaunchLog = Text(folder / "run.relaunch.log");
    ExpectNoErrors(relaunchLog, "the relaunch");
    const json scene = ReadJson(dump);
    ASSERT_TRUE(scene.is_object()) << relaunchLog;
    EXPECT_EQ(scene["scene"], "Game");
    const json hero = Find(scene["objects"], "Player");
    ASSERT_TRUE(hero.is_object());
    const json& saved = node["Position"]["Game"];
    EXPECT_NEAR(hero["position"][0].get<float>(), saved["x"].get<float>(), 0.05f);
    EXPECT_NEAR(hero["position"][2].get<float>(), saved["z"].get<float>(), 0.05f);
    EXPECT_EQ(Find(scene["objects"], "Player/Hand/Axe")["equipment"]["ID"], node["Equipment"]["AxeID"]["Value"]);
    EXPECT_EQ(Find(scene["objects"], "Player/Hand/Sword")["equipment"]["ID"], node["Equipment"]["SwordID"]["Value"]);
    // The closing lines agree on the quest and the islands opened, and the opened islands'
    // sites stay down.
    const std::string summary = report["summary"];
    const std::string progress = summary.substr(summary.find(" quest="));
    EXPECT_NE(relaunchLog.find(progress), std::string::npos) << progress << "\n" << relaunchLog;
    for (const auto& [island, path] : sites) {
        const json site = Find(scene["objects"], path);
        ASSERT_TRUE(site.is_object()) << path;
        EXPECT_EQ(site["activeInHierarchy"], false) << path;
    }

    // Nothing the device or the cloud keeps moved.
    EXPECT_EQ(Store("run"), storeBefore);
    EXPECT_EQ(Cloud("run")["User"], tree["User"]);
}

// The same seed and script play the same run: the same quests at the same frames, and the
// same records on the device and in the cloud, but for what each fresh install makes its
// own (the user id the cloud gives the guest, and the device id).
TEST_F(PlaythroughTest, TheSameSeedAndScriptPlayTheSameRunTwice) {
    const auto [first, second] = PlayTwo("first", "second");
    ASSERT_TRUE(first.is_object() && second.is_object());
    ASSERT_TRUE(first["chainEnded"].get<bool>()) << first.dump(2);
    // The whole report but the closing line, which holds our own frame costs.
    json a = first, b = second;
    a.erase("summary");
    b.erase("summary");
    EXPECT_EQ(a, b);

    auto userNode = [this](const std::string& name, std::string& uid) {
        json tree = Cloud(name);
        if (!tree.contains("User") || tree["User"].size() != 1) return json();
        uid = tree["User"].begin().key();
        json node = tree["User"].begin().value();
        node.erase("DeviceID");
        return node;
    };
    std::string uid1, uid2;
    const json node1 = userNode("first", uid1);
    const json node2 = userNode("second", uid2);
    ASSERT_TRUE(node1.is_object());
    EXPECT_NE(uid1, uid2) << "each install is a guest of its own";
    EXPECT_EQ(node1, node2);

    auto store = [this](const std::string& name, const std::string& uid) {
        std::string text = Store(name).dump();
        for (size_t at; (at = text.find(uid)) != std::string::npos;) text.replace(at, uid.size(), "<user>");
        return text;
    };
    EXPECT_EQ(store("first", uid1), store("second", uid2));
}
