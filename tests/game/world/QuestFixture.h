/*
 * Builds a temporary content folder out of links, points the resource loader at it, loads the
 * records from an empty user node and sets up a hero, cameras and an object pool. SetUp leaves the
 * canvas and the quest manager out; a test brings both in with Start, or one at a time to try
 * another order. Tests then change the records or fire targets, let time pass, and read the
 * outcome through Current, Cleared, Progress, Checked and CameraTarget. The hooks set here are
 * static and outlive a test, so TearDown has to clear them.
 */
#pragma once
// The quest chain on the records of a signed-in account: a test chain (tests/fixtures/quests:
// gather wood, gather stone, a custom gate that asks for the review, kill slimes, upgrade the
// pickaxe) over the records' content, the shipped quest panel on the test game canvas, a
// stand-in hero and the scene's custom cameras.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/PlayerSaveData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIQuest.h"
#include "game/ui/UiGameTypes.h"
#include "game/world/CustomTriggerEventTag.h"
#include "game/world/QuestManager.h"
#include "game/world/QuestScriptable.h"
#include "game/world/WorldSeams.h"
#include "services/localization/TestLocalization.h"
#include "tests/game/records/RecordsFixture.h"

namespace quest_test {

// The guids must match the quest files in the fixtures. Current() returns a std::string, so
// comparing it with these checks the text and not the pointer.
inline constexpr const char* kRoot = "e57b7cbf-13d9-46ca-9f59-935990d536f2";
inline constexpr const char* kStone = "2a000000-0000-4000-8000-000000000002";
inline constexpr const char* kGate = "7d7be67b-006f-419a-89fb-5f34ef1d94a9";
inline constexpr const char* kSlimes = "4a000000-0000-4000-8000-000000000004";
inline constexpr const char* kPickaxe = "5a000000-0000-4000-8000-000000000005";
inline constexpr int kWood = 12, kStoneItem = 13, kSlime = 1;

class QuestTest : public records_test::RecordsTest {
protected:
    // The name carries the process id, so test processes running side by side do not remove each
    // other's folder.
    std::filesystem::path root;
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();
    int reviews = 0;
    engine::Ref<engine::SceneObject> hero;
    // Tests destroy the canvas through this handle to play a scene change; MakeCanvas overwrites
    // it without destroying the earlier canvas.
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::VirtualCamera> questCamera;

    void SetUp() override {
        // The base goes first because the world, the bus and the records used below come with it.
        RecordsTest::SetUp();
        RegisterUiGameTypes();
        namespace fs = std::filesystem;
        const fs::path fixtures(ISLANDS_FIXTURES_DIR);
        const fs::path content = fs::path(ISLANDS_SOURCE_DIR) / "content";
        root = fs::temp_directory_path() / ("islands-quests-" + std::to_string(::getpid()));
        // Leftovers must go first: create_symlink throws when the link already exists.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* e : {"Item", "Equipment", "Island", "Settings", "Transport"})
            fs::create_symlink(fixtures / "records" / e, root / e);
        for (const char* e : {"Quest", "Quest Bad", "Lost", "NPC"}) fs::create_symlink(fixtures / "quests" / e, root / e);
        for (const char* e : {"Sprite", "Particle"}) fs::create_symlink(content / e, root / e);
        // The fixture canvas's own screens and the shipped quest panel.
        fs::create_directories(root / "UI");
        // UI is a real folder holding one link per entry because it mixes two sources. Were the
        // whole folder a link, the quest panel's link would land in the fixtures themselves.
        for (const auto& e : fs::directory_iterator(fixtures / "ui" / "UI")) fs::create_symlink(e.path(), root / "UI" / e.path().filename());
        fs::create_symlink(content / "UI" / "Quest.prefab.json", root / "UI" / "Quest.prefab.json");
        fs::create_symlink(fixtures / "ui" / "Game Canvas.prefab.json", root / "Game Canvas.prefab.json");
        // Unloading before the root changes keeps assets of an earlier test from standing in for
        // those in the new folder.
        engine::Resources::UnloadAll();
        engine::Resources::SetRoot(root.string());
        services::UseLocalization(strings);
        Register();
        Manager().LoadFromDatabase(UserNode("{}"));
        // Sends off the writes of the setup, then empties both records, so a test sees just its
        // own traffic.
        Flush();
        bus.clear();
        calls.clear();
        // Captures this, so the hook must be cleared before the fixture dies.
        QuestManager::requestReview = [this] { ++reviews; };
        auto* h = world.CreateObject("Hero");
        hero = engine::Ref<engine::SceneObject>(h);
        WorldSeams::heroTransform = [this] { return hero ? hero->GetTransform() : nullptr; };
        MakeCameras();
        world.CreateObject("Object Pool")->AddComponent<ObjectPool>();
    }
    void TearDown() override {
        QuestManager::requestReview = nullptr;
        UIQuest::isQuestCleared = nullptr;
        UIQuest::questNavigation = nullptr;
        UIQuest::getHeadQuestToggle = nullptr;
        UIQuest::setHeadQuestToggle = nullptr;
        WorldSeams::Reset();
        services::UseLocalization(nullptr);
        RecordsTest::TearDown();
        // Removes the links and not the files they point to.
        std::filesystem::remove_all(root);
    }

