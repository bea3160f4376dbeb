// The shipped FOREST quest chain walked from its root over the content (not a playthrough):
// each quest's goal must be reachable with what the islands opened before it yield and the
// tools obtainable by then, its navigation targets must stand where the hero can walk to on an
// island open at that point, its completion camera must aim at the next quest's targets, and
// the chain must end at the boss. A few copies broken in memory show the walk catches each kind
// of fault; a last test walks to every quest's targets on the navigation mesh the scene bakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/world/ObstacleFence.h"
#include "tests/support/WorldFixture.h"

using nlohmann::json;

namespace {

const std::string kContent = std::string(ISLANDS_SOURCE_DIR) + "/content/";
// The walk finds its first quest by this guid rather than by file name, so renaming that quest's
// file does not break it.
constexpr const char* kRootQuest = "e57b7cbf-13d9-46ca-9f59-935990d536f2";
constexpr float kHeroRadius = 0.35f;   // the hero's capsule
constexpr float kGroundMargin = 0.5f;  // a target this close to a ground's edge is half in the water
constexpr float kFenceClearance = 1.f; // a closed island's fence is a carved wall

// Exceptions are turned off, so a missing or malformed file gives a discarded value instead of
// throwing. Callers detect this with is_object or is_discarded, and At treats such a value as
// having no keys.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}
// A missing key, or a parent that is not an object, gives null. That lets calls be nested, as in
// At(At(q, "killTarget"), "npc"), without checking each level. The result is a copy, so writing to
// it does not change the source.
json At(const json& j, const char* key) { return j.is_object() && j.contains(key) ? j[key] : json(); }
std::string Text(const json& j, const char* key) {
    json v = At(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}
std::string AssetPath(const json& ref) { return Text(ref, "asset"); }
std::string RefId(const json& ref) { return Text(ref, "ref"); }
// Reads from disk on each call. Changes a test makes to a Content copy reach the scene, the quests
// and the title table, but not the items, equipment and creatures loaded through here.
json Asset(const std::string& path) { return path.empty() ? json() : ReadJson(kContent + path + ".json"); }
float Num(const json& j, size_t i, float fallback) {
    return j.is_array() && i < j.size() && j[i].is_number() ? j[i].get<float>() : fallback;
}

struct Vec {
    float x = 0, y = 0, z = 0;
};

// The scene and the quest assets, copied so a test can break them.
struct Content {
    json scene = ReadJson(kContent + "Scenes/Game.scene.json");
    json questTable = ReadJson(kContent + "Localization/en/Quest.json");
    std::map<std::string, json> quests;  // by resource path

    Content() {
        // Keys take the form the content itself uses for references, a path without extension:
        // Quest/07 Open Meadow Island.json is stored as "Quest/07 Open Meadow Island". A nextQuest
        // path can then be looked up as it stands.
        for (const auto& entry : std::filesystem::directory_iterator(kContent + "Quest"))
            if (entry.path().extension() == ".json")
                quests["Quest/" + entry.path().stem().string()] = ReadJson(entry.path().string());
    }
    // Returns a pointer into the scene itself, so that edits stick. An unknown id gives null, and
    // callers that dereference the result directly must pass an id the scene has.
    json* Object(const std::string& id) { return Find(scene["roots"], id); }

private:
    static json* Find(json& list, const std::string& id) {
        for (json& o : list) {
            if (Text(o, "id") == id) return &o;
            if (o.contains("children"))
                if (json* found = Find(o["children"], id)) return found;
        }
        return nullptr;
    }
};

// What the scene holds, by the island root each piece stands under.
struct World {
    // Something that yields an item: a breakable object, a creature's drop or a resource stand. An
    // empty tool means none is needed. Each entry of phaseTiers is one breaking phase with the
    // tier it asks for, and each phase paid yields perPhase items.
    struct Source {
        std::string root, tool, item;
        std::vector<int> phaseTiers;
        long perPhase = 0;
        bool endless = false;
    };
    struct Site {
        std::string root, opens, guid;
        std::map<std::string, long> recipe;
    };
    // The active flag takes the ancestors into account, so a target under a switched-off parent is
    // inactive. A marker is a target tied to an island a site opens, and it may be inactive.
    struct Target {
        std::string id, tag, islandGuid, islandObject;
        Vec pos;
        bool active = true, marker = false;
    };
    struct Box {
        std::string root;
        Vec centre, half;
    };
    struct Capsule {
        std::string root;
        Vec centre;
        float radius = 0, halfSpan = 0;  // the straight part's half length (upright)
    };

    std::map<std::string, Site> sites;  // by collector id
    std::set<std::string> closed;       // roots a build site opens
    std::vector<Source> sources;
    std::vector<std::pair<std::string, std::string>> beacons;  // root, creature asset
    std::vector<std::pair<std::string, std::string>> anvils;   // root, equipment type
    std::vector<Target> targets;
    std::multimap<std::string, std::string> raisedBy;  // target id -> object whose event calls its CustomTrigger
    std::map<std::string, std::string> rootOf;
    std::vector<Box> grounds, colliders;
    std::vector<Capsule> capsules;
    std::map<std::string, std::vector<Vec>> fences;  // closed island root -> its fence's path
    std::vector<std::string> roots;

    // Works in two passes. Walk first records names, guids and roots for each id in the scene;
    // only then are the island entries resolved, because an entry may refer to an island that
    // comes later in the file.
    explicit World(const json& scene) {
        std::vector<std::pair<std::string, json>> islandEntries;
        for (const json& r : scene["roots"]) {
            roots.push_back(Text(r, "name"));
            Walk(r, Text(r, "name"), Vec{}, Vec{1, 1, 1}, true, islandEntries);
        }
        for (const auto& [root, e] : islandEntries) {
            const std::string collector = RefId(At(e, "Collector")), next = RefId(At(e, "NextIsland"));
            Site& s = sites[collector];
            s.root = rootOf[collector];
            s.opens = nameOf[next];
            s.guid = guidOf[collector];
            // Rows naming the same item are added up, so the recipe holds one total per item. The
            // conditional makes a copy of the array, which lives as long as the loop does.
            for (const json& row : At(e, "BuildRecipe").is_array() ? e["BuildRecipe"] : json::array())
                s.recipe[AssetPath(At(row, "Item"))] += At(row, "Count").is_number() ? row["Count"].get<long>() : 0;
            // Islands are identified by name from here on and compared with the names of the scene
            // roots. An opened island therefore has to be a root with a name of its own.
            closed.insert(s.opens);
        }
        // Tiers are read from numbered files up to the first gap, but stored under the Type and
        // Tier written in the asset. The quests refer to those fields, for example PICKAXE and 2.
        for (const char* f : {"Axe", "Pickaxe", "Sword", "ChestArmor"})
            for (int tier = 1; tier <= 9; ++tier) {
                json e = Asset("Equipment/" + std::string(f) + std::to_string(tier));
                if (!e.is_object()) break;
                equipment[Text(e, "Type")][At(e, "Tier").is_number() ? e["Tier"].get<int>() : 0] = e;
            }
    }

    std::map<std::string, std::map<int, json>> equipment;  // type -> tier -> asset

    // Any root that no site opens counts as open from the start, including roots that are not
    // islands. Sources and colliders placed under such a root are thus taken into account from the
    // first quest.
    std::set<std::string> StartIslands() const {
        std::set<std::string> out;
        for (const std::string& r : roots)
            if (!closed.count(r)) out.insert(r);
        return out;
    }

    // Whether the open islands pay `count` of `item` with these tools (a renewable source pays any count).
    bool Pays(const std::string& item, long count, const std::set<std::string>& open,
              const std::map<std::string, int>& tiers) const {
        // Adds up what the finite sources give, for one item and one set of tools. An endless
        // source settles the answer as soon as one of its phases can be broken, whatever the
        // count.
        long total = 0;
        for (const Source& s : sources) {
            if (s.item != item || !open.count(s.root)) continue;
            // A tool missing from the list counts as tier 0, so it gets through only the phases
            // that ask for no tier.
            const int tier = s.tool.empty() ? 0 : (tiers.count(s.tool) ? tiers.at(s.tool) : 0);
            long phases = 0;
            // Phases are broken in order, so the first one above the held tier ends the count.
            // With phases asking 1, 2, 2 and 5 items per phase, a tier 1 tool gets one phase and 5
            // items; a tier 2 tool gets all three and 15.
            for (int need : s.phaseTiers) {
                if (need > 0 && tier < need) break;
                ++phases;
            }
            if (phases == 0 || s.perPhase <= 0) continue;
            if (s.endless) return true;
            total += phases * s.perPhase;
        }
        // The second condition keeps a count of 0 from passing when nothing open yields the item
        // at all.
        return total >= count && total > 0;
    }

    // Why the hero could not walk to `p` with these islands open, or "".
    std::string Unreachable(const Vec& p, const std::set<std::string>& open) const {
        // The point must lie at least the margin inside one open ground. A ground centred at x 0
        // with a half width of 10 accepts x from -9.5 to 9.5. Grounds are tested one by one, so a
        // point on the seam of two touching grounds is refused.
        bool onGround = false;
        for (const Box& g : grounds)
            if (open.count(g.root) && std::abs(p.x - g.centre.x) <= g.half.x - kGroundMargin &&
                std::abs(p.z - g.centre.z) <= g.half.z - kGroundMargin)
                onGround = true;
        if (!onGround) return "not on the ground of an island open by then";
        // Colliders are compared with the middle of the body, 0.9 above the target. Boxes are
        // widened sideways by the hero's radius, so the capsule's side may not touch them either.
        const Vec body{p.x, p.y + 0.9f, p.z};  // the hero's middle
        for (const Box& b : colliders)
            if (open.count(b.root) && std::abs(body.x - b.centre.x) < b.half.x + kHeroRadius &&
                std::abs(body.y - b.centre.y) < b.half.y && std::abs(body.z - b.centre.z) < b.half.z + kHeroRadius)
                return "inside a box collider";
        for (const Capsule& c : capsules) {
            if (!open.count(c.root)) continue;
            // Height difference beyond the capsule's straight part, or 0 beside it. With the
            // centre at y 2, a half span of 1.5 and the body at 0.9, the difference of 1.1 is
            // within the span, so dy is 0 and only the horizontal distance matters.
            const float dy = std::max(0.f, std::abs(body.y - c.centre.y) - c.halfSpan);
            const float dx = body.x - c.centre.x, dz = body.z - c.centre.z;
            if (std::hypot(dx, dz) < c.radius + kHeroRadius && dy < c.radius + 0.9f) return "inside a capsule collider";
        }
        for (const auto& [root, path] : fences) {
            // An open island's fence is down and blocks nothing. Only the fences of islands still
            // closed keep targets at a distance.
            if (open.count(root)) continue;
            for (size_t i = 0; i + 1 < path.size(); ++i)
                if (SegmentDistance(p, path[i], path[i + 1]) < kFenceClearance) return "against the fence of " + root;
        }
        return "";
    }

private:
    std::map<std::string, std::string> nameOf, guidOf;

    // Distance on the ground plane, with height ignored. The point is projected onto the line and
    // t is clamped to the ends. From (0,0) to (0,4), the point (3,6) gives t = 24/16 = 1.5,
    // clamped to 1, and a distance of about 3.6. len is the squared length, and the test on it
    // avoids dividing by zero when both ends coincide.
    static float SegmentDistance(const Vec& p, const Vec& a, const Vec& b) {
        const float abx = b.x - a.x, abz = b.z - a.z, len = abx * abx + abz * abz;
        float t = len > 0 ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / len : 0.f;
        t = std::clamp(t, 0.f, 1.f);
        return std::hypot(p.x - (a.x + t * abx), p.z - (a.z + t * abz));
    }

    // Every {"target": {"ref": X}, "method": "CustomTrigger"} inside a component's fields.
    void Events(const json& j, const std::string& owner) {
        // Searches all nested fields, whatever the event is called, so a new event on a component
        // is picked up without a change here. The owner is the object carrying the component, and
        // for a build site that is the collector id used as key in sites.
        if (j.is_object()) {
            if (Text(j, "method") == "CustomTrigger" && !RefId(At(j, "target")).empty())
                raisedBy.emplace(RefId(j["target"]), owner);
            for (const auto& [k, v] : j.items()) Events(v, owner);
        } else if (j.is_array()) {
            for (const json& v : j) Events(v, owner);
        }
    }

    // Goes through the scene depth first, handing down each parent's position, accumulated scale
    // and active state. The root name stays the same for the whole tree, so each piece found can
    // later be switched on or off with its island.
    void Walk(const json& o, const std::string& root, Vec parent, Vec scale, bool active,
              std::vector<std::pair<std::string, json>>& islandEntries) {
        const json t = At(o, "transform");
        const json lp = At(t, "position"), ls = At(t, "scale");
        // The local position is stretched by the parents' scale and then added. A parent at x 10
        // with scale 2 and a child at local x 3 give 16. Rotation plays no part, so all boxes are
        // treated as aligned to the axes.
        const Vec pos{parent.x + scale.x * Num(lp, 0, 0), parent.y + scale.y * Num(lp, 1, 0),
                      parent.z + scale.z * Num(lp, 2, 0)};
        const Vec scl{scale.x * Num(ls, 0, 1), scale.y * Num(ls, 1, 1), scale.z * Num(ls, 2, 1)};
        // A missing "active" key gives null, which differs from false, so objects are active
        // unless the file switches them off. Once a parent is inactive, everything below it stays
        // inactive.
        active = active && At(o, "active") != json(false);
        const std::string id = Text(o, "id");
        if (!id.empty()) {
            rootOf[id] = root;
            nameOf[id] = o.contains("name") ? Text(o, "name") : id;
        }
        for (const json& c : At(o, "components").is_array() ? o["components"] : json::array()) {
            const std::string type = Text(c, "type");
            const json f = At(c, "fields").is_object() ? c["fields"] : json::object();
            Events(f, id);
            // Entries are only collected here and resolved by the constructor after the walk, when
            // all ids are known.
            if (type == "WorldIsland")
                for (const json& e : At(f, "islandDatas").is_array() ? f["islandDatas"] : json::array())
                    islandEntries.emplace_back(root, e);
            if (type == "WorldCollector") guidOf[id] = Text(f, "collectGuid");
            // An object that can be broken but lists no phases ends up with an empty phaseTiers,
            // and Pays then skips it. A phase without a tier counts as 0, open to any tool.
            if (type == "WorldEnviromentObject" && At(f, "canBreak") == json(true)) {
                Source s{root, Text(f, "breakEquipmentType"), AssetPath(At(At(f, "breakPerItem"), "Item")), {},
                         At(At(f, "breakPerItem"), "Count").is_number() ? f["breakPerItem"]["Count"].get<long>() : 0,
                         At(f, "canRegen") == json(true)};
                for (const json& p : At(f, "breakPhaseDatas").is_array() ? f["breakPhaseDatas"] : json::array())
                    s.phaseTiers.push_back(At(p, "EquipmentRequireTier").is_number() ? p["EquipmentRequireTier"].get<int>() : 0);
                sources.push_back(s);
            }
            if (type == "NPCBeacon" || type == "WorldSummon") {
                const std::string npc = AssetPath(At(f, "npc"));
                beacons.emplace_back(root, npc);
                const json table = Asset(AssetPath(At(Asset(npc), "itemDropTable")));
                // Drops are counted at their guaranteed minimum: a row with a minimum of 0
                // promises nothing and is passed over by Pays. The single phase of tier 0 means no
                // tool is needed. Only a beacon that respawns is endless; a summon pays once.
                for (const json& row : At(table, "dropTable").is_array() ? table["dropTable"] : json::array())
                    if (At(row, "dropPercent").is_number() && row["dropPercent"].get<double>() > 0)
                        sources.push_back({root, "", AssetPath(At(row, "Item")), {0},
                                           At(row, "minDropAmount").is_number() ? row["minDropAmount"].get<long>() : 0,
                                           type == "NPCBeacon" && At(f, "respawnable") == json(true)});
            }
            // One component type serves several purposes. The equipment kind marks an anvil for
            // one type of gear, and the resource kind is taken as an endless source that needs no
            // tool.
            if (type == "WorldFloatingUI") {
                const std::string kind = Text(f, "objectType");
                if (kind == "EQUIPMENT") anvils.emplace_back(root, Text(f, "equipmentType"));
                if (kind == "RESOURCE")
                    sources.push_back({root, "", AssetPath(At(At(f, "resourceItem"), "Item")), {0}, 1, true});
            }
            if (type == "CustomTriggerEventTag")
                targets.push_back({id, Text(f, "tag"), Text(f, "islandGuid"), RefId(At(f, "islandObject")), pos, active,
                                   At(f, "islandParticle") == json(true)});
            // The ground's extent is the source's size times the accumulated scale, halved. Its
            // height is left at 0 because Unreachable compares only x and z.
            if (type == "NavMeshSource")
                grounds.push_back({root, pos, {Num(At(f, "size"), 0, 1) * scl.x / 2, 0, Num(At(f, "size"), 2, 1) * scl.z / 2}});
            // Remembers the path's id so its points can be read when the walk gets to that object.
            // This relies on the fence being visited before its path, which holds when the path is
            // a child of the fence.
            if (type == "ObstacleFence") fencePaths[RefId(At(f, "pathRoot"))] = root;
            // Only solid, active and enabled colliders can block the hero. Missing flags give
            // null, which passes both comparisons, so a collider blocks unless the file says
            // otherwise.
            if (active && At(f, "isTrigger") != json(true) && At(c, "enabled") != json(false)) {
                const json centre = At(f, "center");
                const Vec at{pos.x + Num(centre, 0, 0) * scl.x, pos.y + Num(centre, 1, 0) * scl.y,
                             pos.z + Num(centre, 2, 0) * scl.z};
                if (type == "BoxCollider")
                    colliders.push_back({root, at, {Num(At(f, "size"), 0, 1) * scl.x / 2, Num(At(f, "size"), 1, 1) * scl.y / 2,
                                                    Num(At(f, "size"), 2, 1) * scl.z / 2}});
                if (type == "CapsuleCollider") {
                    // The wider of the two horizontal scales sets the radius. The height includes
                    // both round caps, so the straight half is h/2 - r: a height of 4 with radius
                    // 0.5 gives 1.5. A capsule shorter than its own width is clamped to 0 and
                    // becomes a sphere.
                    const float r = (At(f, "radius").is_number() ? f["radius"].get<float>() : 0.5f) * std::max(scl.x, scl.z);
                    const float h = (At(f, "height").is_number() ? f["height"].get<float>() : 2.f) * scl.y;
                    capsules.push_back({root, at, r, std::max(0.f, h / 2 - r)});
                }
            }
        }
        // This object is a fence's path and its children are the corner points in order. They are
        // moved into world space like any other position, but with height dropped, since the fence
        // distance is measured on the ground plane.
        if (auto path = fencePaths.find(id); path != fencePaths.end())
            for (const json& k : At(o, "children").is_array() ? o["children"] : json::array()) {
                const json kp = At(At(k, "transform"), "position");
                fences[path->second].push_back({pos.x + scl.x * Num(kp, 0, 0), 0, pos.z + scl.z * Num(kp, 2, 0)});
            }
        for (const json& k : At(o, "children").is_array() ? o["children"] : json::array())
            Walk(k, root, pos, scl, active, islandEntries);
    }
    std::map<std::string, std::string> fencePaths;  // path root id -> island root
};

bool IsBoss(const std::string& npcPath) {
    // Follows the creature asset to its prefab file, whose name ends in .prefab.json because Asset
    // adds the last part. If any step is missing, the result has no root and the function answers
    // false.
    const json prefab = Asset(AssetPath(At(Asset(npcPath), "Prefab")) + ".prefab");
    bool ent = false;
    // A std::function, because the lambda has to call itself to go down the prefab's children. The
    // Ent component may sit at any depth.
    std::function<void(const json&)> look = [&](const json& o) {
        for (const json& c : At(o, "components").is_array() ? o["components"] : json::array()) ent |= Text(c, "type") == "Ent";
        for (const json& k : At(o, "children").is_array() ? o["children"] : json::array()) look(k);
    };
    look(At(prefab, "root"));
    return ent;
}

// One quest of the walk: the islands open while it is current and where its tap sends the hero.
struct Stop {
    std::string quest;
    std::set<std::string> open;
    std::vector<World::Target> targets;
};

// Walks the chain from the root and names every quest whose place in it is broken.
std::vector<std::string> WalkChain(const Content& content, std::vector<Stop>* order = nullptr) {
    std::vector<std::string> problems;
    const World world(content.scene);
    // The walk's running state: the open islands grow as build quests are passed, and the tiers
    // rise with upgrade quests. Each quest is judged by what the quests before it have left here.
    std::set<std::string> open = world.StartIslands();
    // The hero is taken to hold all four kinds of gear at tier 1 from the start, so a source
    // asking for tier 1 needs no upgrade quest first.
    std::map<std::string, int> tiers{{"AXE", 1}, {"PICKAXE", 1}, {"SWORD", 1}, {"CHEST", 1}};
    std::set<std::string> guids, seen;

    std::string path;
    for (const auto& [p, q] : content.quests)
        if (Text(q, "guid") == kRootQuest) path = p;
    if (path.empty()) return {"no quest has the root guid"};

    while (!path.empty()) {
        // A quest met twice means nextQuest forms a loop. Without this stop the walk would go
        // round for good.
        if (!seen.insert(path).second) {
            problems.push_back(path + ": the chain comes back to it");
            break;
        }
        // Recorded before the quest is checked, so even a quest that is missing from the content
        // appears in the order.
        if (order) order->push_back({path, open, {}});
        auto found = content.quests.find(path);
        if (found == content.quests.end()) {
            problems.push_back(path + ": no such quest");
            break;
        }
        const json& q = found->second;
        // Problems are collected and the walk goes on, so one run reports the faults of the whole
        // chain. Only a loop, a missing quest or the end of the chain stops it.
        auto fail = [&](const std::string& why) { problems.push_back(path + ": " + why); };

        // The guid is inserted only if it is not empty, and a failed insert means an earlier quest
        // on the chain already used it.
        if (Text(q, "guid").empty() || !guids.insert(Text(q, "guid")).second) fail("empty or repeated guid");
        if (Text(q, "islandType") != "FOREST") fail("not a FOREST quest");
        int xp = 0;
        for (const json& r : At(q, "rewardDatas").is_array() ? q["rewardDatas"] : json::array())
            if (Text(r, "type") == "XP" && At(r, "xpValue").is_number()) xp += r["xpValue"].get<int>();
        if (xp <= 0) fail("pays no experience");
        if (!Asset(AssetPath(At(q, "questIcon"))).is_object()) fail("no icon");
        const json title = At(q, "titleLocal");
        if (Text(title, "table") != "Quest" || !content.questTable.contains(Text(title, "key"))) fail("its title is not in the Quest table");

        // The goal, with what is open and held now.
        const std::string condition = Text(q, "conditionType");
        // Filled only when the quest is met by a build site. The island is added to the open set
        // after the navigation targets have been checked, because the hero must be able to reach
        // them before it opens.
        std::string opens;
        if (condition == "GET") {
            const std::string item = AssetPath(At(At(q, "getRequireItems"), "Item"));
            const long count = At(At(q, "getRequireItems"), "Count").is_number() ? q["getRequireItems"]["Count"].get<long>() : 0;
            if (!world.Pays(item, count, open, tiers)) fail("nothing open by then pays " + std::to_string(count) + " " + item);
        } else if (condition == "UPGRADE") {
            const json need = Asset(AssetPath(At(q, "equipments")));
            const std::string type = Text(need, "Type");
            const int tier = At(need, "Tier").is_number() ? need["Tier"].get<int>() : 0;
            // The anvil must match the type and stand on an island that is already open. One
            // behind the next fence does not count.
            if (std::none_of(world.anvils.begin(), world.anvils.end(),
                             [&](const auto& a) { return a.second == type && open.count(a.first); }))
                fail("no " + type + " anvil on an island open by then");
            // Walks through each tier between the held one and the goal. With tier 1 held and tier
            // 3 asked for, the recipes of 2 and 3 are both checked. Materials are tested with a
            // count of 1, so this proves that a source exists, not that it covers the amount in
            // the recipe.
            for (int t = tiers[type] + 1; t <= tier; ++t) {
                // For an unknown type the iterator is an empty placeholder. The next condition
                // tests the type first, so the placeholder is not compared with anything.
                auto e = world.equipment.count(type) ? world.equipment.at(type).find(t) : std::map<int, json>::const_iterator();
                if (!world.equipment.count(type) || e == world.equipment.at(type).end()) {
                    fail(type + " has no tier " + std::to_string(t));
                    break;
                }
                for (const json& row : At(e->second, "Recipe").is_array() ? e->second["Recipe"] : json::array())
                    if (!world.Pays(AssetPath(At(row, "Item")), 1, open, tiers))
                        fail(type + " " + std::to_string(t) + " needs " + AssetPath(At(row, "Item")) + ", not paid by then");
            }
            // Taking the larger value keeps a quest for a lower tier from lowering the tool. The
            // tier is raised even after a failure, so one broken upgrade does not make the later
            // quests fail for lack of it.
            tiers[type] = std::max(tiers[type], tier);
        } else if (condition == "KILL") {
            // The creature must live on an open island. Beacons and summons both count, whether or
            // not they respawn.
            const std::string npc = AssetPath(At(At(q, "killTarget"), "npc"));
            if (std::none_of(world.beacons.begin(), world.beacons.end(),
                             [&](const auto& b) { return b.second == npc && open.count(b.first); }))
                fail("no " + npc + " lives on an island open by then");
        } else if (condition == "CUSTOM") {
            const std::string tag = Text(q, "customEventTriggerTag");
            bool raised = false;
            // Goes from the tag to its targets, and from each target to the objects whose events
            // trigger it. A quest with this condition is met only if one of those objects can be
            // reached and, for a build site, paid for.
            for (const World::Target& t : world.targets) {
                if (t.tag != tag) continue;
                auto [from, to] = world.raisedBy.equal_range(t.id);
                for (auto it = from; it != to && !raised; ++it) {
                    auto site = world.sites.find(it->second);
                    if (site == world.sites.end()) {  // another scene event: reachable where it stands
                        raised = world.rootOf.count(it->second) && open.count(world.rootOf.at(it->second));
                        continue;
                    }
                    // A site on an island still closed cannot be used yet, so another object
                    // raising the same tag may still be found.
                    if (!open.count(site->second.root)) continue;
                    bool paid = true;
                    for (const auto& [item, count] : site->second.recipe)
                        if (!world.Pays(item, count, open, tiers)) {
                            fail("the site raising '" + tag + "' needs " + item + ", not paid by then");
                            paid = false;
                        }
                    raised = paid;
                    // Set even when the recipe could not be paid. The walk then goes on with the
                    // island open, and the missing item does not bring a string of follow-up
                    // problems.
                    opens = site->second.opens;
                }
            }
            if (!raised) fail("no scene event on a site reachable by then raises '" + tag + "'");
        } else {
            fail("unknown condition '" + condition + "'");
        }

        // Where the panel's tap sends the hero.
        const json nav = At(q, "navigationTag");
        if (!nav.is_array() || nav.empty()) fail("no navigation tag");
        for (const json& tag : nav.is_array() ? nav : json::array()) {
            bool any = false;
            for (const World::Target& t : world.targets) {
                if (t.tag != tag.get<std::string>()) continue;
                any = true;
                // Markers are let off because the island they announce is still hidden. They get
                // their own check instead: the guid must belong to a site, and the island object
                // must lie under the root that site opens.
                if (!t.active && !t.marker) fail("target " + t.id + " is inactive");
                if (t.marker && std::none_of(world.sites.begin(), world.sites.end(), [&](const auto& s) {
                        return s.second.guid == t.islandGuid && world.rootOf.count(t.islandObject) &&
                               world.rootOf.at(t.islandObject) == s.second.opens;
                    }))
                    fail("marker " + t.id + " names no build site's island");
                // Uses the islands open before this quest is completed. A target on the island the
                // quest itself opens is therefore reported.
                if (std::string why = world.Unreachable(t.pos, open); !why.empty()) fail("target " + t.id + " is " + why);
                if (order) order->back().targets.push_back(t);
            }
            if (!any) fail("no target has the tag '" + tag.get<std::string>() + "'");
        }

        // From the next quest on, the new island's sources, anvils, creatures and ground are
        // available and its fence no longer counts.
        if (!opens.empty()) open.insert(opens);

        const std::string next = AssetPath(At(q, "nextQuest"));
        // A quest without a successor ends the chain. That is right only for a kill quest whose
        // target has the boss component in its prefab.
        if (next.empty()) {
            const std::string npc = AssetPath(At(At(q, "killTarget"), "npc"));
            if (condition != "KILL" || !IsBoss(npc)) fail("the chain ends before the boss");
            break;
        }
        // The completion camera aims at the next quest's targets only.
        auto nextQuest = content.quests.find(next);
        const json nextNav = nextQuest == content.quests.end() ? json::array() : At(nextQuest->second, "navigationTag");
        const json complete = At(q, "completeDatas");
        if (!complete.is_array() || complete.empty()) fail("no completion camera");
        for (const json& entry : complete.is_array() ? complete : json::array()) {
            const std::string text = Text(entry, "navigationTag");
            std::set<std::string> matched;
            // The camera's text may hold several tags, so each known tag is looked for inside it.
            // A tag contained in another matches as well: the text ElderTree also finds Tree. Tags
            // without text are left out because they would be found in any string.
            for (const World::Target& t : world.targets)
                if (!t.tag.empty() && text.find(t.tag) != std::string::npos) matched.insert(t.tag);
            if (matched.empty()) fail("its completion camera '" + text + "' matches no target");
            // Each matched tag has to be among the next quest's navigation tags. Otherwise the
            // camera would also show a place the next quest does not send the hero to.
            for (const std::string& tag : matched)
                if (!nextNav.is_array() || std::find(nextNav.begin(), nextNav.end(), tag) == nextNav.end())
                    fail("its completion camera '" + text + "' matches '" + tag + "', which is no target of " + next);
        }
        path = next;
    }
    return problems;
}

// One problem per line, and an empty string when there are none. A test can then compare with ""
// and have the full report printed on failure.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(QuestChainContentTest, TheShippedChainIsPlayableFromTheRootToTheBoss) {
    Content content;
    ASSERT_FALSE(content.scene.is_discarded());
    std::vector<Stop> order;
    // The order is filled during the same walk that is being checked, so the tests below look at
    // the chain just judged.
    EXPECT_EQ(Joined(WalkChain(content, &order)), "");
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(Text(content.quests[order.front().quest], "guid"), kRootQuest);

    // Every FOREST quest shipped is on the chain, and the chain opens every island a site opens.
    std::set<std::string> onChain;
    // A quest left out of the chain would go unnoticed by the walk, which follows only nextQuest.
    // Comparing the visited paths with all quest files finds it.
    for (const Stop& s : order) onChain.insert(s.quest);
    for (const auto& [path, q] : content.quests) {
        if (Text(q, "type") != "QuestScriptable" || Text(q, "islandType") != "FOREST") continue;
        EXPECT_TRUE(onChain.count(path)) << path << " is off the chain";
    }
    const World world(content.scene);
    // Tags that some quest waits for. The loop below asks for the reverse link: each build site
    // must trigger at least one target whose tag is in this set, or its island would open without
    // a quest leading to it.
    std::set<std::string> raised;
    for (const auto& [path, q] : content.quests)
        if (Text(q, "conditionType") == "CUSTOM") raised.insert(Text(q, "customEventTriggerTag"));
    for (const auto& [collector, site] : world.sites) {
        bool asked = false;
        for (const auto& [target, owner] : world.raisedBy)
            if (owner == collector)
                for (const World::Target& t : world.targets) asked |= t.id == target && raised.count(t.tag);
        EXPECT_TRUE(asked) << "no quest asks for the site opening " << site.opens;
    }
}

TEST(QuestChainContentTest, ABrokenCopyOfTheChainIsCaught) {
    // Each case changes one part of the content in memory and names a piece of text the report
    // must contain. The change may cause other problems too, so the report is searched rather than
    // compared whole.
    struct Case {
        const char* what;
        std::function<void(Content&)> breakIt;
        const char* expected;  // part of one reported line
    };
    const Case cases[] = {
        {"iron ore asked for before the pickaxe that mines it",
         [](Content& c) {
             // Reorders the chain to 07, 09, 08, 10, so iron ore is asked for before the pickaxe
             // upgrade. The pickaxe is then still at its starting tier of 1, and the goal of 15
             // ore cannot be paid.
             c.quests["Quest/07 Open Meadow Island"]["nextQuest"] = {{"asset", "Quest/09 Mine Iron Ore"}};
             c.quests["Quest/09 Mine Iron Ore"]["nextQuest"] = {{"asset", "Quest/08 Upgrade Pickaxe"}};
             c.quests["Quest/08 Upgrade Pickaxe"]["nextQuest"] = {{"asset", "Quest/10 Open Iron Isle"}};
         },
         "pays 15 Item/Iron Ore"},
        {"a build site that no longer raises its quest's tag",
         [](Content& c) { (*c.Object("siteIronIsle"))["components"][1]["fields"].erase("onComplete"); },
         "raises 'OpenIronIsle'"},
        {"a navigation target on an island not yet open",
         [](Content& c) {
             (*c.Object("questIronVein1"))["transform"]["position"] = {48.5, 0, 3.7};
         },
         "questIronVein1 is not on the ground"},
        {"a navigation target inside a tree",
         [](Content& c) { (*c.Object("questOak1"))["transform"]["position"] = {2, 0, 19}; },
         "questOak1 is inside a capsule"},
        {"the chain stopping at the boss gate",
         [](Content& c) { c.quests["Quest/22 Open Boss Gate"]["nextQuest"] = nullptr; },
         "ends before the boss"},
        {"a completion camera that also matches another quest's targets",
         [](Content& c) { c.quests["Quest/18 Upgrade Axe Again"]["completeDatas"][0]["navigationTag"] = "ElderTree"; },
         "matches 'Tree'"},
        {"a quest skipping its tier's anvil",
         [](Content& c) { (*c.Object("pickaxeAnvil"))["components"][2]["fields"]["equipmentType"] = "CHEST"; },
         "no PICKAXE anvil"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Loaded afresh for each case, so a change made by one does not carry over into the next.
        Content content;
        k.breakIt(content);
        const std::string report = Joined(WalkChain(content));
        EXPECT_NE(report.find(k.expected), std::string::npos) << report;
    }
}

// The same walk on the navigation mesh the scene bakes (every island's ground, as the game
// builds it before the islands are hidden), with the fences of the islands still closed
// carving it: from the hero's spawn each quest's targets are reached by a whole path.
class QuestChainNavTest : public testing_support::WorldTest {};

TEST_F(QuestChainNavTest, EveryTargetIsWalkedToFromTheSpawnWithTheIslandsOpenAtItsQuest) {
    Content content;
    std::vector<Stop> order;
    // The returned problems are ignored here, since another test judges them. Only the order, the
    // open islands and the targets are needed.
    WalkChain(content, &order);
    ASSERT_FALSE(order.empty());
    const World scene(content.scene);
    // Grounds of closed islands are included too, so the mesh is built once for the whole walk.
    // The half extents already contain the scene's scale, and doubling them gives the full size
    // for an object whose own scale is left alone.
    for (const World::Box& g : scene.grounds) {
        engine::SceneObject* o = world.CreateObject(g.root + " Ground");
        o->GetTransform()->SetPosition({g.centre.x, g.centre.y, g.centre.z});
        o->AddComponent<engine::NavMeshSource>()->size = {g.half.x * 2, 1.f, g.half.z * 2};
    }
    std::map<std::string, engine::SceneObject*> fences;
    for (const auto& [root, path] : scene.fences) {
        engine::SceneObject* o = world.CreateObject(root + " Fence");
        engine::SceneObject* points = world.CreateObject("Root");
        points->GetTransform()->SetParent(o->GetTransform(), false);
        // Points are parented first and then placed in world space, in path order, because each
        // pair of neighbours becomes one segment of the fence.
        for (const Vec& p : path) {
            engine::SceneObject* point = world.CreateObject("P");
            point->GetTransform()->SetParent(points->GetTransform(), false);
            point->GetTransform()->SetPosition({p.x, 0.f, p.z});
        }
        auto* fence = o->AddComponent<ObstacleFence>();
        fence->pathRoot = engine::Ref<engine::Transform>(points->GetTransform());
        fence->Generate();
        fences[root] = o;
    }
    auto& nav = world.GetSystem<engine::NavMeshSystem>();
    // Built once, before any stop is visited. After that only the fences change, and the obstacle
    // update applies those changes to the mesh.
    ASSERT_TRUE(nav.Build());
    const json spawn = At(At(*content.Object("heroSpawn"), "transform"), "position");
    const engine::Vector3 from{Num(spawn, 0, 0), 0.f, Num(spawn, 2, 0)};
    for (const Stop& stop : order) {
        SCOPED_TRACE(stop.quest);
        // A fence stands exactly while its island is missing from the stop's open set. The
        // obstacle update has to follow the switching and come before the queries, or the paths
        // would be found on the previous stop's carving.
        for (const auto& [root, fence] : fences) fence->SetActive(!stop.open.count(root));
        nav.UpdateObstacles();
        for (const World::Target& t : stop.targets) {
            const engine::Vector3 to{t.pos.x, 0.f, t.pos.z};
            engine::NavMeshHit hit;
            // The target itself must lie within half a unit of the mesh. Without this check, a
            // target off the ground could be confused with one that is merely cut off.
            EXPECT_TRUE(engine::NavMesh::SamplePosition(to, 0.5f, engine::NavMesh::AllAreas, hit)) << t.id << " is off the mesh";
            engine::NavMeshPath path;
            engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path);
            // A partial path ends at the closest point that can be reached, so only the complete
            // status proves that the hero gets to the target.
            EXPECT_EQ(path.Status(), engine::NavMeshPathStatus::COMPLETE) << t.id << " cannot be walked to";
        }
    }

    // A fence still standing does shut its island off: the Iron Isle's middle is walked to only
    // once its fence is down.
    for (bool ironOpen : {true, false}) {
        // All other fences are down in both rounds, so the result depends on the Iron Isle's fence
        // alone. With it down the path must be complete; with it up it must not be. This shows
        // that the fences really block the paths tested above.
        for (const auto& [root, fence] : fences) fence->SetActive(!ironOpen && root == "Iron Isle");
        nav.UpdateObstacles();
        engine::NavMeshPath path;
        engine::NavMesh::CalculatePath(from, {57.5f, 0.f, 7.5f}, engine::NavMesh::AllAreas, path);
        EXPECT_EQ(path.Status() == engine::NavMeshPathStatus::COMPLETE, ironOpen);
    }
}
