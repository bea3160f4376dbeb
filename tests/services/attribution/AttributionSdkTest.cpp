/*
 * Checks that calls made through the attribution component, both on an instance and through its
 * static functions, reach whichever backend is set as current. The fixture installs a fresh
 * recording double before each test, and the last test swaps in the embedded backend to inspect
 * its log output.
 */
#include <gtest/gtest.h>

#include <thread>

#include "services/attribution/AttributionSdk.h"
#include "tests/support/WorldFixture.h"

using namespace services;

struct AttributionTest : testing_support::WorldTest {
    std::shared_ptr<FakeAttributionBackend> backend = std::make_shared<FakeAttributionBackend>();
    void SetUp() override { IAttributionBackend::SetCurrent(backend); }
};

TEST_F(AttributionTest, TheComponentForwardsEveryCallToTheBackendInOrder) {
    auto* sdk = world.CreateObject("AttributionSdk")->AddComponent<AttributionSdk>();
    sdk->Initialize("api_key", "secret");
    sdk->RegisterAppForAdNetworkAttribution();
    AttributionSdk::TrackAdRevenue({"mediation", "USD", 0.5, "unit", "NetworkA", "Main"});
    AttributionSdk::TrackCustomEvent("RV_5");
    // The revenue entry is recorded under the fourth field passed above, "unit", not under the
    // network name.
    EXPECT_EQ(backend->Calls(), (std::vector<std::string>{"Initialize", "Register", "Revenue unit", "Event RV_5"}));
    EXPECT_EQ(backend->apiKey, "api_key");
    EXPECT_EQ(backend->secret, "secret");
    ASSERT_EQ(backend->Revenues().size(), 1u);
    EXPECT_EQ(backend->Revenues()[0].networkName, "NetworkA");
}

TEST_F(AttributionTest, TheDoubleTakesCallsFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) AttributionSdk::TrackCustomEvent("e");
        });
    // All threads must be joined before counting; 4 threads of 100 events give 400, and a lost
    // update would show as fewer.
    for (auto& t : threads) t.join();
    EXPECT_EQ(backend->CustomEvents().size(), 400u);
}

TEST_F(AttributionTest, TheEmbeddedBackendNeverLogsTheKeys) {
    IAttributionBackend::SetCurrent(std::make_shared<EmbeddedAttributionBackend>());
    // The capture has to exist before Initialize runs, or text logged by that call would be
    // missed.
    engine::LogCapture log;
    world.CreateObject("AttributionSdk")->AddComponent<AttributionSdk>()->Initialize("api_key_value", "secret_value");
    EXPECT_FALSE(log.Contains("api_key_value"));
    EXPECT_FALSE(log.Contains("secret_value"));
}
