// The inventory, quest and build-site records: stacks and slots, the gathered totals, the
// recent list, what the cloud and the device keep, and the bus keys in their order.
#include "RecordsFixture.h"

#include <algorithm>

namespace records_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class InventoryRecordTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        Register();
    }
};

TEST_F(InventoryRecordTest, GetItemTopsUpStacksThenAppendsASlot) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> before;
        int id, count;
        Lines after;
    };
    // One stack holds at most 9999999. With 9999998 in place, 5 more put 1 on the stack and 4 in a
    // new slot; a stack that is already full is passed over for the next one with room, 3 + 5 = 8.
    const Case cases[] = {
        {"into an empty inventory", {}, 12, 5, {"12:5"}},
        {"onto a stack", {{13, 1}, {12, 5}}, 12, 5, {"13:1", "12:10"}},
        {"over the stack limit", {{12, 9999998}}, 12, 5, {"12:9999999", "12:4"}},
        {"a full stack, then a newer one", {{12, 9999999}, {12, 3}}, 12, 5, {"12:9999999", "12:8"}},
    };
    for (const auto& c : cases) {
        Data<SaveInventoryData>()._inventory.BaseClear();
        Fill(c.before);
        // Clearing the slots does not clear the gathered totals, so the test compares the
        // difference for each row rather than a fixed number.
        const int gathered = Quest().GetGatherCount(c.id);
        EXPECT_EQ(Inventory().GetItem(c.id, c.count), 0) << c.name;
        EXPECT_EQ(Slots(), c.after) << c.name;
        EXPECT_EQ(Quest().GetGatherCount(c.id), gathered + c.count) << c.name;
        int i = 0;
        // Index must match the position in the list, since each slot is stored in the cloud under
        // that number.
        for (const auto& s : Inventory().GetInventoryData()) EXPECT_EQ(s->Index, i++) << c.name;
    }
}

TEST_F(InventoryRecordTest, GetItemCountsTheGatherFirstAndSendsEverySlot) {
    Fill({{13, 2}, {12, 1}});
    Inventory().GetItem(12, 4);
    // The gather event comes first, so a listener to it runs before the inventory event is raised.
    EXPECT_EQ(bus, (Lines{"ON_CHANGE_GATHER_ITEM", "ON_CHANGE_INVENTORY"}));
    EXPECT_EQ(Manager().GetSaveReserve(Data<SaveInventoryData>()), SaveManager::SaveType::ONLY_DATABASE);
    Step(4);
    // Slot 0 was not touched by GetItem but is sent too. The stored node reads back with its keys
    // sorted, while the written text below keeps the order Index, ID, Count.
    EXPECT_EQ(CloudText("Inventory/Items/0"), R"({"Count":2,"ID":13,"Index":0})");
    EXPECT_EQ(WrittenText("Inventory/Items/1"), R"({"Index":1,"ID":12,"Count":5})");
    // The total counts the 4 received through GetItem; the 1 placed by Fill is not gathered.
    EXPECT_EQ(Local("QUEST"), R"({"_headQuestToggle":false,"_currentIsland":1,"_gatherDic":{"12":4},"_killDic":{}})");
}

TEST_F(InventoryRecordTest, AFullInventoryGrowsPastItsSlots) {
    // One item of each of 25 ids takes up the 25 default slots.
    for (int id = 1; id <= 25; ++id) Fill({{id, 1}});
    EXPECT_EQ(Inventory().GetEmptySlotCount(), 0);
    EXPECT_FALSE(Inventory().CheckCanPutItemToInventory(99, 1));
    // Item 5 already has a stack of 1, so 9999999 - 1 = 9999998 more still fit without a new slot.
    EXPECT_TRUE(Inventory().CheckCanPutItemToInventory(5, 9999998));
    EXPECT_EQ(Inventory().CheckEnableNumberOfStorage(5), 9999998);
    // GetItem does not refuse when the slots are full: it appends a 26th, and the empty count
    // becomes 25 - 26 = -1. Callers that must respect the limit have to ask
    // CheckCanPutItemToInventory first, and readers of the count must expect a negative value.
    Inventory().GetItem(99, 1);
    EXPECT_EQ(Inventory().GetInventoryData().Count(), 26);
    EXPECT_EQ(Inventory().GetEmptySlotCount(), -1);
    EXPECT_EQ(SaveInventoryData::defaultInventorySize, 25);
    EXPECT_EQ(Inventory().GetUseableInventorySlotCount(), 25);
}

