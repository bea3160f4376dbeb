// The world record: each GUID list's rule for duplicates, analytics, bus key and order, the
// summon altars, the craft queue with its time on the device, and the waiting upgrades.
#include "RecordsFixture.h"

#include "engine/platform/LocalClock.h"

namespace records_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Checks the world record from its controller calls to analytics, bus keys, reserved saves and the
// cloud and device texts. List entries and craft counts go to the cloud, while the time of the
// last craft order is kept on the device, so the tests follow the two separately. The record
// persists through a test, which is why table rows either use different lists or clear the one
// they share. Writes happen only while stepping, so cloud checks come after a Flush and
// reservation checks before it.
class PendingProbe : public engine::Behaviour {};

class WorldRecordTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        Register();
    }
    void TearDown() override {
        // The clock is shared by the whole process; a time set by one test would otherwise carry
        // over into the next.
        engine::LocalClock::UseSystemClock();
        RecordsTest::TearDown();
    }
};

TEST_F(WorldRecordTest, EachGuidListKeepsItsOwnRules) {
    using C = SaveWorldData::Controller;
    // Member pointers let one loop drive every list through its own add and contain methods. The
    // order within first matters: a reward raises its bus key before the analytics call, a bridge
    // after it. twiceListed marks the list that accepts the same GUID again.
    struct Case {
        const char* list;
        void (C::*add)(const std::string&);
        bool (C::*contain)(const std::string&) const;
        Lines first;  // analytics calls and bus keys of the first add, in order
        bool twiceListed;
    };
    const Case cases[] = {
        {"BreakObject", &C::AddBreakObject, &C::ContainBreakObject, {"ON_CHANGE_BREAK_LIST"}, true},
        {"IslandParts", &C::AddIsland, &C::ContainIsland, {"GameEvent 6 g time"}, false},
        {"ResourceRV", &C::AddResourceRV, &C::ContainResourceRV, {"ON_CHANGE_RESOURCE_RV"}, false},
        {"ResourceRVTime", &C::AddResourceRVTime, &C::ContainResourceRVTime, {"ON_CHANGE_RESOURCE_RV"}, false},
        {"RewardObject", &C::AddRewardObject, &C::ContainRewardObject,
         {"ON_CHANGE_REWARD_OBJECT", "GameEvent 8 g time"}, false},
        {"Bridge", &C::AddBridge, &C::ContainBridge, {"GameEvent 5 g time", "ON_CHANGE_BRIDGE"}, false},
        {"Teleport", &C::AddTeleport, &C::ContainTeleport, {"GameEvent 10 g time"}, false},
    };
    // Analytics and bus keys on one line, in the order they happened.
    Lines order;
    // Replaces the fixture's seam, which logs to calls while bus keys go to bus; with two separate
    // lists the order between them could not be seen.
    RecordSeams::gameEvent = [&](int type, const std::string& info, bool time) {
        order.push_back("GameEvent " + std::to_string(type) + " " + info + (time ? " time" : ""));
    };
    for (const auto& c : cases) {
        auto* log = world.CreateObject(std::string("order ") + c.list)->AddComponent<BusLog>();
        log->out = &order;
        log->Listen(GameObserverType::World::ON_CHANGE_BREAK_LIST, "ON_CHANGE_BREAK_LIST");
        log->Listen(GameObserverType::World::ON_CHANGE_RESOURCE_RV, "ON_CHANGE_RESOURCE_RV");
        log->Listen(GameObserverType::World::ON_CHANGE_REWARD_OBJECT, "ON_CHANGE_REWARD_OBJECT");
        log->Listen(GameObserverType::World::ON_CHANGE_BRIDGE, "ON_CHANGE_BRIDGE");
        // The reservation comes before the bus key: a listener sees it pending.
        bool pendingSeen = true;
        auto* probe = log->GetSceneObject()->AddComponent<PendingProbe>();
        GameObserverStatic::SetListener(probe, GameObserverType::World::ON_CHANGE_BRIDGE, [&] {
            pendingSeen = Manager().GetSaveReserve(Data<SaveWorldData>()) == SaveManager::SaveType::ONLY_DATABASE;
        });

        order.clear();
        EXPECT_FALSE((WorldState().*c.contain)("g")) << c.list;
        (WorldState().*c.add)("g");
        EXPECT_TRUE((WorldState().*c.contain)("g")) << c.list;
        EXPECT_EQ(order, c.first) << c.list;
        EXPECT_TRUE(pendingSeen) << c.list;
        Flush();
        const std::string path = std::string("World/") + c.list;
        EXPECT_EQ(CloudText(path + "/0"), R"({"Value":"g"})") << c.list;

        // The second add of the same GUID is measured on its own, so both logs are emptied first.
        // BreakObject repeats its bus key and sends only the new entry at index 1; the other lists
        // stay silent and reserve no write.
        order.clear();
        cloud.ClearCalls();
        (WorldState().*c.add)("g");
        Flush();
        if (c.twiceListed) {
            EXPECT_EQ(order, c.first) << c.list;
            EXPECT_EQ(Written(), Lines{path + "/1"}) << c.list;
        } else {
            EXPECT_TRUE(order.empty()) << c.list;
            EXPECT_TRUE(Written().empty()) << c.list;
        }
        // Both listeners go with their object. Left alive, this row's log would add every later
        // key to order a second time, and the probe would refer to a pendingSeen that no longer
        // exists.
        world.DestroyImmediate(log->GetSceneObject());
    }
}

