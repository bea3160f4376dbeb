// The ads facade's hot paths: the game's ShowRewarded when no ad is there yet (the load
// already asked for), and a frame with the three ad objects made and idle.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/Rewarded.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaSettings.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "services/ads/MediationSdk.h"
#include "RunnerRegistrations.h"

// Counts every allocation of the program, so a benchmark can show it made none. Every new and
// delete of the program goes through this pair, so malloc and free always match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long long> allocations{0};
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using Lumbrook::AdsManager;

namespace {

// The shipped settings (log level Warning), the doubles, a main camera, and the three ad
// objects made.
std::shared_ptr<services::FakeMediationSdk> StartAds(World& world, services::Delivery loads) {
    Log::SetPrintLevel(LogLevel::Error);
    bench_setup::InstallRunnerRegistrations();  // every type the shipped SDK templates hold
    // The game's scenes always hold one; the in-game ads start on it.
    SceneObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    Lumbrook::OstranaSettings::ResetCache();
    auto mediation = std::make_shared<services::FakeMediationSdk>();
    mediation->initialized = true;
    mediation->defaultScript.delivery = loads;
    services::IMediationSdk::SetCurrent(mediation);
    services::IHeaderBiddingSdk::SetCurrent(std::make_shared<services::FakeHeaderBiddingSdk>());
    AdsManager::ResetState();
    AdsManager::Initialize(Lumbrook::AdType::All);
    for (int i = 0; i < 600 && AdsManager::IsInitializingAdTypes(); ++i) world.Step(1.f / 60.f);
    return mediation;
}

void Finish(benchmark::State& state, long long allocationsBefore) {
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(double(allocations.load() - allocationsBefore) / double(state.iterations()));
    AdsManager::ResetState();
    Resources::UnloadAll();
}

void BM_Ads_ShowRewardedDecision(benchmark::State& state) {
    World world;
    // Loads never answer: the first one stays in flight.
    auto mediation = StartAds(world, services::Delivery::Never);
    if (!AdsManager::GetRewarded() || !AdsManager::GetRewarded()->IsLoadInFlight()) {
        state.SkipWithError("no rewarded object with a load in flight");
        return;
    }
    int paid = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        bool shown = AdsManager::ShowRewarded([&paid] { ++paid; });
        benchmark::DoNotOptimize(shown);
    }
    Finish(state, before);
}
BENCHMARK(BM_Ads_ShowRewardedDecision);

void BM_Ads_IdleFrame(benchmark::State& state) {
    World world;
    auto mediation = StartAds(world, services::Delivery::MainThread);
    world.StepFrames(10);
    if (!AdsManager::GetBanner() || !AdsManager::IsInterstitialReady() || !AdsManager::IsRewardedReady()) {
        state.SkipWithError("the three ad objects are not made and loaded");
        return;
    }
    const long long before = allocations.load();
    for (auto _ : state) world.Step(1.f / 60.f);
    Finish(state, before);
}
BENCHMARK(BM_Ads_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
