// The SDK's smaller pieces on their hot paths: sorting the cross-promotion list, one weighted
// pick, and one frame of the test panel's button texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/CPButton.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/OstranaTestScript.h"
#include "services/ads/EmbeddedMediationSdk.h"
#include "RunnerRegistrations.h"

using Lumbrook::CPButton;
using Lumbrook::VideoAndUrl;

namespace {

// The entries get a name and an address only; their weights are left to the callers.
std::vector<VideoAndUrl> Entries(int n) {
    std::vector<VideoAndUrl> list(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        list[static_cast<size_t>(i)].name = "App " + std::to_string(i);
        list[static_cast<size_t>(i)].androidUrl = "https://play.google.com/store/apps/details?id=com.app" + std::to_string(i);
    }
    return list;
}

void BM_CP_Sort_100(benchmark::State& state) {
    std::vector<VideoAndUrl> list = Entries(100);
    // A fixed seed, so each run sorts the same weights and results can be compared.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> weight(0.f, 5.f);
    // Sixteen weight sets drawn ahead, so no random numbers are made while the clock runs.
    std::vector<std::vector<float>> orders(16, std::vector<float>(100));
    for (auto& o : orders)
        for (float& w : o) w = weight(gen);
    size_t round = 0;
    for (auto _ : state) {
        // The sort leaves the list in order, so sorting it again would measure sorted input. Each
        // pass first writes the next set over the weights, going back to set 0 on the 17th pass;
        // that copying is part of the time.
        const auto& o = orders[round++ % orders.size()];
        for (size_t i = 0; i < list.size(); ++i) list[i].weight = o[i];
        CPButton::SortByWeight(list);
        benchmark::DoNotOptimize(list.front().weight);
    }
}
BENCHMARK(BM_CP_Sort_100);

void BM_CP_WeightedPick(benchmark::State& state) {
    std::vector<VideoAndUrl> list = Entries(5);
    const float weights[] = {3, 2, 1, 1, 0.5f};
    float total = 0;
    // The assignment yields the weight just stored, so one line fills the list and sums it: 3 + 2
    // + 1 + 1 + 0.5 = 7.5. The list must not be longer than the weights array.
    for (size_t i = 0; i < list.size(); ++i) total += list[i].weight = weights[i];
    engine::RandomSource random(11);
    int index = 0;
    for (auto _ : state) {
        // The roll lies between 0 and the total, and the last pick is passed back in, so each call
        // depends on the one before and can't be moved out of the loop.
        index = CPButton::PickIndex(list, random.Range(0.f, total), index);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_CP_WeightedPick);

// One frame of the panel on the shipped test scene, with every ad object made and loaded and
// the interstitial counting down (the frame that formats a text).
void BM_TestPanel_Frame(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    bench_setup::InstallRunnerRegistrations();  // every type the shipped test scene holds
    engine::World world;
    engine::Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
    Lumbrook::OstranaSettings::ResetCache();
    auto mediation = std::make_shared<services::EmbeddedMediationSdk>(services::EmbeddedAdTimings{0.5f, 3.f, 3.f});
    services::IMediationSdk::SetCurrent(mediation);
    Lumbrook::AdsManager::ResetState();
    if (!engine::SceneManager::Get().LoadScene("OstranaTest")) {
        state.SkipWithError("no OstranaTest scene");
        return;
    }
    mediation->InitializeSdk();
    // Two frames of 0.25 s, half a second of game time, pass between starting the SDK and asking
    // for the ads; the five seconds after that give them time to load.
    world.StepFrames(2, 0.25f);
    Lumbrook::AdsManager::Initialize(Lumbrook::AdType::All);
    world.StepSeconds(5.f, 0.25f);
    auto* panel = world.Find("Test Canvas")->GetComponent<Lumbrook::OstranaTestScript>();
    // Without a running countdown the loop would time a cheaper frame that formats no text, so the
    // benchmark stops with an error instead.
    if (!panel || !Lumbrook::AdsManager::IsInterstitialReady() || Lumbrook::AdsManager::GetTimeUntilNextInterstitial() <= 0) {
        state.SkipWithError("the panel's ads did not start");
        return;
    }
    // Update is called directly, so the rest of the scene stays out of the time.
    for (auto _ : state) panel->Update();
    Lumbrook::AdsManager::ResetState();
    services::IMediationSdk::SetCurrent(nullptr);
}
BENCHMARK(BM_TestPanel_Frame);

}  // namespace

BENCHMARK_MAIN();
