/*
 * These tests fix what the analytics manager sends for each call and how it counts play time. The
 * fixture starts the whole SDK, sets a known play time and empties the recorder, so a test sees
 * just the events it causes itself. Calls go into the manager, pass through the event tracker and
 * end in the recording service, where they are read back as plain nested strings. The tracker
 * holds events until it is ready, and play time is a shared counter that the manager raises as
 * game time passes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Application.h"
#include "game/sdk/AnalyticsManager.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::EventTracker;
using sdk_testing::SdkTest;

namespace {

using Shape = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// Turns recorded events into nested string pairs, so that a mismatch covers names, values and
// order in one comparison. A parameter that does not hold a string makes std::get throw, which
// fails the test: play time must arrive as the text "90", not as a number.
Shape ShapeOf(const std::vector<services::AnalyticsEvent>& events) {
    Shape out;
    for (const auto& e : events) {
        std::vector<std::pair<std::string, std::string>> params;
        for (const auto& p : e.parameters) params.emplace_back(p.name, std::get<std::string>(p.value));
        out.emplace_back(e.name, params);
    }
    return out;
}

// SetUp has a fixed order: the SDK starts first, then the play time is set and the recorder
// emptied. Clearing before StartSdk would leave any start-up events in front of the ones under
// test.
struct AnalyticsManagerTest : SdkTest {
    void SetUp() override {
        SdkTest::SetUp();
        StartSdk();
        playTime->seconds = 90;
        analytics->Clear();
    }
    // Asks for the instance on each use instead of keeping a reference, because the play-time test
    // destroys the manager's object and goes on with a new one.
    AnalyticsManager& Manager() { return *AnalyticsManager::Instance(); }
};

}  // namespace

// What the analytics reports are built on: each call's events, names, parameters and order.
TEST_F(AnalyticsManagerTest, EveryCallSendsTheCataloguedShape) {
    struct Case {
        const char* name;
        std::function<void(AnalyticsManager&)> call;
        Shape expected;
    };
    // The flag decides between one event and two: with true, a TIME_TRACE follows GAME_FLAG and
    // repeats its parameter after TIME. An empty list means that the call must send nothing, as
    // for retention and resume.
    const Case cases[] = {
        {"game event with time",
         [](AnalyticsManager& m) { m.GameEvent(AnalyticsGameEventType::UI, "Inventory", true); },
         {{"GAME_FLAG", {{"FLAG_TYPE", "UI - Inventory"}, {"OS_TYPE", "AOS"}}},
          {"TIME_TRACE", {{"TIME", "90"}, {"FLAG_TYPE", "UI - Inventory"}, {"OS_TYPE", "AOS"}}}}},
        {"game event without time",
         [](AnalyticsManager& m) { m.GameEvent(AnalyticsGameEventType::QUEST, "Navigation", false); },
         {{"GAME_FLAG", {{"FLAG_TYPE", "QUEST - Navigation"}, {"OS_TYPE", "AOS"}}}}},
        {"crafted",
         [](AnalyticsManager& m) { m.GameEvent(AnalyticsGameEventType::CRAFT, "Plank X 3", true); },
         {{"GAME_FLAG", {{"FLAG_TYPE", "CRAFT - Plank X 3"}, {"OS_TYPE", "AOS"}}},
          {"TIME_TRACE", {{"TIME", "90"}, {"FLAG_TYPE", "CRAFT - Plank X 3"}, {"OS_TYPE", "AOS"}}}}},
        {"reward video",
         [](AnalyticsManager& m) { m.RewardVideoEvent("DoubleSpeed"); },
         {{"RV", {{"RV_TYPE", "DoubleSpeed"}, {"OS_TYPE", "AOS"}}},
          {"TIME_TRACE", {{"TIME", "90"}, {"RV_TYPE", "DoubleSpeed"}, {"OS_TYPE", "AOS"}}}}},
        {"error", [](AnalyticsManager& m) { m.ErrorEvent("NETWORK"); },
         {{"ERROR", {{"ERROR_TYPE", "NETWORK"}, {"OS_TYPE", "AOS"}}}}},
        {"time trace", [](AnalyticsManager& m) { m.TimeEvent("CUSTOM", "x"); },
         {{"TIME_TRACE", {{"TIME", "90"}, {"CUSTOM", "x"}, {"OS_TYPE", "AOS"}}}}},
        {"retention", [](AnalyticsManager& m) { m.RetentionEvent(); }, {}},
        {"pause", [](AnalyticsManager& m) { m.OnApplicationPause(true); },
         {{"GAME_FLAG", {{"FLAG_TYPE", "PAUSE"}, {"OS_TYPE", "AOS"}}},
          {"TIME_TRACE", {{"TIME", "90"}, {"FLAG_TYPE", "PAUSE"}, {"OS_TYPE", "AOS"}}}}},
        {"resume", [](AnalyticsManager& m) { m.OnApplicationPause(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder collects across calls, so without this each case would also see the events
        // of the cases before it.
        analytics->Clear();
        c.call(Manager());
        EXPECT_EQ(ShapeOf(analytics->Events()), c.expected);
    }
}

TEST_F(AnalyticsManagerTest, TheFlagTextUsesTheExactNameOfEveryType) {
    const std::pair<AnalyticsGameEventType, const char*> names[] = {
        {AnalyticsGameEventType::EQUIPMENT, "EQUIPMENT"}, {AnalyticsGameEventType::DEATH, "DEATH"},
        {AnalyticsGameEventType::KILL, "KILL"},           {AnalyticsGameEventType::UI, "UI"},
        {AnalyticsGameEventType::QUEST, "QUEST"},         {AnalyticsGameEventType::BRIDGE, "BRIDGE"},
        {AnalyticsGameEventType::ISLAND, "ISLAND"},       {AnalyticsGameEventType::CRAFT, "CRAFT"},
        {AnalyticsGameEventType::TREASURE, "TREASURE"},   {AnalyticsGameEventType::EXPIRED, "EXPIRED"},
        {AnalyticsGameEventType::TELEPORT, "TELEPORT"},   {AnalyticsGameEventType::SKIN, "SKIN"},
        {AnalyticsGameEventType::COMPANION, "COMPANION"},
    };
    // The table is in declaration order, so the counter also fixes the numeric values: EQUIPMENT
    // must be 0, KILL 2 and COMPANION 12. Inserting or moving an enumerator fails here even if its
    // text is right.
    int value = 0;
    for (auto [type, name] : names) {
        EXPECT_EQ(static_cast<int>(type), value++);
        EXPECT_EQ(AnalyticsManager::FlagText(type, "x"), std::string(name) + " - x");
    }
}

TEST_F(AnalyticsManagerTest, ThePausedAppReportsThroughTheEngine) {
    // Both events come from the pause; the resume that follows must add none.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"GAME_FLAG", "TIME_TRACE"}));
    Application::Reset();
}

TEST_F(AnalyticsManagerTest, PlayTimeGrowsByThirtyEveryThirtySecondsOfGameTime) {
    // The manager became active during start-up; measure from a fresh one.
    world.DestroyImmediate(Manager().GetSceneObject());
    // The fixture left 90 here, and the checks below count from zero.
    playTime->seconds = 0;
    AnalyticsManager::Instance();
    // The total runs to 29.9, then 30.1, then 60.1, so the counter steps at 30 and 60 and stays
    // put in between.
    Seconds(29.9f);
    EXPECT_EQ(playTime->seconds, 0);
    Seconds(0.2f);
    EXPECT_EQ(playTime->seconds, 30);
    Seconds(30.f);
    EXPECT_EQ(playTime->seconds, 60);
    // At double speed 15.1 seconds are 30.2 of game time. The total goes from 60.1 to 90.3 and
    // passes the third step.
    Time::SetTimeScale(2.f);
    Seconds(15.1f);
    EXPECT_EQ(playTime->seconds, 90);
    Time::SetTimeScale(1.f);
}

TEST_F(AnalyticsManagerTest, EventsBeforeReadyWaitInTheTrackerQueue) {
    // Puts the tracker back to its state before start-up, so the two events of this call, the flag
    // and its time trace, are queued and do not reach the service.
    EventTracker::ResetState();
    Manager().GameEvent(AnalyticsGameEventType::KILL, "Wolf", true);
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(EventTracker::QueuedCount(), 2u);
}
