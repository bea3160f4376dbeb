/*
 * Checks what happens to a paid ad impression: a revenue record for the attribution backend, plus
 * a custom event at the fifth and tenth rewarded or interstitial one. Most tests call SendAdData
 * directly, from one thread or several. The last one goes the long way, from the mediation
 * double's worker thread through the main-thread queue. The counters are static and are reset by
 * the fixture, so each test counts from zero.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using Lumbrook::Ostrana;
using Lumbrook::AttributionAdDataSender;
using sdk_testing::SdkTest;

namespace {
// The fields are ad unit, format, network, placement and revenue, in that order.
services::AdInfo Paid(const char* format, double revenue = 0.01) { return {"unit", format, "NetworkA", "Main", revenue}; }
int CountOf(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }
}  // namespace

TEST_F(SdkTest, TheFifthAndTenthPaidImpressionsOfEachFormatSendTheirEvents) {
    struct Step {
        const char* format;
        int times;
    };
    // The formats are interleaved to show that each keeps its own count. Four rewarded and 20
    // banners send nothing, the fifth interstitial sends IS_5, the next rewarded sends RV_5, six
    // more pass RV_10 and end at 11, and six interstitials pass IS_10. Revenue records add up to
    // 11 + 20 + 11 = 42.
    const Step steps[] = {{"REWARDED", 4}, {"BANNER", 20}, {"INTER", 5}, {"REWARDED", 1}, {"REWARDED", 6}, {"INTER", 6}};
    for (const Step& s : steps)
        for (int i = 0; i < s.times; ++i) AttributionAdDataSender::SendAdData("unit", Paid(s.format));
    EXPECT_EQ(attribution->CustomEvents(), (std::vector<std::string>{"IS_5", "RV_5", "RV_10", "IS_10"}));
    EXPECT_EQ(AttributionAdDataSender::RV_COUNT.load(), 11);
    EXPECT_EQ(AttributionAdDataSender::IS_COUNT.load(), 11);
    EXPECT_EQ(attribution->Revenues().size(), 42u);  // banners report revenue, never a count
}

TEST_F(SdkTest, EveryRevenueRecordCarriesTheAdData) {
    AttributionAdDataSender::SendAdData("unit-7", {"unit-7", "INTER", "NetworkB", "Level End", 0.25});
    auto records = attribution->Revenues();
    ASSERT_EQ(records.size(), 1u);
    // Platform and currency are not in the ad data passed in, so the sender has to add them.
    EXPECT_EQ(records[0].platform, "fake_mediation");
    EXPECT_EQ(records[0].currency, "USD");
    EXPECT_DOUBLE_EQ(records[0].amount, 0.25);
    EXPECT_EQ(records[0].adUnitId, "unit-7");
    EXPECT_EQ(records[0].networkName, "NetworkB");
    EXPECT_EQ(records[0].placement, "Level End");
}

TEST_F(SdkTest, CountsFromSeveralThreadsSendEachMarkExactlyOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            // 8 threads * 50 rounds give 400 of each format. Two threads must never both see the
            // count as 5 or 10, or a mark would be sent twice.
            for (int i = 0; i < 50; ++i) {
                AttributionAdDataSender::SendAdData("unit", Paid("REWARDED"));
                AttributionAdDataSender::SendAdData("unit", Paid("INTER"));
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(AttributionAdDataSender::RV_COUNT.load(), 400);
    EXPECT_EQ(AttributionAdDataSender::IS_COUNT.load(), 400);
    auto events = attribution->CustomEvents();
    for (const char* e : {"RV_5", "RV_10", "IS_5", "IS_10"}) EXPECT_EQ(CountOf(events, e), 1) << e;
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SdkTest, PaymentsFromAWorkerAreCountedOnTheMainThreadAfterStartUp) {
    // Start-up answers at once while payments come from a worker, so only the payment path crosses
    // threads.
    mediation->initDelivery = services::Delivery::Synchronous;
    mediation->revenueDelivery = services::Delivery::WorkerThread;
    mediation->PayRevenue(Paid("REWARDED"));  // before start-up nothing listens
    mediation->JoinWorkers();
    RunLoadHooks();
    // Just past the 2 second initialization delay in the settings.
    Seconds(2.1f);
    ASSERT_TRUE(Ostrana::isInitialized());
    mediation->JoinWorkers();
    EXPECT_TRUE(attribution->Revenues().empty());
    for (int i = 0; i < 5; ++i) mediation->PayRevenue(Paid("REWARDED"));
    mediation->JoinWorkers();
    // The workers are done, yet the count is still 0, because their callbacks have only queued the
    // work. The next frame's drain counts all five and sends RV_5.
    EXPECT_EQ(AttributionAdDataSender::RV_COUNT.load(), 0);
    Frames(1);
    EXPECT_EQ(AttributionAdDataSender::RV_COUNT.load(), 5);
    EXPECT_EQ(attribution->CustomEvents(), (std::vector<std::string>{"RV_5"}));
}
