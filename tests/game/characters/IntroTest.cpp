// The opening cut-scene of the shipped "Intro" scene, the hero's first-run intro in "Game",
// and the scenery relays.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/characters/AnimationEvent.h"
#include "game/characters/BridgeAnimationEvent.h"
#include "game/characters/CustomCameraCall.h"
#include "game/characters/IntroController.h"
#include "game/characters/Tentacle.h"
#include "game/characters/TentacleDeco.h"
#include "game/foundation/CameraManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIQuest.h"
#include "tests/game/characters/CharactersFixture.h"

using namespace engine;
using characters_test::CharactersTest;

namespace {

// Each test loads "Intro" or "Game" itself, as some must change the save record or the scene
// before the hero is set up. The fixture adds lookups by name, a count of "Game" loads and a
// backup of the quest hooks that one test replaces.
struct IntroTest : CharactersTest {
    int gameLoads = 0;
    // The two hooks are static, so a lambda put there would outlive its test. The shipped values
    // are copied as the fixture is constructed, before any test body can replace them.
    decltype(UIQuest::getHeadQuestToggle) savedGet = UIQuest::getHeadQuestToggle;
    decltype(UIQuest::setHeadQuestToggle) savedSet = UIQuest::setHeadQuestToggle;

    void TearDown() override {
        // The replaced hooks capture locals of the finished test body by reference, so they are
        // put back before the base class tears the game down.
        UIQuest::getHeadQuestToggle = savedGet;
        UIQuest::setHeadQuestToggle = savedSet;
        CharactersTest::TearDown();
    }
    IntroController* LoadIntro() {
        EXPECT_TRUE(SceneManager::Get().LoadScene("Intro"));
        // The listener only counts from here on and only for "Game", so gameLoads stays 0 in a
        // test that never calls LoadIntro.
        SceneManager::Get().sceneLoaded.AddListener([this](engine::Scene& s) { gameLoads += s.name == "Game"; });
        return world.FindObjectOfType<IntroController>();
    }
    // Gives null for a controller without a button, so a test can assert on the result before
    // using it.
    SceneObject* Skip(IntroController* c) { return c->skipBtn ? c->skipBtn->GetSceneObject() : nullptr; }
    std::string ActiveScene() { return world.GetActiveScene().name; }
    Transform* ScreenNamed(const char* name) { return UIManager::Instance()->uiRoot->GetTransform()->Find(name); }
    // Frames until "Game" is the active scene; the errors logged while "Intro" still was
    // (the test root's equipment makes the game scene's own).
    int RunIntoGame(const LogCapture& log) {
        // The count is taken again after each frame that ends with another scene than "Game"
        // active, so errors from the very frame that switches scenes are left out. The loop gives
        // up after 600 frames without failing, which is why callers assert the active scene
        // afterwards.
        int introErrors = log.Errors();
        for (int i = 0; i < 600 && ActiveScene() != "Game"; ++i) {
            Frames(1);
            if (ActiveScene() != "Game") introErrors = log.Errors();
        }
        return introErrors;
    }
    int FlagCount(const std::string& flag) {
        // Flags are read only once the tracker is initialised, or after 600 tries. Without the
        // wait, an expected count of 0 could pass merely because nothing had been recorded yet.
        for (int i = 0; i < 600 && !Lumbrook::EventTracker::IsInitialized(); ++i) Settle();
        const auto flags = Flags();
        return int(std::count(flags.begin(), flags.end(), flag));
    }
};

TEST_F(IntroTest, TheSkipShowsAfterOneAndAHalfSecondsAndGameLoadsOnce) {
    // Capturing starts before the scene loads, so errors logged during the load count as well.
    LogCapture log;
    IntroController* intro = LoadIntro();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(Skip(intro), nullptr);
    Seconds(1.4f);
    // 1.4 s is just short of the 1.5 s delay and the next 0.2 s brings it to 1.6 s, so the two
    // checks bracket the moment the button appears.
    EXPECT_FALSE(Skip(intro)->ActiveInHierarchy());
    Seconds(0.2f);
    ASSERT_TRUE(Skip(intro)->ActiveInHierarchy());
    ASSERT_TRUE(intro->skipBtn->Press());
    EXPECT_FALSE(Skip(intro)->ActiveSelf());
    EXPECT_NE(world.Find("Intro Canvas")->GetTransform()->Find("Screen Fade"), nullptr) << "the cover goes up first";
    // The cut-scene's own last step comes while the cover closes: it changes nothing.
    world.Find("Intro Director")->SendMessage("ChangeScene");
    EXPECT_EQ(ActiveScene(), "Intro");
    EXPECT_EQ(RunIntoGame(log), 0);
    ASSERT_EQ(ActiveScene(), "Game");
    // The wait leaves time for a second load to show: the skip and the cut-scene's last step both
    // asked for the change, yet the count must stay at 1.
    Seconds(10.f);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(FlagCount("UI - Intro Skip"), 1);
}

TEST_F(IntroTest, PlayedThroughTheStepsRunAndTheCutSceneEndsInGame) {
    LogCapture log;
    IntroController* intro = LoadIntro();
    ASSERT_NE(intro, nullptr);
    // Both handles are taken before the steps run, so the later checks follow the same chest and
    // hero whatever the controller's fields hold by then.
    Ref<Transform> chest(intro->chest.Get());
    Ref<Animator> hero(intro->player.Get());
    // The tentacles hold their idle poses from the start.
    Frames(3);
    EXPECT_TRUE(world.Find("Tentacle Attack")->GetComponent<Animator>()->GetBool("Idle 1"));
    EXPECT_TRUE(world.Find("Tentacle Grip")->GetComponent<Animator>()->GetBool("Idle 2"));
    Seconds(6.5f);
    ASSERT_EQ(ActiveScene(), "Intro");
    EXPECT_EQ(chest->GetParent(), intro->tentacleEnd.Get()) << "the tentacle carries the chest away";
    EXPECT_TRUE(hero->IsInState("Sinking")) << hero->GetCurrentStateName();
    EXPECT_EQ(intro->currentCamera.Get(), intro->cameraDic.at("Chest").Get());
    // Only the camera in use may have priority 10. A switch that raised the new camera without
    // lowering the former one would leave two at 10 and fail here.
    for (const auto& [tag, cam] : intro->cameraDic) EXPECT_EQ(cam->priority, tag == "Chest" ? 10 : 9) << tag;
    EXPECT_EQ(RunIntoGame(log), 0);
    ASSERT_EQ(ActiveScene(), "Game");
    Frames(30);
    EXPECT_EQ(gameLoads, 1);
    // The flag records a press of the skip button, not the end of the cut-scene, so playing it
    // through leaves none.
    EXPECT_EQ(FlagCount("UI - Intro Skip"), 0);
}

TEST_F(IntroTest, ACameraTagWithoutACameraChangesNothing) {
    IntroController* intro = LoadIntro();
    ASSERT_NE(intro, nullptr);
    VirtualCamera* before = intro->currentCamera.Get();
    intro->ChangeCamera("Nowhere");
    EXPECT_EQ(intro->currentCamera.Get(), before);
    EXPECT_EQ(before->priority, 10);
    // A known tag shows that the switch itself works: the former camera drops from 10 to 9 and the
    // new one takes 10. This needs a starting camera other than the one under "Sea".
    intro->ChangeCamera("Sea");
    EXPECT_EQ(before->priority, 9);
    EXPECT_EQ(intro->currentCamera->priority, 10);
}

TEST_F(IntroTest, AStepWhosePartIsMissingIsOneErrorAndTheRestGoOn) {
    // The controller is added to an empty object, so none of the parts its steps use are assigned.
    auto* intro = world.CreateObject("Bare Director")->AddComponent<IntroController>();
    for (const char* step : {"IntroSeq_tentacleAttack", "BoatDestoryParticle", "PlayerFalling", "PlayerWaterSplash",
                             "ChestWaterSplash", "Tentacle_Grip_Chest", "ChangeChestParent"}) {
        // A new capture for each step ties the count to that step; with a single total, two errors
        // from one step could hide the silence of another.
        LogCapture log;
        intro->GetSceneObject()->SendMessage(step);
        EXPECT_EQ(log.Errors(), 1) << step;
    }
    LogCapture log;
    intro->ChangeCamera("Sea");  // an empty camera list: nothing to change
    Frames(100);                 // no skip button to show
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(IntroTest, TheFirstRunIntroHidesTheScreensWaitsForTheTapAndGivesTheHeroBack) {
    // Cleared before the load, because the hero decides whether to play the intro while it is
    // being set up.
    SaveManager::Instance()->GetSaveData<PlayerSaveData>()->intro.Value = false;
    LoadGame();
    // Capturing starts after the load, so the errors that the test root's equipment causes in the
    // game scene are not counted.
    LogCapture log;
    Player* hero = Hero();
    EXPECT_TRUE(Record().GetIntro()) << "marked at once, so a quit now does not play it again";
    EXPECT_FALSE(PlayerManager::Instance()->Movement()->canMove);
    Transform* customs = CameraManager::Instance()->customCameraRoot.Get();
    EXPECT_TRUE(customs->Find("IntroVirtualCamera")->GetSceneObject()->ActiveSelf());
    const int uiLayer = LayerMask::NameToLayer("UI");
    EXPECT_FALSE(CameraManager::Instance()->GetMainCamera()->IsLayerVisible(uiLayer));
    ASSERT_FALSE(hero->introOffUI.empty());
    // The screens are kept in a list of their own, so they can be checked after the intro whatever
    // becomes of introOffUI. A Ref whose object is gone tests false, which the later loop reports
    // as "gone".
    std::vector<Ref<SceneObject>> hidden;
    for (const auto& r : hero->introOffUI) {
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->GetSceneObject()->ActiveSelf()) << r->GetSceneObject()->GetName();
        hidden.emplace_back(r->GetSceneObject());
    }
    // The HUD's level bar is among them.
    SceneObject* levelBar = world.Find("UI Canvas")->GetTransform()->Find("Level Bar")->GetSceneObject();
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), Ref<SceneObject>(levelBar)), hidden.end());
    Transform* touch = ScreenNamed("Intro_TouchToStart");
    ASSERT_NE(touch, nullptr);

    InputFeed(world).Tap({540, 960});
    Frames(3);
    EXPECT_NE(ScreenNamed("TouchPreventionPanel"), nullptr);
    EXPECT_TRUE(hero->GetAnimator()->IsInState("Intro Wake")) << hero->GetAnimator()->GetCurrentStateName();
    // The tap only starts the waking: the hero still can't move and the panel is up until the
    // animation has run.
    EXPECT_FALSE(PlayerManager::Instance()->Movement()->canMove);
    Seconds(3.5f);
    EXPECT_TRUE(PlayerManager::Instance()->Movement()->canMove);
    EXPECT_EQ(ScreenNamed("TouchPreventionPanel"), nullptr);
    for (const auto& o : hidden) EXPECT_TRUE(o && o->ActiveSelf()) << (o ? o->GetName() : "gone");
    EXPECT_TRUE(CameraManager::Instance()->GetMainCamera()->IsLayerVisible(uiLayer));
    EXPECT_EQ(FlagCount("UI - Intro_End"), 1);
    EXPECT_EQ(log.Errors(), 0);

    // The next start does not play it again.
    ReloadGame();
    // The record was marked when the intro began, so after the reload the hero can move at once
    // and no tap is asked for.
    EXPECT_TRUE(PlayerManager::Instance()->Movement()->canMove);
    EXPECT_EQ(ScreenNamed("Intro_TouchToStart"), nullptr);
}

