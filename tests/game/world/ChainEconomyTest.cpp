// The island chain's economy over the shipped content (not a playthrough): walked in its
// intended order, each build site is payable from what the start and the islands opened before
// it yield with the tools obtainable by then, and each tool gate holds: the site after an
// upgrade cannot be paid with the tier before it, because the resource it needs asks for the
// new tier. Islands past the chain (the boss arena) must be payable once the whole chain is
// open, and every equipment tier must be payable from the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

const std::string kContent = std::string(ISLANDS_SOURCE_DIR) + "/content/";
constexpr long kEndless = std::numeric_limits<long>::max() / 4;

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}
// The member `key` of `j`, or null where `j` is no object or lacks it.
json At(const json& j, const char* key) { return j.is_object() && j.contains(key) ? j[key] : json(); }
json Asset(const json& ref) {
    if (!ref.is_object() || !ref.contains("asset")) return json();
    return ReadJson(kContent + ref["asset"].get<std::string>() + ".json");
}
std::string AssetPath(const json& ref) { return ref.is_object() ? ref.value("asset", std::string()) : std::string(); }
const json* Component(const json& o, const std::string& type) {
    if (!o.contains("components")) return nullptr;
    for (const json& c : o["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}
json Fields(const json* c) { return c ? c->value("fields", json::object()) : json::object(); }

// What one breakable resource or creature den pays.
struct Source {
    std::string island;  // the scene root it stands under
    std::string tool;    // "AXE", "PICKAXE", or "" for a creature's drops
    std::string item;
    std::vector<int> phaseTiers;
    int perPhase = 0;
    bool endless = false;  // regrows or respawns
};

// A resource station's offer: `count` of `item`, granted for a rewarded ad.
struct Offer {
    std::string island, name, item;
    long count = 0;
    bool shown = false;
};

struct Site {
    std::string island;  // the root the build site stands under
    std::string opens;   // the root it opens
    std::map<std::string, long> recipe;
};

std::map<std::string, long> Recipe(const json& rows) {
    std::map<std::string, long> out;
    for (const json& r : rows) out[AssetPath(At(r, "Item"))] += r.value("Count", 0);
    return out;
}

class Chain {
public:
    Chain() {
        scene = ReadJson(kContent + "Scenes/Game.scene.json");
        for (const json& root : scene["roots"]) Walk(root, root.value("name", ""));
        for (const Pending& p : pending) {
            auto where = rootOf.find(p.collector);
            auto name = nameOf.find(p.collector);
            auto next = nameOf.find(p.next);
            if (where == rootOf.end() || name == nameOf.end() || next == nameOf.end()) {
                broken.push_back(p.collector + " -> " + p.next);
                continue;
            }
            sites[name->second] = Site{where->second, next->second, p.recipe};
            closed.insert(next->second);
        }
        for (const Pending& p : links) {
            auto where = rootOf.find(p.collector);
            if (where == rootOf.end()) broken.push_back(p.next + " has no build site");
            else linkSites[p.next] = Site{where->second, "", p.recipe};
        }
        for (const char* f : {"Axe", "Pickaxe", "Sword", "ChestArmor"})
            for (int tier = 1; tier <= 9; ++tier) {
                json e = ReadJson(kContent + "Equipment/" + std::string(f) + std::to_string(tier) + ".json");
                if (e.is_discarded()) break;
                equipment[e.value("Type", "")][e.value("Tier", 0)] = e;
            }
    }

    json scene;
    std::map<std::string, Site> sites;  // by build-site name
    std::map<std::string, Site> linkSites;  // the bridges and teleports built on a site, by name
    std::set<std::string> closed;       // roots a build site opens
    std::vector<Source> sources;
    std::vector<Offer> offers;
    std::map<std::string, std::map<int, json>> equipment;  // type -> tier -> asset
    std::vector<std::string> broken;

    // Start: every root no build site opens.
    std::set<std::string> StartIslands() const {
        std::set<std::string> out;
        for (const json& r : scene["roots"])
            if (!closed.count(r.value("name", ""))) out.insert(r.value("name", ""));
        return out;
    }

    // How much of `item` the open islands yield with these tools; kEndless for a renewable one.
    long Supply(const std::string& item, const std::set<std::string>& open, const std::map<std::string, int>& tiers) const {
        long total = 0;
        for (const Source& s : sources) {
            if (s.item != item || !open.count(s.island)) continue;
            int tier = 0;
            if (!s.tool.empty()) {
                auto it = tiers.find(s.tool);
                tier = it == tiers.end() ? 0 : it->second;
            }
            long phases = 0;
            for (int need : s.phaseTiers) {
                if (need > 0 && tier < need) break;
                ++phases;
            }
            if (phases == 0 || s.perPhase <= 0) continue;
            if (s.endless) return kEndless;
            total += phases * s.perPhase;
        }
        return total;
    }

private:
    struct Pending {
        std::string collector, next;
        std::map<std::string, long> recipe;
    };
    std::vector<Pending> pending, links;
    std::map<std::string, std::string> rootOf, nameOf;  // by object id

    void Walk(const json& o, const std::string& root) {
        if (o.contains("id")) {
            rootOf[o["id"]] = root;
            nameOf[o["id"]] = o.value("name", o["id"].get<std::string>());
        }
        if (const json* c = Component(o, "WorldIsland"))
            for (const json& e : Fields(c).value("islandDatas", json::array()))
                pending.push_back({At(At(e, "Collector"), "ref").is_string() ? e["Collector"]["ref"].get<std::string>() : "",
                                   At(At(e, "NextIsland"), "ref").is_string() ? e["NextIsland"]["ref"].get<std::string>() : "", Recipe(e.value("BuildRecipe", json::array()))});
        for (const char* type : {"WorldBridge", "WorldTeleport"})
            if (const json* c = Component(o, type)) {
                json f = Fields(c);
                if (At(At(f, "collector"), "ref").is_string())
                    links.push_back({f["collector"]["ref"].get<std::string>(), o.value("name", ""),
                                     Recipe(f.value("buildRecipe", json::array()))});
            }
        if (const json* c = Component(o, "WorldEnviromentObject")) {
            json f = Fields(c);
            if (f.value("canBreak", false)) {
                Source s{root, f.value("breakEquipmentType", ""), AssetPath(At(At(f, "breakPerItem"), "Item")), {},
                         At(At(f, "breakPerItem"), "Count").is_number() ? f["breakPerItem"]["Count"].get<int>() : 0, f.value("canRegen", false)};
                for (const json& p : f.value("breakPhaseDatas", json::array())) s.phaseTiers.push_back(p.value("EquipmentRequireTier", 0));
                sources.push_back(s);
            }
        }
        if (const json* c = Component(o, "WorldFloatingUI")) {
            json f = Fields(c);
            if (f.value("objectType", "") == "RESOURCE")
                offers.push_back({root, o.value("name", ""), AssetPath(At(At(f, "resourceItem"), "Item")),
                                  At(At(f, "resourceItem"), "Count").is_number() ? f["resourceItem"]["Count"].get<long>() : 0,
                                  !f.value("resourceSelfHide", true)});
        }
        if (const json* c = Component(o, "NPCBeacon")) {
            json f = Fields(c);
            json table = Asset(At(Asset(At(f, "npc")), "itemDropTable"));
            for (const json& row : table.is_object() ? table.value("dropTable", json::array()) : json::array())
                if (row.value("dropPercent", 0.0) > 0 && row.value("maxDropAmount", 0) > 0)
                    sources.push_back({root, "", AssetPath(At(row, "Item")), {0}, row.value("minDropAmount", 0),
                                       f.value("respawnable", false)});
        }
        for (const json& k : o.value("children", json::array())) Walk(k, root);
    }
};

// The walk's state: what is open, which tools are held, what was spent of the finite resources.
struct Walker {
    explicit Walker(const Chain& c) : chain(c) {}
    const Chain& chain;
    std::set<std::string> open = chain.StartIslands();
    std::map<std::string, int> tiers{{"AXE", 1}, {"PICKAXE", 1}, {"SWORD", 1}, {"CHEST", 1}};
    std::map<std::string, long> spent;

    // The first item of `recipe` the walk cannot pay, or nullopt.
    std::optional<std::string> Short(const std::map<std::string, long>& recipe, const std::map<std::string, int>& with) const {
        for (const auto& [item, count] : recipe) {
            long have = chain.Supply(item, open, with);
            long used = spent.count(item) ? spent.at(item) : 0;
            if (have != kEndless && used + count > have) return item;
        }
        return std::nullopt;
    }
    void Spend(const std::map<std::string, long>& recipe) {
        for (const auto& [item, count] : recipe)
            if (chain.Supply(item, open, tiers) != kEndless) spent[item] += count;
    }
};

struct Step {
    const char* upgradeType;  // the tool crafted just before this site, or nullptr
    int upgradeTier;
    const char* site;
};

// The chain in the order it is meant to be played. Each upgrade row is a gate: its site needs
// a resource only that tier breaks.
const Step kChain[] = {
    {nullptr, 0, "Build Site Stone Island"},
    {nullptr, 0, "Build Site Meadow Island"},
    {"PICKAXE", 2, "Build Site Iron Isle"},
    {"AXE", 2, "Build Site Pine Isle"},
    {"PICKAXE", 3, "Build Site Crystal Isle"},
    {"AXE", 3, "Build Site Elder Grove"},
    {nullptr, 0, "Build Site Boss Arena"},  // last: it wants the elder wood and the crystal
};

}  // namespace

TEST(ChainEconomyTest, EverySiteIsPayableInOrderAndEveryToolGateHolds) {
    Chain chain;
    ASSERT_FALSE(chain.scene.is_discarded());
    for (const std::string& b : chain.broken) ADD_FAILURE() << "an island entry names no object: " << b;
    Walker walk(chain);
    std::set<std::string> opened;
    for (const Step& step : kChain) {
        SCOPED_TRACE(step.site);
        if (step.upgradeType) {
            auto tier = chain.equipment[step.upgradeType].find(step.upgradeTier);
            ASSERT_NE(tier, chain.equipment[step.upgradeType].end()) << step.upgradeType << " " << step.upgradeTier;
            std::map<std::string, long> recipe = Recipe(tier->second.value("Recipe", json::array()));
            EXPECT_EQ(walk.Short(recipe, walk.tiers), std::nullopt) << "the tool's recipe is not payable by then";
            walk.Spend(recipe);
            ASSERT_EQ(walk.tiers[step.upgradeType], step.upgradeTier - 1) << "the gate skips a tier";
        }
        auto it = chain.sites.find(step.site);
        ASSERT_NE(it, chain.sites.end());
        const Site& site = it->second;
        EXPECT_TRUE(walk.open.count(site.island)) << "the site stands on " << site.island << ", not open yet";
        EXPECT_FALSE(walk.open.count(site.opens)) << site.opens << " is open already";
        if (step.upgradeType) {
            // Without the new tier the site cannot be paid at all, however long one gathers.
            std::map<std::string, int> before = walk.tiers;
            EXPECT_NE(walk.Short(site.recipe, before), std::nullopt) << "the gate does not hold";
            bool gated = false;
            for (const auto& [item, count] : site.recipe)
                gated |= chain.Supply(item, walk.open, before) == 0;
            EXPECT_TRUE(gated) << "no resource of the recipe needs the new tier";
            walk.tiers[step.upgradeType] = step.upgradeTier;
        }
        EXPECT_EQ(walk.Short(site.recipe, walk.tiers), std::nullopt) << "not payable from the islands before it";
        walk.Spend(site.recipe);
        walk.open.insert(site.opens);
        opened.insert(site.opens);
    }
    EXPECT_GE(opened.size(), 6u);

    // The bridges and teleports built on a site stand on the chain and are paid from it.
    EXPECT_GE(chain.linkSites.size(), 2u);
    for (const auto& [name, site] : chain.linkSites) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(walk.open.count(site.island)) << "stands on " << site.island << ", which the chain never opens";
        EXPECT_EQ(walk.Short(site.recipe, walk.tiers), std::nullopt);
    }

    // What lies past the chain (the boss arena) is paid from the whole chain.
    for (const auto& [name, site] : chain.sites) {
        if (opened.count(site.opens)) continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(walk.open.count(site.island)) << "stands on " << site.island << ", which the chain never opens";
        EXPECT_EQ(walk.Short(site.recipe, walk.tiers), std::nullopt);
    }
}

TEST(ChainEconomyTest, EveryEquipmentTierToTheTopIsPayableFromTheChain) {
    Chain chain;
    Walker all(chain);
    for (const auto& [name, site] : chain.sites) all.open.insert(site.opens);
    for (const auto& [type, byTier] : chain.equipment) {
        SCOPED_TRACE(type);
        ASSERT_EQ(byTier.begin()->first, 1);
        int expect = 1;
        for (const auto& [tier, asset] : byTier) {
            EXPECT_EQ(tier, expect++) << "tiers have a gap";
            // Each tier is paid with the tools of the tier below (a tool does not mine its own recipe).
            std::map<std::string, int> with;
            for (const auto& [t, other] : chain.equipment) with[t] = t == type ? std::max(1, tier - 1) : other.rbegin()->first;
            for (const auto& [item, count] : Recipe(asset.value("Recipe", json::array())))
                EXPECT_GT(chain.Supply(item, all.open, with), 0) << "tier " << tier << " needs " << item;
            const bool top = std::next(byTier.find(tier)) == byTier.end();
            EXPECT_EQ(At(asset, "NextEquipment").is_null(), top) << "tier " << tier;
        }
    }
}

TEST(ChainEconomyTest, EveryIslandOfTheChainHasANameAndADescription) {
    json ui = ReadJson(kContent + "Localization/en/UI.json");
    const std::pair<const char*, const char*> islands[] = {
        {"Forest Island", "ISLAND_FOREST"}, {"Stone Island", "ISLAND_STONE"}, {"Meadow Island", "ISLAND_MEADOW"},
        {"West Islet", "ISLAND_WEST_ISLET"}, {"Iron Isle", "ISLAND_IRON"},    {"Pine Isle", "ISLAND_PINE"},
        {"Crystal Isle", "ISLAND_CRYSTAL"}, {"Elder Grove", "ISLAND_ELDER_GROVE"},
        {"Boss Arena", "ISLAND_BOSS_ARENA"}};
    Chain chain;
    std::set<std::string> roots;
    for (const json& r : chain.scene["roots"]) roots.insert(r.value("name", ""));
    for (const auto& [name, key] : islands) {
        EXPECT_TRUE(roots.count(name)) << name;
        EXPECT_TRUE(ui.contains(key)) << key;
        EXPECT_TRUE(ui.contains(std::string(key) + "_DESC")) << key;
    }
}

// An offer pays its item for an ad, however often: it must not hand out what the tools held
// when its island opens cannot yet break, or it would open a tool gate early. The islands'
// own items each have a shown offer.
TEST(ChainEconomyTest, AResourceOfferPaysOnlyWhatItsIslandAlreadyYields) {
    Chain chain;
    Walker walk(chain);
    struct Moment {
        std::set<std::string> open;
        std::map<std::string, int> tiers;
    };
    std::map<std::string, Moment> opened;  // by island: the walk when it opened
    for (const std::string& island : walk.open) opened[island] = {walk.open, walk.tiers};
    for (const Step& step : kChain) {
        if (step.upgradeType) walk.tiers[step.upgradeType] = step.upgradeTier;
        auto it = chain.sites.find(step.site);
        ASSERT_NE(it, chain.sites.end()) << step.site;
        walk.open.insert(it->second.opens);
        opened[it->second.opens] = {walk.open, walk.tiers};
    }
    std::set<std::string> shownItems;
    for (const Offer& offer : chain.offers) {
        SCOPED_TRACE(offer.name);
        auto when = opened.find(offer.island);
        ASSERT_NE(when, opened.end()) << "stands on " << offer.island << ", which the chain never opens";
        EXPECT_GT(offer.count, 0);
        EXPECT_GT(chain.Supply(offer.item, when->second.open, when->second.tiers), 0)
            << offer.island << " pays " << offer.item << " before the tools held there break it";
        if (offer.shown) shownItems.insert(offer.item);
    }
    for (const char* item : {"Item/Wood", "Item/Iron Ore", "Item/Hardwood", "Item/Crystal"})
        EXPECT_TRUE(shownItems.count(item)) << "no shown offer pays " << item;
}

// Each creature kind of the chain drops from a table of its own, and each item dropped has a
// name and a description in the item table.
TEST(ChainEconomyTest, EachCreatureKindDropsFromItsOwnTableOfNamedItems) {
    Chain chain;
    json items = ReadJson(kContent + "Localization/en/Item.json");
    std::map<std::string, std::string> tableOf;  // stat asset -> drop table
    std::function<void(const json&)> walk = [&](const json& o) {
        if (const json* c = Component(o, "NPCBeacon")) {
            const std::string npc = AssetPath(At(Fields(c), "npc"));
            tableOf[npc] = AssetPath(At(Asset(At(Fields(c), "npc")), "itemDropTable"));
        }
        for (const json& k : o.value("children", json::array())) walk(k);
    };
    for (const json& r : chain.scene["roots"]) walk(r);
    for (const char* kind : {"NPC/Slime", "NPC/Wolf", "NPC/Rabbit", "NPC/Ent"}) EXPECT_TRUE(tableOf.count(kind)) << kind;
    std::map<std::string, std::string> kindOf;  // drop table -> the first kind using it
    for (const auto& [npc, table] : tableOf) {
        SCOPED_TRACE(npc);
        if (npc == "NPC/IronSpirit") continue;  // the boss's spirits share the slime's jelly
        ASSERT_FALSE(table.empty());
        auto [it, fresh] = kindOf.emplace(table, npc);
        EXPECT_TRUE(fresh) << table << " is " << it->second << "'s table too";
        json rows = ReadJson(kContent + table + ".json").value("dropTable", json::array());
        EXPECT_FALSE(rows.empty());
        for (const json& row : rows) {
            json item = Asset(At(row, "Item"));
            ASSERT_TRUE(item.is_object()) << AssetPath(At(row, "Item"));
            for (const char* key : {"NameLocal", "DescLocal"}) {
                const std::string k = At(At(item, key), "key").is_string() ? item[key]["key"].get<std::string>() : "";
                EXPECT_TRUE(items.contains(k)) << AssetPath(At(row, "Item")) << " " << key << " '" << k << "'";
            }
        }
    }
}

// A regrowing resource now and then drops a bonus pickup of its item; the pickup shows the
// item's own model, so every such item needs one.
TEST(ChainEconomyTest, EveryItemARegrowingResourcePaysHasABonusPickupModel) {
    json pickup = ReadJson(kContent + "DropResourceRV.prefab.json");
    std::set<std::string> modelled;
    for (const json& c : pickup["root"].value("components", json::array()))
        if (c.value("type", "") == "WorldResourceRV")
            for (const json& m : Fields(&c).value("itemMeshes", json::array()))
                if (!AssetPath(At(m, "Mesh")).empty()) modelled.insert(AssetPath(At(m, "Item")));
    Chain chain;
    std::set<std::string> paid;
    for (const Source& s : chain.sources)
        if (!s.tool.empty() && s.endless) paid.insert(s.item);
    EXPECT_GE(paid.size(), 6u);
    for (const std::string& item : paid) EXPECT_TRUE(modelled.count(item)) << item;
}