TEST_F(InventoryRecordTest, RemovingTheMiddleSlotSendsTheShiftedOneAndNull) {
    Fill({{12, 3}, {13, 4}, {40, 5}});
    // Fill reserves no save, so the three slots are written out here to give the cloud a starting
    // state. The calls are then cleared so that just the writes of the loss remain.
    Data<SaveInventoryData>()._inventory.WriteAllData();
    Flush();
    cloud.ClearCalls();
    // Removing slot 1 moves item 40 from slot 2 to slot 1. Slot 2 must then be written as null, or
    // the cloud would keep a second copy of item 40.
    EXPECT_TRUE(Inventory().LossItem(13, 4));
    Step(2);
    Lines written = Written();
    // Sorted because the test does not depend on the order in which the slots are sent.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (Lines{"Inventory/Items/0", "Inventory/Items/1", "Inventory/Items/2"}));
    EXPECT_EQ(WrittenText("Inventory/Items/2"), "null");
    EXPECT_EQ(WrittenText("Inventory/Items/1"), R"({"Index":1,"ID":40,"Count":5})");
    EXPECT_FALSE(cloud.Peek("User/" + uid + "/Inventory/Items/2").Exists());
    EXPECT_EQ(CloudText("Inventory/Items"), R"({"0":{"Count":3,"ID":12,"Index":0},"1":{"Count":5,"ID":40,"Index":1}})");
}

TEST_F(InventoryRecordTest, LossItemSpendsStacksInOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> before;
        int id, count;
        bool ok;
        Lines after;
        int errors;
    };
    // Taking 7 from 5 and 4 empties the first stack and leaves 4 - 2 = 2 in the later one. When
    // the total falls short nothing is taken, so the amount is checked before any stack changes.
    const Case cases[] = {
        {"over two stacks", {{12, 5}, {13, 1}, {12, 4}}, 12, 7, true, {"13:1", "12:2"}, 0},
        {"a whole stack", {{12, 5}}, 12, 5, true, {}, 0},
        {"not enough", {{12, 5}}, 12, 6, false, {"12:5"}, 1},
    };
    for (const auto& c : cases) {
        Data<SaveInventoryData>()._inventory.BaseClear();
        Data<SaveInventoryData>()._recentInventory = {12, 40};
        Fill(c.before);
        bus.clear();
        LogCapture log;
        EXPECT_EQ(Inventory().LossItem(c.id, c.count), c.ok) << c.name;
        EXPECT_EQ(Slots(), c.after) << c.name;
        EXPECT_EQ(log.Errors(), c.errors) << c.name;
        if (c.ok) {
            EXPECT_EQ(Inventory().GetRecentItems().front(), c.id) << c.name;
            EXPECT_EQ(bus, Lines{"ON_CHANGE_INVENTORY"}) << c.name;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error, "해당 아이템의 개수가 부족합니다."), 1) << c.name;
            EXPECT_TRUE(bus.empty()) << c.name;
        }
    }
}

TEST_F(InventoryRecordTest, LossFromOneSlotRecordsTheRecentItemAfterTheEvent) {
    Fill({{12, 5}, {13, 2}});
    std::vector<int> seenByListener;
    // The listener copies the recent list while the event is being raised. It finds the list
    // empty, so the item is recorded after the event, and a listener that needs the new list
    // cannot read it here.
    GameObserverStatic::SetListener(world.Find("bus log")->GetComponent<BusLog>(),
                                    GameObserverType::Inventory::ON_CHANGE_INVENTORY,
                                    [&] { seenByListener = Inventory().GetRecentItems(); });
    // The return value is what remains in the slot, 5 - 2 = 3, not what was taken.
    const ItemData left = Inventory().LossItem_InventoryIndex(0, 2);
    EXPECT_EQ(left.ID, 12);
    EXPECT_EQ(left.Count, 3);
    EXPECT_TRUE(seenByListener.empty());
    EXPECT_EQ(Inventory().GetRecentItems(), std::vector<int>{12});

    // Taking the last 2 removes the slot, and the result is an empty item with id 0 and count 0. A
    // bad index returns the same values, so they do not by themselves tell success from failure.
    const ItemData gone = Inventory().LossItem_InventoryIndex(1, 2);
    EXPECT_EQ(gone.ID, 0);
    EXPECT_EQ(gone.Count, 0);
    EXPECT_EQ(Slots(), Lines{"12:3"});
    EXPECT_EQ(Inventory().GetRecentItems(), (std::vector<int>{13, 12}));
}

