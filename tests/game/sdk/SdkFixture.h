#pragma once
// A fresh SDK per test: the service doubles installed, every static of the SDK forgotten, the
// settings and keys read from the test content, and helpers that let worker-thread callbacks
// land and be drained without ever sleeping.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AttributionAdDataSender.h"
#include "game/sdk/EventTracker.h"
#include "game/sdk/Keys.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/Ostrana.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/PlayTime.h"
#include "game/sdk/SdkTypes.h"
#include "services/ads/MediationSdk.h"
#include "services/analytics/AnalyticsService.h"
#include "services/attribution/AttributionSdk.h"
#include "services/social/SocialSdk.h"
#include "tests/support/WorldFixture.h"

namespace sdk_testing {

inline std::string Fixtures(const std::string& folder) { return std::string(ISLANDS_FIXTURES_DIR) + "/sdk/" + folder; }

struct SdkTest : testing_support::WorldTest {
    std::shared_ptr<services::FakeMediationSdk> mediation = std::make_shared<services::FakeMediationSdk>();
    std::shared_ptr<services::FakeSocialSdk> social = std::make_shared<services::FakeSocialSdk>();
    std::shared_ptr<services::FakeAttributionBackend> attribution = std::make_shared<services::FakeAttributionBackend>();
    std::shared_ptr<services::FakeAnalyticsService> analytics = std::make_shared<services::FakeAnalyticsService>();
    std::shared_ptr<RunPlayTime> playTime = std::make_shared<RunPlayTime>();

    void SetUp() override { UseContent("good"); }
    void TearDown() override {
        // The ad objects unhook from the double that is still current.
        Lumbrook::AdsManager::ResetState();
        JoinWorkers();
        engine::Resources::UnloadAll();
    }

    void UseContent(const std::string& folder) {
        RegisterSdkTypes();
        engine::Resources::SetRoot(Fixtures(folder));
        Lumbrook::OstranaSettings::ResetCache();
        Lumbrook::Keys::Reload();
        services::IMediationSdk::SetCurrent(mediation);
        services::ISocialSdk::SetCurrent(social);
        services::IAttributionBackend::SetCurrent(attribution);
        services::IAnalyticsService::SetCurrent(analytics);
        IPlayTime::SetCurrent(playTime);
        Lumbrook::Ostrana::ResetState();
        Lumbrook::EventTracker::ResetState();
        Lumbrook::AdsManager::ResetState();
        Lumbrook::AttributionAdDataSender::ResetCounts();
        engine::LoadHooks::ClearRegistrations();
        RegisterSdkLoadHooks();
    }

    void RunLoadHooks() { engine::LoadHooks::Run(engine::LoadHook::AfterFirstSceneLoaded); }

    void JoinWorkers() {
        mediation->JoinWorkers();
        social->JoinWorkers();
        analytics->JoinWorkers();
    }
    // Lets callbacks handed to worker threads arrive, then runs `frames` frames.
    void Settle(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            JoinWorkers();
            Frames(1);
        }
    }
    // The whole start-up with callbacks on the main thread: the SDK and the tracker ready.
    void StartSdk() {
        RunLoadHooks();
        for (int i = 0; i < 600 && !Lumbrook::EventTracker::IsInitialized(); ++i) Settle();
        ASSERT_TRUE(Lumbrook::Ostrana::isInitialized());
        ASSERT_TRUE(Lumbrook::EventTracker::IsInitialized());
    }
};

}  // namespace sdk_testing
