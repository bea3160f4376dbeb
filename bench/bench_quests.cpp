// The quest chain's hot paths: one gather event through the quest check to the panel, and the
// panel's navigation over a crowded target registry.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/CameraManager.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIQuest.h"
#include "game/world/CustomTriggerEventTag.h"
#include "game/world/QuestManager.h"
#include "game/world/WorldSeams.h"
#include "services/store/MemoryLocalStore.h"
#include "RunnerRegistrations.h"

using namespace engine;

namespace {

struct Setup {
    World world;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    Ref<SceneObject> hero;
    Setup() {
        Log::SetPrintLevel(LogLevel::Error);
        services::UseLocalStore(store);
        bench_setup::InstallRunnerRegistrations();  // every type the shipped templates hold, the links
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        SaveRecordHooks::RegisterAll();
        hero = Ref<SceneObject>(world.CreateObject("Hero"));
        WorldSeams::heroTransform = [this] { return hero ? hero->GetTransform() : nullptr; };
        // A screen manager with its roots, so the quest manager makes its panel at once.
        SceneObject* canvas = world.CreateObjectUnwoken("Canvas", nullptr);
        canvas->AddComponent<RectTransform>();
        auto* ui = canvas->AddComponent<UIManager>();
        for (auto* root : {&ui->uiRoot, &ui->alwaysUIBackRoot, &ui->alwaysUIFrontRoot, &ui->sideButtonRoot}) {
            SceneObject* r = world.CreateObjectUnwoken("Root", canvas->GetTransform());
            *root = Ref<RectTransform>(r->AddComponent<RectTransform>());
        }
        world.Wake(canvas);
        // The scene's cameras, found once and kept, as in the game scene.
        SceneObject* cams = world.CreateObjectUnwoken("Cameras", nullptr);
        auto* manager = cams->AddComponent<CameraManager>();
        SceneObject* player = world.CreateObject("PlayerCamera", cams->GetTransform());
        manager->virtualCameras = {Ref<VirtualCamera>(player->AddComponent<VirtualCamera>())};
        SceneObject* customs = world.CreateObject("Custom Cameras", cams->GetTransform());
        SceneObject* quest = world.CreateObject(QuestManager::NAVIGATION_CAMERA, customs->GetTransform());
        quest->AddComponent<VirtualCamera>();
        quest->SetActive(false);
        manager->customCameraRoot = Ref<Transform>(customs->GetTransform());
        world.Wake(cams);
        QuestManager::Instance();
    }
    ~Setup() {
        WorldSeams::Reset();
        Resources::UnloadAll();
        services::UseLocalStore(nullptr);
    }
};

// The first quest gathers wood: each event is checked against it and the panel's count is set.
void BM_Quest_ProgressEvent(benchmark::State& state) {
    Setup s;
    SaveQuestData* data = SaveManager::Instance()->GetSaveData<SaveQuestData>();
    SaveQuestData::Controller* quests = SaveManager::Instance()->QuestController();
    if (!QuestManager::Instance()->QuestUI() || !QuestManager::Instance()->currentQuest()) {
        state.SkipWithError("no quest panel or no current quest");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // Kept below the goal, so every event updates the panel and none clears the quest.
        if (++n % 2 == 0) data->_gatherDic[1] = 0;
        quests->AddGatherItem(1, 1);
    }
    benchmark::DoNotOptimize(QuestManager::Instance()->QuestUI()->progressText->GetText());
}
BENCHMARK(BM_Quest_ProgressEvent);

// 2,000 targets, half of them under the first quest's navigation tag, spread over the island.
void BM_Quest_Navigation_2000Entries(benchmark::State& state) {
    Setup s;
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = s.world.CreateObjectUnwoken("Target", nullptr);
        o->GetTransform()->SetPosition(Vector3(float(i % 50), 0.f, float(i / 50)));
        o->AddComponent<CustomTriggerEventTag>()->tag = i % 2 ? "Tree" : "Rock";
        s.world.Wake(o);
    }
    QuestManager* m = QuestManager::Instance();
    if (m->questTriggerTransformDic().size() != 2000) {
        state.SkipWithError("the targets did not register");
        return;
    }
    for (auto _ : state) m->QuestNavigation();
}
BENCHMARK(BM_Quest_Navigation_2000Entries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