    // The game canvas with its screen manager, as a scene brings it.
    UIManager* MakeCanvas() {
        // Gives nullptr when the template does not load or carries no screen manager.
        auto* t = engine::Resources::Load<engine::Template>("Game Canvas");
        engine::SceneObject* c = t ? engine::Instantiate(t) : nullptr;
        canvas = engine::Ref<engine::SceneObject>(c);
        return c ? c->GetComponent<UIManager>() : nullptr;
    }
    // A scene with a canvas: the manager made as at start-up (or, when it is there, told of
    // the scene load) makes the panel and resumes the chain at once.
    QuestManager* Start() {
        MakeCanvas();
        // Must be asked before Instance(), which makes a manager when there is none. A new manager
        // starts the chain itself; one that is already there has to be told of the new canvas.
        const bool made = QuestManager::InstanceExist();
        QuestManager* m = QuestManager::Instance();
        if (made) m->OnSceneLoaded();
        return m;
    }
    QuestManager* Quests() { return QuestManager::Instance(); }
    UIQuest* Panel() { return Quests()->QuestUI(); }
    std::string Progress() {
        UIQuest* p = Panel();
        // Without a panel the text is a marker, so a failed comparison says why instead of
        // crashing.
        return p && p->progressText ? p->progressText->GetText() : "<no panel>";
    }
    bool Checked() {
        UIQuest* p = Panel();
        // The camera image is hidden once the quest is cleared. A missing panel gives false too,
        // so a test expecting false should also look at Progress.
        return p && p->cameraImage && !p->cameraImage->ActiveSelf();
    }
    std::string Current() { return Quest().GetCurrentQuest(IslandType::FOREST).value_or(""); }
    bool Cleared() { return Quest().GetQuestClear(IslandType::FOREST); }
    // Experience over every level reached.
    int TotalXp() {
        // The player's experience starts over at each level, so the levels passed are added back.
        // If the first level took 20, going from 15 by a pay of 10 leaves 5 on the next level, and
        // the total still reads 25.
        int total = Player().GetPlayerExp();
        for (int l = 0; l < Player().GetPlayerLevel() && l < static_cast<int>(PlayerSaveData::requiredEXP.size()); ++l)
            total += PlayerSaveData::requiredEXP[l];
        return total;
    }

    CustomTriggerEventTag* MakeTarget(const std::string& tag, const engine::Vector3& at, bool active = true) {
        // Woken with its fields set, as a scene brings it; an inactive one was seen once.
        auto* o = world.CreateObjectUnwoken("Target " + tag, nullptr);
        o->GetTransform()->SetPosition(at);
        auto* t = o->AddComponent<CustomTriggerEventTag>();
        t->tag = tag;
        world.Wake(o);
        // Comes after the wake on purpose: switched off earlier, the target would not have woken
        // with its tag set.
        if (!active) o->SetActive(false);
        return t;
    }
    // The navigation camera's target while it is on, else nullptr.
    engine::Transform* CameraTarget() {
        engine::VirtualCamera* c = questCamera.Get();
        return c && c->GetSceneObject()->ActiveSelf() ? c->GetFollow() : nullptr;
    }

private:
    void MakeCameras() {
        using namespace engine;
        auto* mainObject = world.CreateObject("Main Camera");
        mainObject->SetTag("MainCamera");
        Camera* main = mainObject->AddComponent<Camera>();
        Camera* ui = world.CreateObject("UI Camera")->AddComponent<Camera>();
        SceneObject* mapObject = world.CreateObject("Map Camera");
        Camera* map = mapObject->AddComponent<Camera>();
        mapObject->SetActive(false);
        auto* playerObject = world.CreateObject("PlayerCamera");
        VirtualCamera* player = playerObject->AddComponent<VirtualCamera>();
        Transform* customs = world.CreateObject("Custom Cameras")->GetTransform();
        // The quest camera bears the manager's own constant as its name and hangs under the custom
        // camera root handed over below. It starts switched off, so CameraTarget() is nullptr
        // until a navigation begins.
        SceneObject* questObject = world.CreateObject(QuestManager::NAVIGATION_CAMERA, customs);
        questCamera = Ref<VirtualCamera>(questObject->AddComponent<VirtualCamera>());
        questObject->SetActive(false);
        // Left unwoken until its camera fields are filled, so that it does not wake with empty
        // references.
        SceneObject* o = world.CreateObjectUnwoken("CameraManager", nullptr);
        auto* m = static_cast<CameraManager*>(o->AddComponent(std::make_unique<CameraManager>(), kCallbackLateUpdate));
        m->virtualCameras = {Ref<VirtualCamera>(player)};
        m->mainCamera = Ref<Camera>(main);
        m->uiCamera = Ref<Camera>(ui);
        m->mapCamera = Ref<Camera>(map);
        m->customCameraRoot = Ref<Transform>(customs);
        m->cameraBrain = Ref<CameraBrain>(mainObject->AddComponent<CameraBrain>());
        world.Wake(o);
    }
};

}  // namespace quest_test
