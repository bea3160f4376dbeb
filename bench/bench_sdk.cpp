// The SDK's hot paths: handing work to the main thread, draining it, a logger call below the
// level, and one game event with its time trace into the analytics double.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "game/records/SaveRecordHooks.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/EventTracker.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/Ostrana.h"
#include "game/sdk/OstranaLogger.h"
#include "game/sdk/OstranaSettings.h"
#include "services/ads/MediationSdk.h"
#include "services/analytics/AnalyticsService.h"
#include "services/attribution/AttributionSdk.h"
#include "services/social/SocialSdk.h"
#include "services/store/MemoryLocalStore.h"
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
using Lumbrook::MainThreadDispatcher;

namespace {

void UseContent() {
    bench_setup::InstallRunnerRegistrations();  // every type the shipped SDK content holds
    Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    Lumbrook::OstranaSettings::ResetCache();
}

void BM_Sdk_Enqueue(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    int ran = 0;
    int queued = 0;
    for (auto _ : state) {
        MainThreadDispatcher::Enqueue([&ran] { ++ran; });
        if (++queued == 4096) {
            state.PauseTiming();
            d->Drain();
            queued = 0;
            state.ResumeTiming();
        }
    }
    d->Drain();
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_Sdk_Enqueue);

void BM_Sdk_Drain_1000(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i) MainThreadDispatcher::Enqueue([&ran] { ++ran; });
        state.ResumeTiming();
        d->Drain();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_Sdk_Drain_1000)->Unit(benchmark::kMicrosecond);

void BM_Sdk_LogBelowLevel(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    UseContent();
    Lumbrook::OstranaSettings::SetLogLevel(Lumbrook::LogLevel::Warning);
    Lumbrook::OstranaLogger::Debug("warm");  // the settings are looked up once
    long long before = allocations.load();
    for (auto _ : state) Lumbrook::OstranaLogger::Debug("a debug line nobody reads at this level");
    state.counters["allocs_per_call"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    Resources::UnloadAll();
}
BENCHMARK(BM_Sdk_LogBelowLevel);

void BM_Analytics_GameEvent(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    World world;
    UseContent();
    // The play time of a time event is the account's, kept in its records.
    services::UseLocalStore(std::make_shared<services::MemoryLocalStore>());
    SaveRecordHooks::RegisterAll();
    auto mediation = std::make_shared<services::FakeMediationSdk>();
    mediation->initDelivery = services::Delivery::Synchronous;
    auto analytics = std::make_shared<services::FakeAnalyticsService>();
    analytics->delivery = services::Delivery::Synchronous;
    services::IMediationSdk::SetCurrent(mediation);
    services::IAnalyticsService::SetCurrent(analytics);
    services::ISocialSdk::SetCurrent(std::make_shared<services::FakeSocialSdk>());
    services::IAttributionBackend::SetCurrent(std::make_shared<services::FakeAttributionBackend>());
    Lumbrook::Ostrana::ResetState();
    Lumbrook::EventTracker::ResetState();
    Lumbrook::Ostrana::AfterSceneLoad();
    Lumbrook::EventTracker::AfterSceneLoad();
    world.StepSeconds(2.5f);
    if (!Lumbrook::EventTracker::IsInitialized()) {
        state.SkipWithError("the tracker did not become ready");
        return;
    }
    AnalyticsManager* manager = AnalyticsManager::Instance();
    int sent = 0;
    for (auto _ : state) {
        manager->GameEvent(AnalyticsGameEventType::UI, "Inventory", true);
        if (++sent == 4096) {
            state.PauseTiming();
            analytics->Clear();
            sent = 0;
            state.ResumeTiming();
        }
    }
    Resources::UnloadAll();
    services::UseLocalStore(nullptr);
}
BENCHMARK(BM_Analytics_GameEvent);

}  // namespace

BENCHMARK_MAIN();