TEST_F(IntroTest, AScreenThatWasOffBeforeTheFirstRunIntroStaysOffAfterIt) {
    SaveManager::Instance()->GetSaveData<PlayerSaveData>()->intro.Value = false;
    // The scene is loaded directly, so no frame runs before the level bar is switched off.
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    // Off before the hero's set-up runs (at its Start, the next frame).
    SceneObject* levelBar = world.Find("UI Canvas")->GetTransform()->Find("Level Bar")->GetSceneObject();
    levelBar->SetActive(false);
    Frames(2);
    Player* hero = Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_FALSE(hero->introOffUI.empty());
    std::vector<Ref<SceneObject>> hidden;
    for (const auto& r : hero->introOffUI) hidden.emplace_back(r->GetSceneObject());
    // Called directly, without the tap or the waking, since only the restoring of the screens
    // matters here.
    hero->IntroEnd();
    EXPECT_FALSE(levelBar->ActiveSelf());
    // Every remembered screen must be on again while the level bar is off, so both checks hold
    // only if set-up left the bar out of introOffUI.
    for (const auto& o : hidden) EXPECT_TRUE(o->ActiveSelf()) << o->GetName();
}

// The record's head toggle always reads on, so only a panel that reads it off is pressed; a
// scene without the quest panel opens nothing.
TEST_F(IntroTest, TheIntroEndOpensTheQuestToggleOnlyWhenItIsOffAndAPanelIsThere) {
    LoadGame();
    std::vector<bool> stored;
    struct Case {
        bool off, panel;
        size_t presses;
    };
    for (const Case c : {Case{false, true, 0}, Case{true, true, 1}, Case{true, false, 0}}) {
        // The getter reports the toggle's state, so a case with off = true reads false. Both
        // lambdas refer to this round's case and are replaced in the next.
        UIQuest::getHeadQuestToggle = [&] { return !c.off; };
        UIQuest::setHeadQuestToggle = [&](bool v) { stored.push_back(v); };
        stored.clear();
        UIQuest* panel = UIQuest::Current();
        if (c.panel && !panel) {
            Instantiate(Resources::Load<Template>("UI/Quest"), UIManager::Instance()->GetTransform());
            ASSERT_NE(UIQuest::Current(), nullptr);
        }
        // Removed immediately, so the panel is already gone when IntroEnd runs in the same frame.
        if (!c.panel && panel) world.DestroyImmediate(panel->GetSceneObject());
        LogCapture log;
        Hero()->IntroEnd();
        Seconds(1.4f);
        // Nothing may be stored 1.4 s after the end. At 1.6 s the case with the toggle off and a
        // panel present has exactly one press, the others none.
        EXPECT_TRUE(stored.empty());
        Seconds(0.2f);
        EXPECT_EQ(stored.size(), c.presses) << c.off << c.panel;
        EXPECT_EQ(log.Errors(), 0);
    }
}

