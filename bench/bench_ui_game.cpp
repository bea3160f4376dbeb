// The screen framework's and the floating feedback's hot paths.
#include <benchmark/benchmark.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiGameTypes.h"
#include "ShippedGameSetup.h"

using namespace engine;

namespace {

// A canvas of test templates, with only the screen framework's types.
struct Setup {
    World world;
    UIManager* ui = nullptr;
    Setup() {
        Log::SetPrintLevel(LogLevel::Error);
        RegisterUiGameTypes();
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/tests/fixtures/ui");
        if (auto* t = Resources::Load<Template>("Game Canvas")) ui = Instantiate(t)->GetComponent<UIManager>();
        world.Step(1.f / 60.f);
    }
    ~Setup() { Resources::UnloadAll(); }
};

// ShowScreen of a template of 30 widgets (rows of an image, a label and a button), its
// show animation started; the copy is cleared away outside the timing.
void BM_UI_ShowScreen_30Widgets(benchmark::State& state) {
    Setup s;
    if (!s.ui) {
        state.SkipWithError("no game canvas");
        return;
    }
    for (auto _ : state) {
        UIBase* screen = s.ui->ShowScreen("UI/Widgets30");
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        if (screen) s.world.DestroyImmediate(screen->GetSceneObject());
        Tweens::KillAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UI_ShowScreen_30Widgets)->Unit(benchmark::kMicrosecond);

// One frame of the side-button glide with ten buttons.
void BM_UI_SideButtonLayout_10(benchmark::State& state) {
    Setup s;
    if (!s.ui) {
        state.SkipWithError("no game canvas");
        return;
    }
    for (int i = 1; s.ui->SideButtons().size() < 10; ++i) s.ui->AddSideButton("UI/Side/Inventory", std::to_string(i));
    for (auto _ : state) s.ui->LayoutSideButtons(1.f / 60.f);
}
BENCHMARK(BM_UI_SideButtonLayout_10)->Unit(benchmark::kNanosecond);

// One pooled damage text taken, filled, laid out and placed on the screen; handed back to
// the pool outside the timing, and the pending returns let run now and then.
void BM_FloatingText_Damage(benchmark::State& state) {
    ShippedGameSetup s;  // the scene's own canvas and pool
    UIManager* ui = UIManager::Instance();
    if (!ui || !ObjectPool::Instance()) {
        state.SkipWithError("no game canvas or pool");
        return;
    }
    FloatingTextManager* ftm = FloatingTextManager::Instance();
    ObjectPool* pool = ObjectPool::Instance();
    const Color red(1.f, 0.f, 0.f, 1.f);
    int n = 0;
    for (auto _ : state) {
        ftm->GenearteFloatingText_Damage(12, red, Vector3(1.f, 2.f, 3.f), false);
        state.PauseTiming();
        Transform* first = ui->GetTransform()->GetChild(0);
        if (first && first->GetSceneObject()->GetComponent<FloatingText>()) pool->AddPool(first->GetSceneObject());
        if (++n % 512 == 0) s.world.StepSeconds(1.6f, 0.4f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloatingText_Damage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