TEST_F(InventoryRecordTest, ASlotIndexOutsideTheSlotsChangesNothing) {
    Fill({{12, 5}});
    // One below the first slot, one past the single filled slot, and one past the default size:
    // free slots inside the default size are refused as well.
    for (int index : {-1, 1, 25}) {
        bus.clear();
        LogCapture log;
        const ItemData r = Inventory().LossItem_InventoryIndex(index, 1);
        EXPECT_EQ(log.Errors(), 1) << index;
        EXPECT_EQ(r.ID, 0) << index;
        EXPECT_EQ(r.Count, 0) << index;
        EXPECT_EQ(Slots(), Lines{"12:5"}) << index;
        EXPECT_TRUE(bus.empty()) << index;
        EXPECT_TRUE(Inventory().GetRecentItems().empty()) << index;
        EXPECT_EQ(Manager().GetSaveReserve(Data<SaveInventoryData>()), SaveManager::SaveType::NONE) << index;
    }
}

TEST_F(InventoryRecordTest, TheRecentListHoldsEachIdOnceMostRecentFirst) {
    // The second 12 moves the id to the front instead of adding it again: 12, then 13 12, then 12
    // 13, then 40 12 13.
    Inventory().GetItem(12, 1);
    Inventory().GetItem(13, 1);
    Inventory().GetItem(12, 1);
    Inventory().GetItem(40, 1);
    EXPECT_EQ(Inventory().GetRecentItems(), (std::vector<int>{40, 12, 13}));
}

TEST_F(InventoryRecordTest, ItemCategoriesComeFromTheAssets) {
    EXPECT_EQ(ItemData(0, 12, 1).GetItemCategoryType(), ItemCategoryType::MATERIAL);
    EXPECT_EQ(ItemData(0, 40, 1).GetItemCategoryType(), ItemCategoryType::FOOD);
    LogCapture log;
    // Id 777 has no asset, so the category falls back to NONE with an error that names the id.
    EXPECT_EQ(ItemData(0, 777, 1).GetItemCategoryType(), ItemCategoryType::NONE);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "777"), 1);
}

TEST_F(InventoryRecordTest, CloudSlotsThatDoNotFitAreSkippedWithOneErrorEach) {
    LogCapture log;
    // Numbers stored as text are accepted, so "12" and "30" load. "many" is no number, and that
    // one slot is dropped while the slots around it stay.
    Manager().LoadFromDatabase(UserNode(R"({"Inventory": {"Items": {
        "0": {"Index": 0, "ID": "12", "Count": "30"},
        "1": {"Index": 1, "ID": 13, "Count": "many"},
        "2": {"Index": 2, "ID": 40, "Count": 2}}}})"));
    EXPECT_EQ(log.Count(LogLevel::Debug, "Inventory/Items/1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Legacy Data? "), 1);
    EXPECT_EQ(Slots(), (Lines{"12:30", "40:2"}));
}

TEST_F(InventoryRecordTest, ContainItemsAndResetData) {
    Fill({{12, 5}, {13, 1}});
    auto* wood = CharacterResources::GetItem(12);
    auto* stone = CharacterResources::GetItem(13);
    ASSERT_TRUE(wood && stone);
    // An empty list of needs is met by any inventory, and the next line shows that holding the
    // exact amount is enough.
    EXPECT_TRUE(Inventory().ContainItems({}));
    EXPECT_TRUE(Inventory().ContainItems({{engine::Ref<Item>(wood), 5}, {engine::Ref<Item>(stone), 1}}));
    EXPECT_FALSE(Inventory().ContainItems({{engine::Ref<Item>(wood), 5}, {engine::Ref<Item>(stone), 2}}));
    Data<SaveInventoryData>()._inventory.WriteAllData();
    Flush();
    cloud.ClearCalls();
    Inventory().ResetData();
    // A reset raises no event, so screens that show the inventory are not told of it; the cloud
    // still gets null for each former slot.
    EXPECT_TRUE(bus.empty());
    Step(2);
    EXPECT_EQ(Written(), (Lines{"Inventory/Items/0", "Inventory/Items/1"}));
    EXPECT_EQ(WrittenText("Inventory/Items/0"), "null");
}