TEST_F(IntroTest, TheDecorativeTentacleShowsOnceUntilTheLocalDataIsDeleted) {
    LoadGame();
    auto* deco = world.FindObjectOfType<TentacleDeco>();
    ASSERT_NE(deco, nullptr);
    SceneObject* stranger = world.CreateObject("Slime");
    Collider* strangerBody = stranger->AddComponent<BoxCollider>();
    Collider* heroBody = Hero()->GetSceneObject()->GetComponent<Collider>();
    ASSERT_NE(heroBody, nullptr);
    // Calls the trigger directly instead of moving a body into it, then polls up to 10 frames, as
    // the animator need not enter "Show" at once.
    auto shows = [&](Collider* who) {
        Animator* a = deco->animator.Get();
        deco->OnTriggerEnter(who);
        bool shown = false;
        for (int i = 0; i < 10 && !shown; ++i) {
            Frames(1);
            shown = a->IsInState("Show");
        }
        // Without this wait, "Show" left over from one case could be taken for a new showing in
        // the next.
        Seconds(3.f);  // back under water
        return shown;
    };
    struct Case {
        const char* what;
        Collider* who;
        bool deleteFirst, shows;
    };
    // The cases share one tentacle and one store, so their order matters: the creature writes no
    // key, the hero writes it, the second visit finds it, and deleting the data lets it show and
    // be written again.
    for (const Case c : {Case{"a creature", strangerBody, false, false}, Case{"the hero", heroBody, false, true},
                         Case{"the hero again", heroBody, false, false},
                         Case{"the hero after the local data is deleted", heroBody, true, true}}) {
        if (c.deleteFirst) SaveManager::Instance()->DeleteAllData();
        EXPECT_EQ(shows(c.who), c.shows) << c.what;
        EXPECT_EQ(store->GetBool(TentacleDeco::kStoreKey), c.who == heroBody ? std::optional<bool>(true) : std::nullopt)
            << c.what;
    }
}

