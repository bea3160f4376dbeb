// The treasure chest: it opens once when the hero comes within 2, pays the full counts 1.5 s
// later whatever the number of flying models, is recorded before it pays, shrinks away and
// stays hidden at every later start. Also the scene check of an altar on an opening island.
#include "WorldTestSupport.h"

#include <algorithm>

#include "game/world/WorldContentCheck.h"
#include "game/world/WorldRewardObject.h"
#include "game/world/WorldSummon.h"

namespace world_test {
namespace {

using engine::LogCapture;

// MakeChest puts a closed chest at x = 5, HeroAt decides how near the hero is, and Seconds runs
// the clock through opening, grant and shrink. The altar test derives from this class too, but
// needs just the world.
class ChestTest : public WorldObjectsTest {
protected:
    // A chest 5 units from the hero, at (5, 0, 0), with a model and a lid.
    WorldRewardObject* MakeChest(const std::string& guid, std::vector<ItemStack> lines, const std::string& name = "Chest") {
        // Built unwoken so that guid, lines and transforms are set before Wake: a chest whose guid
        // is already recorded is hidden by the time this function returns.
        auto* o = world.CreateObjectUnwoken(name, nullptr);
        o->GetTransform()->SetPosition({5, 0, 0});
        auto* chest = o->AddComponent<WorldRewardObject>();
        chest->guid = guid;
        chest->rewardItems = std::move(lines);
        auto* model = world.CreateObjectUnwoken("Model", o->GetTransform());
        auto* lid = world.CreateObjectUnwoken("Lid", model->GetTransform());
        chest->modelTransform = engine::Ref<engine::Transform>(model->GetTransform());
        chest->modelOpenTransform = engine::Ref<engine::Transform>(lid->GetTransform());
        world.Wake(o);
        return chest;
    }
    ItemStack Line(Item* item, int count) { return ItemStack{engine::Ref<Item>(item), count}; }
    // Takes a world x, not a distance: with the chest at 5, HeroAt(4) is 1 away and opens it.
    void HeroAt(float x) { hero->GetTransform()->SetPosition({x, 0, 0}); }
    bool Recorded(const std::string& guid) { return WorldState().ContainRewardObject(guid); }
    int Raised(const char* key) { return static_cast<int>(std::count(bus.begin(), bus.end(), key)); }
};

TEST_F(ChestTest, TheChestPaysFullCountsAtTheGrantWhateverTheModels) {
    struct Case {
        const char* name;
        int wood, stone;  // 0: no line
        int models;
    };
    // The cap of 30 models holds for a line, not for the chest: 3 wood and 40 stone fly 3 + 30 =
    // 33, yet 3 and 40 are paid.
    const Case cases[] = {
        {"one line of 100 flies 30 and pays 100", 100, 0, 30},
        {"two lines, each capped on its own", 3, 40, 33},
    };
    int n = 0;
    for (const Case& c : cases) {
        Data<SaveInventoryData>()._inventory.BaseClear();
        // The previous case left the hero at 3.1, where the new chest would open during the half
        // second meant to show it shut.
        HeroAt(0);
        // A new guid for each case, since a chest with the recorded one would be hidden from its
        // start.
        const std::string guid = "chest-" + std::to_string(n++);
        std::vector<ItemStack> lines;
        if (c.wood) lines.push_back(Line(Wood(), c.wood));
        if (c.stone) lines.push_back(Line(Stone(), c.stone));
        WorldRewardObject* chest = MakeChest(guid, lines);
        Seconds(0.5f);
        EXPECT_FALSE(chest->IsOpened()) << c.name << ": 5 away is too far";

        HeroAt(3.1f);  // 1.9 away
        // Cleared after the wait and before the opening, so that the model count and bus.front()
        // below belong to this opening.
        modelsMade = 0;
        bus.clear();
        Seconds(0.15f);
        ASSERT_TRUE(chest->IsOpened()) << c.name;
        EXPECT_EQ(modelsMade, c.models) << c.name;
        // 0.15 + 1.2 = 1.35 s since the hero moved, short of the grant; the next 0.3 s makes it
        // 1.65 s, past it.
        Seconds(1.2f);
        EXPECT_EQ(Held(Wood()->ID) + Held(Stone()->ID), 0) << c.name << ": nothing before 1.5 s";
        EXPECT_FALSE(Recorded(guid)) << c.name;

        Seconds(0.3f);
        EXPECT_EQ(Held(Wood()->ID), c.wood) << c.name;
        EXPECT_EQ(Held(Stone()->ID), c.stone) << c.name;
        EXPECT_TRUE(Recorded(guid)) << c.name;
        EXPECT_EQ(Raised("ON_CHANGE_REWARD_OBJECT"), 1) << c.name << ": recorded once for every line";
        // Stops the test here, because front() on an empty container is undefined.
        ASSERT_FALSE(bus.empty());
        EXPECT_EQ(bus.front(), "ON_CHANGE_REWARD_OBJECT") << c.name << ": recorded before anything is paid";
        EXPECT_TRUE(chest->GetSceneObject()->ActiveSelf()) << c.name << ": an opening chest is not hidden by its record";

        Seconds(0.6f);
        EXPECT_FALSE(chest->GetSceneObject()->ActiveSelf()) << c.name << ": gone once it has shrunk";
        EXPECT_EQ(modelsMade, c.models) << c.name << ": opened once";
    }
}

TEST_F(ChestTest, AQuitAfterTheGrantLeavesTheChestRecordedAndAQuitBeforeItOffersItUnpaid) {
    struct Case {
        const char* name;
        float quitAfter;
        bool recorded;
        int wood;
    };
    // The hero is 1 away when the chest is made, so both times count from its opening: 1.6 s is
    // just past the 1.5 s grant, 1 s is before it.
    const Case cases[] = {
        {"between the grant and the end of the shrink", 1.6f, true, 20},
        {"before the grant", 1.f, false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        Flush();
        // The wood of the first case survives into the second, so the payment is a difference: 20
        // - 20 = 0 there.
        const int before = Held(Wood()->ID);
        HeroAt(4);
        const std::string guid = "quit-" + std::to_string(n++);
        MakeChest(guid, {Line(Wood(), 20)});
        Seconds(c.quitAfter);

        Relaunch();
        EXPECT_EQ(WorldState().ContainRewardObject(guid), c.recorded) << c.name;
        EXPECT_EQ(Held(Wood()->ID) - before, c.wood) << c.name;
        // 15 away, so the new chest cannot open and its active state shows just what the record
        // did to it.
        HeroAt(20);
        WorldRewardObject* again = MakeChest(guid, {Line(Wood(), 20)}, "Chest again");
        EXPECT_EQ(again->GetSceneObject()->ActiveSelf(), !c.recorded) << c.name << ": offered again only when unpaid";
    }
}

TEST_F(ChestTest, AChestWithoutLinesIsRecordedAllTheSame) {
    HeroAt(4);
    WorldRewardObject* chest = MakeChest("empty-chest", {});
    Seconds(1.6f);
    EXPECT_TRUE(Recorded("empty-chest"));
    EXPECT_EQ(modelsMade, 0);
    Seconds(0.6f);
    EXPECT_FALSE(chest->GetSceneObject()->ActiveSelf());
}

TEST_F(ChestTest, AChestRecordedElsewhereHidesAtOnceAndARecordedOneAtItsStart) {
    WorldState().AddRewardObject("seen-chest");
    WorldRewardObject* recorded = MakeChest("seen-chest", {Line(Wood(), 5)});
    EXPECT_FALSE(recorded->GetSceneObject()->ActiveSelf());

    WorldRewardObject* closed = MakeChest("other-chest", {Line(Wood(), 5)}, "Other");
    WorldState().AddRewardObject("other-chest");  // another copy of the scene's chest, say
    // No time runs between the record and this check: a chest still closed hides on the record
    // itself, while one already opening stays visible until it has shrunk.
    EXPECT_FALSE(closed->GetSceneObject()->ActiveSelf());
    HeroAt(4);
    Seconds(2.5f);
    EXPECT_EQ(Held(Wood()->ID), 0) << "a hidden chest pays nothing";
}

// ---- the scene check ----

class AltarPlacementTest : public ChestTest {};

TEST_F(AltarPlacementTest, AnAltarOnAnIslandABuildSiteOpensIsRefused) {
    auto* islandObject = world.CreateObjectUnwoken("Forest", nullptr);
    auto* island = islandObject->AddComponent<WorldIsland>();
    auto* next = world.CreateObjectUnwoken("Stone", nullptr);
    auto* altarObject = world.CreateObjectUnwoken("Altar", next->GetTransform());
    auto* altar = altarObject->AddComponent<WorldSummon>();
    altar->guid = "altar-1";
    WorldIsland::IslandData entry;
    entry.NextIsland = engine::Ref<engine::SceneObject>(next);
    island->islandDatas.push_back(entry);

    SceneWorldContent content;
    // The content lists just the island; the altar hangs below the entry's NextIsland, and the
    // path in the message is relative to that object.
    content.islands.push_back(island);
    LogCapture log;
    WorldContentCheck::CheckScene(content);
    ASSERT_EQ(log.Errors(), 1);
    const std::string& text = log.Entries()[0].text;
    EXPECT_NE(text.find("/children/0/components/0/fields/guid: the summon altar Stone/Altar stands on an island a build "
                        "site opens"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace world_test