// A recipe naming one item on two lines needs their sum; a payment takes all lines or none.
TEST_F(InventoryRecordTest, LinesOfOneItemAreSummedAndPaidAllOrNothing) {
    Fill({{12, 5}, {13, 2}});
    engine::Ref<Item> wood(CharacterResources::GetItem(12)), stone(CharacterResources::GetItem(13));
    ASSERT_TRUE(wood && stone);
    // Each wood line fits the 5 held when taken alone, but together they need 4 + 2 = 6. Checking
    // line by line would wrongly accept this.
    const std::vector<ItemStack> split = {{wood, 4}, {stone, 2}, {wood, 2}};
    // Sums are 64 bits wide so that adding large int counts cannot overflow, and items keep the
    // order of their first appearance.
    EXPECT_EQ(SaveInventoryData::Controller::MergeByItem(split), (std::vector<std::pair<int, int64_t>>{{12, 6}, {13, 2}}));
    EXPECT_FALSE(Inventory().ContainItems(split));
    {
        engine::LogCapture log;
        EXPECT_FALSE(Inventory().LossItems(split));
        EXPECT_EQ(log.Errors(), 1);
    }
    // The 2 stone would have been enough, but they stay too, because the payment failed as a
    // whole.
    EXPECT_EQ(Slots(), (Lines{"12:5", "13:2"}));
    // Now wood needs 3 + 2 = 5, exactly what is held, and both stacks are used up.
    EXPECT_TRUE(Inventory().LossItems({{wood, 3}, {stone, 2}, {wood, 2}}));
    EXPECT_EQ(Slots(), (Lines{}));
}

// ---- quests ----

TEST_F(InventoryRecordTest, QuestOperationsSaveAndRaiseAsTheyShould) {
    struct Case {
        const char* name;
        std::function<void()> act;
        Lines events;
        Lines calls;
        SaveManager::SaveType save;
    };
    // The starting quest and trigger give the rows below something to repeat or replace; the flush
    // keeps their own saves out of the first row.
    Quest().SetQuest("q-1", IslandType::FOREST);
    Quest().SaveQeustTrigger("boat");
    Flush();
    // Rows run in order and build on each other: the second repeats the quest set by the first. A
    // repeat still raises its event and reserves a save but sends no new GameEvent, while setting
    // the current island again does nothing at all.
    const Case cases[] = {
        {"a new quest", [&] { Quest().SetQuest("q-2", IslandType::FOREST); }, {"ON_CHANGE_QUEST"},
         {"GameEvent 4 q-2 time"}, SaveManager::SaveType::ONLY_DATABASE},
        {"the same quest again", [&] { Quest().SetQuest("q-2", IslandType::FOREST); }, {"ON_CHANGE_QUEST"}, {},
         SaveManager::SaveType::ONLY_DATABASE},
        {"a trigger already stored", [&] { Quest().SaveQeustTrigger("boat"); }, {"ON_COMPLTE_CUSTOM_QUEST_EVENT"}, {},
         SaveManager::SaveType::ONLY_DATABASE},
        {"the island it is on", [&] { Quest().SetCurrentIsland(IslandType::FOREST); }, {}, {},
         SaveManager::SaveType::NONE},
        {"another island", [&] { Quest().SetCurrentIsland(IslandType::NONE); }, {"ON_CHANGE_ISLAND"}, {},
         SaveManager::SaveType::ONLY_LOCAL},
        {"a kill", [&] { Quest().AddKillCount(7); }, {"ON_CHANGE_KILL_COUNT"}, {}, SaveManager::SaveType::ONLY_LOCAL},
        {"the head quest toggle", [&] { Quest().SetHeadQuestToggle(false); }, {"ON_CHANGE_HEAD_QUEST_TOGGLE"}, {},
         SaveManager::SaveType::ONLY_LOCAL},
        {"a clear flag", [&] { Quest().SetQuestClear(true, IslandType::FOREST); }, {}, {},
         SaveManager::SaveType::ONLY_DATABASE},
    };
    for (const auto& c : cases) {
        bus.clear();
        calls.clear();
        c.act();
        EXPECT_EQ(bus, c.events) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        // Read before Flush, which clears the reservation; otherwise a save left by one row would
        // show up in the next, and the row that expects NONE would fail.
        EXPECT_EQ(Manager().GetSaveReserve(Data<SaveQuestData>()), c.save) << c.name;
        Flush();
    }
    EXPECT_EQ(Quest().GetCurrentQuest(IslandType::FOREST), "q-2");
    EXPECT_EQ(Quest().GetCurrentQuest(IslandType::NONE), std::nullopt);
    EXPECT_TRUE(Quest().GetQuestClear(IslandType::FOREST));
    EXPECT_FALSE(Quest().GetQuestClear(IslandType::NONE));
    // The getter does not simply return the stored field: false was set above and is saved as
    // false below, yet this reads true. A check of the stored value has to read _headQuestToggle
    // itself.
    EXPECT_TRUE(Quest().GetHeadQuestToggle());
    EXPECT_EQ(Quest().GetKillCount(7), 1);
    EXPECT_EQ(Quest().GetKillCount(8), 0);
    EXPECT_EQ(CloudText("Quest/Current"), R"({"FOREST":{"Value":"q-2"}})");
    EXPECT_EQ(CloudText("Quest/Clear"), R"({"FOREST":{"Value":true}})");
    // The trigger was saved twice but is listed once.
    EXPECT_EQ(CloudText("Quest/CustomTrigger"), R"({"0":{"Value":"boat"}})");
    EXPECT_EQ(Local("QUEST"), R"({"_headQuestToggle":false,"_currentIsland":0,"_gatherDic":{},"_killDic":{"7":1}})");
}