TEST_F(WorldRecordTest, ListsLoadedFromTheCloudAreFoundByValue) {
    Manager().LoadFromDatabase(UserNode(R"({"World": {"BreakObject": {"0": {"Value": "t-1"}, "1": {"Value": "t-2"}},
        "Bridge": {"0": {"Value": "b-1"}}, "Summon": {"a-1": {"Value": true}, "a-2": {"Value": false}}}})"));
    EXPECT_TRUE(WorldState().ContainBreakObject("t-2"));
    EXPECT_FALSE(WorldState().ContainBreakObject("t-3"));
    WorldState().AddBreakObject("t-3");
    EXPECT_TRUE(WorldState().ContainBreakObject("t-3"));
    EXPECT_TRUE(WorldState().ContainBridge("b-1"));
    EXPECT_TRUE(WorldState().IsSummonAlive("a-1"));
    // Containing and being alive are separate questions: a-2 is known with the value false, while
    // a-3 is not known at all.
    EXPECT_TRUE(WorldState().ContainSummon("a-2"));
    EXPECT_FALSE(WorldState().IsSummonAlive("a-2"));
    EXPECT_FALSE(WorldState().ContainSummon("a-3"));
    WorldState().SetSummonAlive("a-3", true);
    // The last key is still the one from AddBreakObject, so SetSummonAlive raised none of the keys
    // listened to.
    EXPECT_TRUE(bus.back() == "ON_CHANGE_BREAK_LIST");
    Flush();
    EXPECT_EQ(CloudText("World/Summon/a-3"), R"({"Value":true})");
}

TEST_F(WorldRecordTest, TheCraftQueueCountsInTheCloudAndTimesOnTheDevice) {
    const engine::DateTime t0(2026, 3, 1, 9, 0, 0);
    engine::LocalClock::Set(t0);
    EXPECT_EQ(WorldState().GetCraftWatingQueue(40), 0);  // made at 0, sent with the next write
    // Reading the queue made the entry but reserved no write. This unrelated change reserves one,
    // and the 0 for item 40 goes out with it.
    WorldState().SetSummonAlive("a-1", true);
    Flush();
    EXPECT_EQ(CloudText("World/Craft/40"), R"({"Value":0})");

    WorldState().AddCraftWatingQueue(40, 3);
    EXPECT_EQ(bus, Lines{"ON_CHANGE_CRAFTING_QUEUE"});
    EXPECT_EQ(WorldState().GetCraftWatingLastOrder(), t0);
    engine::LocalClock::Advance(60);
    // Removing more than is queued is not held at zero: 3 less 5 gives -2, and that is what the
    // cloud receives. Removing also renews the order time, so the device text shows 09:01.
    WorldState().RemoveCraftWatingQueue(40, 5);
    EXPECT_EQ(WorldState().GetCraftWatingQueue(40), -2);
    Flush();
    EXPECT_EQ(CloudText("World/Craft/40"), R"({"Value":-2})");
    EXPECT_EQ(Local("WORLD_ENVIROMENT"), R"({"_craftWatingLastOrder":"2026-03-01T09:01:00.0000000"})");

    bus.clear();
    engine::LocalClock::Advance(60);
    WorldState().SkipCraftWatingQueue(40);
    EXPECT_EQ(bus, (Lines{"ON_CHANGE_CRAFTING_QUEUE", "ON_SKIP_CRAFTING_QUEUE"}));
    // The clock now stands 120 seconds after t0 but the time is still the one from the removal, so
    // skipping does not renew it. That is why its save needs the cloud only.
    EXPECT_EQ(WorldState().GetCraftWatingLastOrder(), t0.AddSeconds(60));
    EXPECT_EQ(Manager().GetSaveReserve(Data<SaveWorldData>()), SaveManager::SaveType::ONLY_DATABASE);

    // The time comes back at the next launch; a time that is not a date stays at the minimum.
    world.DestroyImmediate(SaveManager::Instance());
    // Registering alone brings the time back; no cloud node is loaded here.
    SaveRecordHooks::RegisterAll();
    EXPECT_EQ(WorldState().GetCraftWatingLastOrder(), t0.AddSeconds(60));
    world.DestroyImmediate(SaveManager::Instance());
    // Written while no manager is there and before registering, which is when the text is read.
    // The capture also has to start before registering to catch the error.
    store->SaveObject("WORLD_ENVIROMENT", std::string_view(R"({"_craftWatingLastOrder":"yesterday"})"));
    LogCapture log;
    SaveRecordHooks::RegisterAll();
    EXPECT_EQ(log.Count(LogLevel::Error, "WORLD_ENVIROMENT"), 1);
    EXPECT_EQ(WorldState().GetCraftWatingLastOrder(), engine::DateTime());
}

