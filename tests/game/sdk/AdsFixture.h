#pragma once
// The ads facade on the mediation and header-bidding doubles, with the settings of the test
// content (every ad unit id set, log level Info) and frames of a quarter second, so real-time
// waits land on exact frame times.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/sdk/AdExtensions.h"
#include "game/sdk/Banner.h"
#include "game/sdk/Interstitial.h"
#include "game/sdk/Rewarded.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "tests/game/sdk/SdkFixture.h"

namespace sdk_testing {

struct AdsTest : SdkTest {
    static constexpr float kStep = 0.25f;
    static constexpr const char* kIS = "islands-interstitial";
    static constexpr const char* kRV = "islands-rewarded";
    static constexpr const char* kBN = "islands-banner";
    std::shared_ptr<services::FakeHeaderBiddingSdk> hb = std::make_shared<services::FakeHeaderBiddingSdk>();

    void SetUp() override {
        SdkTest::SetUp();
        services::IHeaderBiddingSdk::SetCurrent(hb);
        Lumbrook::AdExtensions::Clear();
        mediation->initialized = true;
    }
    void TearDown() override {
        Lumbrook::AdsManager::ResetState();
        hb->JoinWorkers();
        SdkTest::TearDown();
    }

    Lumbrook::AdSettings& Ads() { return Lumbrook::OstranaSettings::MutableAdSettings(); }
    double Now() const { return world.GetTime().realtimeSinceStartup; }
    void Step(float seconds) { world.StepSeconds(seconds, kStep); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            JoinWorkers();
            world.Step(kStep);
        }
    }
    // Starts the ad types and steps until the start sequence has ended.
    void StartAds(Lumbrook::AdType types = Lumbrook::AdType::All) {
        Lumbrook::AdsManager::Initialize(types);
        for (int i = 0; i < 200 && Lumbrook::AdsManager::IsInitializingAdTypes(); ++i) StepFrames(1);
    }
    int CallCount(const std::string& call) const {
        auto calls = mediation->Calls();
        return int(std::count(calls.begin(), calls.end(), call));
    }
    using RW = services::FakeMediationSdk::RewardWhen;
    void ScriptUnit(const char* id, bool loads, RW reward = RW::BeforeHidden,
                    services::Delivery how = services::Delivery::MainThread) {
        services::FakeMediationSdk::UnitScript s;
        s.loads = loads;
        s.reward = reward;
        s.delivery = how;
        mediation->Script(id, s);
    }
};

}  // namespace sdk_testing