TEST_F(InventoryRecordTest, LocalQuestValuesThatDoNotFitStayAtTheirDefaults) {
    struct Case {
        const char* name;
        const char* entry;
        IslandType island;
        int gathered12, gathered13;
        bool toggle;
    };
    // Each row spoils one value and leaves the others good. The good ones must still load, and the
    // bad one keeps its default: FOREST for the island, 0 for a count, false for the toggle.
    const Case cases[] = {
        {"an unknown island", R"({"_headQuestToggle":true,"_currentIsland":9,"_gatherDic":{"12":4}})",
         IslandType::FOREST, 4, 0, true},
        {"a count that is not a number", R"({"_currentIsland":0,"_gatherDic":{"12":"x","13":2}})", IslandType::NONE, 0, 2,
         false},
        {"an id that is not a number", R"({"_gatherDic":{"wood":4,"13":2}})", IslandType::FOREST, 0, 2, false},
        {"a toggle that is a text", R"({"_headQuestToggle":"yes","_gatherDic":{"12":4}})", IslandType::FOREST, 4, 0,
         false},
    };
    for (const auto& c : cases) {
        // The manager is destroyed and the store replaced for each row, so RegisterAll loads as at
        // a first launch and nothing carries over from the row before.
        world.DestroyImmediate(SaveManager::Instance());
        auto memory = UseMemoryStore();
        memory->SaveObject("QUEST", std::string_view(c.entry));
        // Sounds are on by default, so reading false later proves that the options were still
        // loaded despite the bad quest entry.
        memory->SaveObject("OPTION", std::string_view(R"({"_sounds":false})"));
        LogCapture log;
        SaveRecordHooks::RegisterAll();
        EXPECT_EQ(log.Errors(), 1) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, "QUEST"), 1) << c.name;
        EXPECT_EQ(Quest().GetCurrentIsland(), c.island) << c.name;
        EXPECT_EQ(Quest().GetGatherCount(12), c.gathered12) << c.name;
        EXPECT_EQ(Quest().GetGatherCount(13), c.gathered13) << c.name;
        EXPECT_EQ(Data<SaveQuestData>()._headQuestToggle, c.toggle) << c.name;
        EXPECT_FALSE(Options().GetSounds()) << c.name;
    }
}

// ---- build sites ----