TEST_F(WorldRecordTest, RemovingTheMiddleUpgradeSendsTheShiftedOneAndNull) {
    for (int id : {11, 12, 21}) WorldState().AddUpgradeWaiting(id);
    // A waiting id is kept once, so the count stays at 3.
    WorldState().AddUpgradeWaiting(12);
    EXPECT_EQ(Data<SaveWorldData>()._upgradeWating.Count(), 3);
    Flush();
    cloud.ClearCalls();
    WorldState().RemoveUpgradeWaiting(99);
    // Removing an id that is not waiting reserves no save.
    EXPECT_EQ(Manager().GetSaveReserve(Data<SaveWorldData>()), SaveManager::SaveType::NONE);
    WorldState().RemoveUpgradeWaiting(12);
    Flush();
    // Entries are stored by index. Taking 12 out of 11, 12, 21 moves 21 from index 2 to 1, so
    // index 1 is rewritten and index 2 is sent as null, which deletes it in the cloud. Index 0
    // keeps its value.
    EXPECT_EQ(WrittenText("World/Upgrade/1"), R"({"Value":21})");
    EXPECT_EQ(WrittenText("World/Upgrade/2"), "null");
    EXPECT_EQ(CloudText("World/Upgrade"), R"({"0":{"Value":11},"1":{"Value":21}})");
    EXPECT_TRUE(bus.empty());
}

TEST_F(WorldRecordTest, WaitingUpgradesAreFoundByTheirEquipmentType) {
    // The wanted pair is whether an upgrade of that type waits, and its id, or 0 if none does. An
    // id without equipment data costs one error but does not end the search: with 555 and 11
    // waiting, the sword 11 is still found.
    struct Case {
        std::vector<int> waiting;
        EquipmentType type;
        std::pair<bool, int> want;
        int errors;
    };
    const Case cases[] = {
        {{12, 11}, EquipmentType::SWORD, {true, 11}, 0},
        {{12, 11}, EquipmentType::PICKAXE, {true, 12}, 0},
        {{12, 11}, EquipmentType::AXE, {false, 0}, 0},
        {{555, 11}, EquipmentType::SWORD, {true, 11}, 1},
        {{555}, EquipmentType::SWORD, {false, 0}, 1},
    };
    for (const auto& c : cases) {
        // The list is filled directly, so a row can hold 555, which no equipment asset has, and
        // starts without the ids of the row before.
        Data<SaveWorldData>()._upgradeWating.BaseClear();
        for (int id : c.waiting) Data<SaveWorldData>()._upgradeWating.BaseAdd(DInt(id));
        LogCapture log;
        EXPECT_EQ(WorldState().GetUpgradeWating(c.type), c.want);
        EXPECT_EQ(log.Errors(), c.errors);
        if (c.errors) {
            EXPECT_EQ(log.Count(LogLevel::Error, "555"), 1);
        }
    }
}

}  // namespace
}  // namespace records_test