TEST_F(IntroTest, ACameraCallShowsItsCameraAfterTheDelayForItsDuration) {
    LoadGame();
    auto* call = world.CreateObject("Camera Call")->AddComponent<CustomCameraCall>();
    call->cameraName = "IntroVirtualCamera";
    // The camera should be on from 0.5 s to 1.5 s after the call. The checks fall at 0.4 s (off),
    // 0.6 s (on) and 1.7 s (off).
    call->delay = 0.5f;
    call->duration = 1.f;
    SceneObject* cam = CameraManager::Instance()->customCameraRoot->Find("IntroVirtualCamera")->GetSceneObject();
    call->GetSceneObject()->SendMessage("CameraCall");
    Seconds(0.4f);
    EXPECT_FALSE(cam->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(cam->ActiveSelf());
    Seconds(1.1f);
    EXPECT_FALSE(cam->ActiveSelf());
}

TEST_F(IntroTest, TheRelaysPassTheirEventsOn) {
    SceneObject* o = world.CreateObject("Relay");
    auto* relay = o->AddComponent<AnimationEvent>();
    std::vector<std::string> heard;
    relay->onTrigger.AddListener([&](std::string tag) { heard.push_back(tag); });
    o->SendMessage("Trigger", std::string("Splash"));
    EXPECT_EQ(heard, std::vector<std::string>{"Splash"});
    // Nobody listening: nothing happens.
    world.CreateObject("Quiet")->AddComponent<AnimationEvent>()->Trigger("Splash");

    SceneObject* bridge = world.CreateObject("Bridge");
    auto* dust = world.CreateObject("Dust", bridge->GetTransform())->AddComponent<ParticleSystem>();
    // With playing on awake switched off, only the relay can have started the dust.
    dust->main.playOnAwake = false;
    bridge->AddComponent<BridgeAnimationEvent>()->fallParticle = Ref<ParticleSystem>(dust);
    bridge->SendMessage("FallParticle");
    EXPECT_TRUE(dust->IsPlaying());
}

}  // namespace
