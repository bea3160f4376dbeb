// The build site: the portion rule, the flying models, the saved deposits, the timing of the
// completion, the rows, and the pad's guards.
#include "WorldTestSupport.h"

namespace world_test {
namespace {

using engine::LogCapture;

// Some tests call CollectTick directly to check portions without a clock; the others use Enter,
// Exit and Seconds to check the timing. In both, Init must come first, since it hands over the
// recipe and arms the pad.
class CollectorTest : public WorldObjectsTest {};

TEST_F(CollectorTest, EachTickDepositsOnePortionByTheLineRule) {
    struct Case {
        const char* name;
        int need, deposited, held;
        std::vector<int> portions;  // what the first ticks take
        std::vector<int> models;    // models flown per tick
    };
    // A portion is a tenth of the line's need, at least 1, cut to what is still owed and what the
    // hero holds: 50 gives 5, 7 gives 1, and 48 of 50 leaves 2. The models are the portion capped
    // at 3, so 40 units fly 3.
    const Case cases[] = {
        {"need 50 from 0 with 100", 50, 0, 100, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}},
        {"the last portion is the rest", 50, 48, 100, {2, 0}, {2, 0}},
        {"a short inventory pays what it has, then waits", 50, 0, 3, {3, 0, 0}, {3, 0, 0}},
        {"below 10, one at a time", 7, 0, 100, {1, 1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 0}},
        {"need 400 in tenths", 400, 0, 1000, {40, 40}, {3, 3}},
    };
    int site = 0;
    for (const auto& c : cases) {
        Data<SaveInventoryData>()._inventory.BaseClear();
        Fill({{12, c.held}});
        const std::string guid = "site-" + std::to_string(site++);
        // Saved before Init, which takes up the earlier deposit: the line then starts at 48 of 50.
        if (c.deposited > 0) Collect().SetCollectStacks(guid, {ItemStack{engine::Ref<Item>(Wood()), c.deposited}});
        WorldCollector* col = MakeCollector(guid);
        col->Init({ItemStack{engine::Ref<Item>(Wood()), c.need}});
        int before = c.deposited;
        for (size_t t = 0; t < c.portions.size(); ++t) {
            const int models = modelsMade;
            col->CollectTick();
            EXPECT_EQ(col->GetItemStacks()[0].Count - before, c.portions[t]) << c.name << " tick " << t;
            EXPECT_EQ(modelsMade - models, c.models[t]) << c.name << " tick " << t;
            before = col->GetItemStacks()[0].Count;
        }
        // Earlier deposits did not come from this inventory, so they are taken off: with 48 saved
        // and 50 reached, 100 - (50 - 48) = 98 remain.
        EXPECT_EQ(Held(12), c.held - (before - c.deposited)) << c.name;
    }
}

TEST_F(CollectorTest, TheTicksSkipALineTheHeroDoesNotCarry) {
    Fill({{13, 100}});
    WorldCollector* col = MakeCollector("two-lines");
    col->Init({ItemStack{engine::Ref<Item>(Wood()), 20}, ItemStack{engine::Ref<Item>(Stone()), 20}});
    // A tenth of 20 is 2, so three ticks bring the stone line to 6; the wood line ahead of it,
    // with nothing to pay it, does not block them.
    for (int i = 0; i < 3; ++i) col->CollectTick();
    EXPECT_EQ(col->GetItemStacks()[0].Count, 0);
    EXPECT_EQ(col->GetItemStacks()[1].Count, 6);
    EXPECT_EQ(Held(12), 0);
}

TEST_F(CollectorTest, OneItemOnTwoLinesIsPaidLineByLine) {
    // Counted by item, the second line would read the first line's 10 and the site would
    // complete short of its 15.
    Fill({{12, 100}});
    WorldCollector* col = MakeCollector("twice");
    LogCapture log;
    col->Init({ItemStack{engine::Ref<Item>(Wood()), 10}, ItemStack{engine::Ref<Item>(Wood()), 5}});
    // Both lines pay 1 at a time, 15 portions in all, so 30 ticks leave room to show that neither
    // line overfills.
    for (int i = 0; i < 30; ++i) col->CollectTick();
    EXPECT_EQ(col->GetItemStacks()[0].Count, 10);
    EXPECT_EQ(col->GetItemStacks()[1].Count, 5);
    EXPECT_EQ(Held(12), 85);
    Flush();
    // Both stacks carry the same Index and ID, so their position in the array is what tells them
    // apart.
    EXPECT_EQ(*Local("WORLD_COLLECT"),
              R"({"_collectDatas":[{"Guid":"twice","Stacks":[{"Index":0,"ID":12,"Count":10},{"Index":0,"ID":12,"Count":5}],"Complete":false}]})");
    // Read back by line, not by item.
    WorldCollector* again = MakeCollector("twice");
    again->Init({ItemStack{engine::Ref<Item>(Wood()), 10}, ItemStack{engine::Ref<Item>(Wood()), 5}});
    EXPECT_EQ(RowText(again, 0), "10/10");
    EXPECT_EQ(RowText(again, 1), "5/5");
}

TEST_F(CollectorTest, StandingOnThePadFillsFiftyInASecondAndCompletesAboutTwoSecondsIn) {
    Fill({{12, 100}});
    WorldCollector* col = MakeCollector("pad");
    int completed = 0;
    float completedAt = -1;
    // Registered before the pad is entered, so the completion cannot be missed; completedAt keeps
    // -1 until it fires.
    col->onComplete.AddListener([&] {
        ++completed;
        completedAt = world.GetTime().time;
    });
    col->Init({ItemStack{engine::Ref<Item>(Wood()), 50}});
    EXPECT_EQ(RowText(col, 0), "0/50");
    const float start = world.GetTime().time;
    Enter(col);
    EXPECT_TRUE(col->IsTicking());
    // Ten portions of 5 at one every 0.1 s take 1 s; the extra 0.05 s keeps the check off the tick
    // itself.
    Seconds(1.05f);
    EXPECT_EQ(col->GetItemStacks()[0].Count, 50);
    Flush();
    EXPECT_EQ(*Local("WORLD_COLLECT"),
              R"({"_collectDatas":[{"Guid":"pad","Stacks":[{"Index":0,"ID":12,"Count":50}],"Complete":false}]})");
    EXPECT_EQ(Held(12), 50);
    Seconds(0.7f);
    // 1.75 s in, the site already counts as complete but its listeners have not been called. Code
    // that needs the finished site must wait for onComplete and not go by IsComplete.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(col->IsComplete());
    Seconds(0.3f);
    ASSERT_EQ(completed, 1);
    EXPECT_NEAR(completedAt - start, 2.1f, 0.05f);
    EXPECT_FALSE(col->groundObject->ActiveSelf());
    EXPECT_FALSE(col->uiCanvas->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Collect().CheckCollectComplete("pad"));
    // The canvas is hidden by now, but the row keeps its final text.
    EXPECT_EQ(RowText(col, 0), "50/50");
    // A completed site ignores the pad.
    Enter(col);
    EXPECT_FALSE(col->IsTicking());
    Seconds(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(CollectorTest, LeavingStopsTheDepositsAndARelaunchShowsWhatWasPaid) {
    Fill({{12, 100}});
    WorldCollector* col = MakeCollector("leave");
    col->Init({ItemStack{engine::Ref<Item>(Wood()), 50}});
    Enter(col);
    // Ticks at 0.1, 0.2, 0.3 and 0.4 s give 4 x 5 = 20, and 0.42 s leaves before the fifth.
    Seconds(0.42f);
    ASSERT_EQ(col->GetItemStacks()[0].Count, 20);
    Exit(col);
    // Long enough for ten more portions, so a tick that outlived Exit would show in the count.
    Seconds(1);
    EXPECT_EQ(col->GetItemStacks()[0].Count, 20);
    EXPECT_EQ(RowText(col, 0), "20/50");

    Relaunch();
    WorldCollector* again = MakeCollector("leave");
    again->Init({ItemStack{engine::Ref<Item>(Wood()), 50}});
    EXPECT_EQ(RowText(again, 0), "20/50");
}

TEST_F(CollectorTest, ThePadSwellsWhileTheHeroStandsOnIt) {
    WorldCollector* col = MakeCollector("swell");
    col->Init({ItemStack{engine::Ref<Item>(Wood()), 50}});
    Enter(col);
    // The scale is eased, not set at once, so it is read after 0.6 s, when it has settled.
    Seconds(0.6f);
    EXPECT_NEAR(col->groundObject->GetTransform()->GetLocalScale().x, 1.2f, 1e-4f);
    Exit(col);
    Seconds(0.6f);
    EXPECT_NEAR(col->groundObject->GetTransform()->GetLocalScale().x, 1.f, 1e-4f);
}

TEST_F(CollectorTest, APadTouchedBeforeItsOwnerArmedItDoesNotTick) {
    Fill({{12, 100}});
    WorldCollector* col = MakeCollector("early");
    // Init has not been called, so the pad has no recipe to collect for.
    Enter(col);
    EXPECT_FALSE(col->IsTicking());
    Seconds(1);
    EXPECT_EQ(Held(12), 100);
    // Having no lines is not enough to complete: the site must be armed, as the empty recipe below
    // is by Init({}).
    EXPECT_FALSE(col->IsComplete());
}

TEST_F(CollectorTest, AnEmptyRecipeCompletesAtTheFirstTick) {
    WorldCollector* col = MakeCollector("empty");
    int completed = 0;
    col->onComplete.AddListener([&] { ++completed; });
    col->Init({});
    Enter(col);
    // Time for the first tick at 0.1 s, which finds nothing owed; onComplete follows within the
    // next second.
    Seconds(0.15f);
    EXPECT_TRUE(col->IsComplete());
    Seconds(1.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(CollectorTest, RowsShowKmbCountsAndThePanelCentresTheVisibleRows) {
    // One stack is saved for a recipe of two lines, so the second line starts from 0.
    Collect().SetCollectStacks("big", {ItemStack{engine::Ref<Item>(Wood()), 1200}});
    WorldCollector* col = MakeCollector("big");
    col->Init({ItemStack{engine::Ref<Item>(Wood()), 2500000}, ItemStack{engine::Ref<Item>(Stone()), 12}});
    EXPECT_EQ(RowText(col, 0), "1.2K/2.5M");
    EXPECT_EQ(RowText(col, 1), "0/12");
    EXPECT_TRUE(col->progressUI[1].Object->ActiveSelf());
    EXPECT_FALSE(col->progressUI[2].Object->ActiveSelf());
    // The height depends on how many rows are visible, two here, so a change to the recipe above
    // changes it.
    EXPECT_FLOAT_EQ(col->panelObject->GetTransform()->GetLocalPosition().y, 95.f);
}

}  // namespace
}  // namespace world_test