TEST_F(InventoryRecordTest, BuildSiteDepositsLiveOnTheDevice) {
    auto* wood = CharacterResources::GetItem(12);
    // Completing a site that has no entry creates none; SetCollectStacks is what adds it.
    Collect().SetCollectComplete("site-0", true);
    EXPECT_EQ(Collect().FindCollectData("site-0"), nullptr);
    Collect().SetCollectStacks("site-1", {{engine::Ref<Item>(wood), 7}});
    // A second call replaces the deposits rather than adding to them: 9 is kept, not 7 + 9 = 16.
    Collect().SetCollectStacks("site-1", {{engine::Ref<Item>(wood), 9}});
    // Even an empty list creates the entry, which lets the completion on the next line take hold.
    Collect().SetCollectStacks("site-2", {});
    Collect().SetCollectComplete("site-2", true);
    EXPECT_TRUE(bus.empty());
    EXPECT_TRUE(Collect().CheckCollectComplete("site-2"));
    EXPECT_FALSE(Collect().CheckCollectComplete("site-1"));
    EXPECT_FALSE(Collect().CheckCollectComplete("site-9"));
    Step(2);
    EXPECT_TRUE(Written().empty());
    const std::string saved =
        R"({"_collectDatas":[{"Guid":"site-1","Stacks":[{"Index":0,"ID":12,"Count":9}],"Complete":false},)"
        R"({"Guid":"site-2","Stacks":[],"Complete":true}]})";
    EXPECT_EQ(Local("WORLD_COLLECT"), saved);

    // At the next launch, with one entry that does not fit.
    world.DestroyImmediate(SaveManager::Instance());
    // The middle entry, with no Guid and a number for its stacks, is dropped. The others lack
    // Index, Complete or Stacks and still load, so those keys may be missing from a save.
    store->SaveObject("WORLD_COLLECT", std::string_view(
        R"({"_collectDatas":[{"Guid":"site-1","Stacks":[{"ID":12,"Count":9}]},{"Stacks":3},{"Guid":"site-2","Complete":true}]})"));
    LogCapture log;
    SaveRecordHooks::RegisterAll();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "WORLD_COLLECT"), 1);
    ASSERT_NE(Collect().FindCollectData("site-1"), nullptr);
    EXPECT_EQ(Collect().FindCollectData("site-1")->Stacks.at(0).Count, 9);
    EXPECT_TRUE(Collect().CheckCollectComplete("site-2"));
    Collect().RemoveCollectData("site-1");
    EXPECT_EQ(Collect().FindCollectData("site-1"), nullptr);
}

// Numbers that do not fit their field (a double far past an int, a whole number past 32 bits,
// a count with a fraction) are one error each and leave the field or the entry out, nested
// or not; nothing is converted past its range.
TEST_F(InventoryRecordTest, SavedNumbersThatDoNotFitAreLeftOutWithOneErrorEach) {
    world.DestroyImmediate(SaveManager::Instance());
    // 4294967297 is 2^32 + 1 and would become a believable 1 if cut to 32 bits, just as 2.5 would
    // become 2. A bad number in a stack costs the whole site, so a, b and c are dropped and d
    // stays.
    store->SaveObject("WORLD_COLLECT", std::string_view(
        R"({"_collectDatas":[{"Guid":"a","Stacks":[{"ID":1e20,"Count":1}]},)"
        R"({"Guid":"b","Stacks":[{"ID":12,"Count":4294967297}]},{"Guid":"c","Stacks":[{"ID":12,"Count":2.5}]},)"
        R"({"Guid":"d","Stacks":[{"ID":12,"Count":9}]}]})"));
    store->SaveObject("QUEST", std::string_view(R"({"_currentIsland":1e20,"_gatherDic":{"12":1e20,"13":5}})"));
    LogCapture log;
    SaveRecordHooks::RegisterAll();
    // Three site entries, the island and one gather entry make five; a bad value is not reported a
    // second time by the record that holds it.
    EXPECT_EQ(log.Errors(), 5);
    EXPECT_EQ(log.Count(LogLevel::Error, "WORLD_COLLECT/_collectDatas: entry"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "QUEST/_currentIsland"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "QUEST/_gatherDic: the entry \"12\""), 1);
    EXPECT_EQ(Collect().FindCollectData("a"), nullptr);
    EXPECT_EQ(Collect().FindCollectData("b"), nullptr);
    EXPECT_EQ(Collect().FindCollectData("c"), nullptr);
    ASSERT_NE(Collect().FindCollectData("d"), nullptr);
    EXPECT_EQ(Collect().FindCollectData("d")->Stacks.at(0).Count, 9);
    // The island keeps its default, and the good gather entry beside the bad one is still read.
    EXPECT_EQ(Data<SaveQuestData>()._currentIsland, IslandType::FOREST);
    EXPECT_EQ(Quest().GetGatherCount(12), 0);
    EXPECT_EQ(Quest().GetGatherCount(13), 5);
}

}  // namespace
}  // namespace records_test
