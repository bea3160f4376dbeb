/*
 * Drives a UIManager through its screens, popups, always-view elements, side buttons and scene
 * fades, using small test templates and simulated time. The fixture builds the manager and runs
 * one frame, so its tests start with the opening fade under way. Tests then call the manager, step
 * time with Frames or Seconds, and look at the lists and transforms it leaves. Removal has two
 * stages that are checked apart: a list forgets an element at once, while the object lives on
 * until its hide animation ends, which a Ref shows by turning false. Player records and game
 * events are played by UIHooks, and hooks that creation reads must be set before the manager is
 * made.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/GameObserver.h"
#include "game/ui/UIElement.h"
#include "game/ui/UIScreenFade.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// Gives each test a manager that has already started. A test that must set hooks before the
// manager is created uses UiTest directly instead.
struct ScreenTest : UiTest {
    UIManager* ui = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        ui = MakeManager();
        ASSERT_NE(ui, nullptr);
        Frames(1);  // Start: the scene's uncovering fade begins
    }
    // Show animations move or scale the child named Window, while the dimming image sits on the
    // screen's root. The two are therefore looked up in different places.
    static Transform* Window(UIBase* s) { return s->GetTransform()->Find("Window"); }
    static Image* BackPanel(UIBase* s) { return s->GetSceneObject()->GetComponent<Image>(); }
    // Needs a CallCounter on the screen's root, so it suits only templates that carry one, such as
    // "UI/Still Screen".
    static int AfterCount(UIBase* s) { return s->GetSceneObject()->GetComponent<ui_test::CallCounter>()->count; }
};

}  // namespace

// The order matters to other tests here, which find the survey opener as the last entry or at
// index 2. The inventory button gets an empty guid, which takes that path and guid pair from the
// start.
TEST_F(ScreenTest, CreationMakesTheInventoryButtonSettingsAndRecentStripAndTheSurveyOpener) {
    ASSERT_EQ(ui->SideButtons().size(), 1u);
    EXPECT_EQ(ui->SideButtons()[0].Path, "UI/Side/Inventory");
    EXPECT_EQ(ui->SideButtons()[0].Guid, "");
    ASSERT_EQ(ui->AlwaysViewUI().size(), 3u);
    EXPECT_EQ(ui->AlwaysViewUI()[0]->RESOURCE_PATH, "UI/Side/Setting");
    EXPECT_EQ(ui->AlwaysViewUI()[1]->RESOURCE_PATH, "UI/Recent");
    EXPECT_EQ(ui->AlwaysViewUI()[2]->RESOURCE_PATH, "UI/Side/Survey");
    EXPECT_EQ(ui->AlwaysViewUI()[0]->GetTransform()->GetParent(), ui->alwaysUIBackRoot->GetTransform());
    EXPECT_EQ(ui->SideButtons()[0].UI->GetTransform()->GetParent(), ui->sideButtonRoot->GetTransform());
}

// The bars of systems switched on in an earlier scene are back in the new scene at once.
TEST_F(UiTest, CreationShowsTheBarsOfTheSystemsThePlayerRecordHasOn) {
    struct Case {
        bool hunger, stamina;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // The hooks are set before MakeManager because creation is what reads them. Bars are counted
    // only while active, so a missing, hidden or doubled bar would give the wrong number. Each
    // manager is destroyed before the next case, so its bars cannot be counted again.
    for (const Case& c : cases) {
        UIHooks::hungerSystemApplied = [c] { return c.hunger; };
        UIHooks::staminaSystemApplied = [c] { return c.stamina; };
        int initCalls = 0;
        UIHooks::initSettingOnStartGame = [&] { ++initCalls; };
        UIManager* m = MakeManager();
        ASSERT_NE(m, nullptr);
        int hunger = 0, stamina = 0;
        for (const auto& e : m->AlwaysViewUI()) {
            if (e->RESOURCE_PATH == "UI/HungerUI" && e->GetSceneObject()->ActiveInHierarchy()) ++hunger;
            if (e->RESOURCE_PATH == "UI/StaminaUI" && e->GetSceneObject()->ActiveInHierarchy()) ++stamina;
        }
        EXPECT_EQ(hunger, c.hunger ? 1 : 0) << c.hunger << c.stamina;
        EXPECT_EQ(stamina, c.stamina ? 1 : 0) << c.hunger << c.stamina;
        EXPECT_EQ(initCalls, 1);
        world.DestroyImmediate(m->GetSceneObject());
    }
}

// The hook has to answer true before the event is sent, since the event carries no answer itself.
// The list drops the opener during the call; the object follows a moment later.
TEST_F(ScreenTest, SurveyOpenerGoesWhenTheSurveyIsAnswered) {
    Ref<UIBase> opener = ui->AlwaysViewUI().back();
    ASSERT_EQ(opener->RESOURCE_PATH, "UI/Side/Survey");
    UIHooks::surveyAnswered = [] { return true; };
    GameObserver::Instance()->Call(GameObserverType::Option::ON_CHANGE_SURVEY);
    EXPECT_EQ(ui->AlwaysViewUI().size(), 2u);
    Seconds(0.1f);
    EXPECT_FALSE(opener);  // hidden (no animation) and gone
}

// The checks at 0.35 s and 0.45 s stand on either side of the 0.4 s landing, and the extra second
// at the end shows that the completion does not run again.
TEST_F(ScreenTest, ShowAnimationsStartOffAndLandOnTheirPlaceIn04Seconds) {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    struct Case {
        const char* path;
        Vector3 offset;  // of the window's world position at the start; zero: scaled from 0
    } cases[] = {{"UI/Scale Screen", Vector3(0.f)},
                 {"UI/Bottom Screen", {0, -h, 0}},
                 {"UI/Right Screen", {w, 0, 0}},
                 {"UI/Left Screen", {-w, 0, 0}}};
    for (const Case& c : cases) {
        int completions = 0;
        UIBase* shown = nullptr;
        UIBase* s = ui->ShowScreen(c.path, [&](UIBase* current) {
            ++completions;
            shown = current;
        });
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->RESOURCE_PATH, c.path);
        EXPECT_EQ(ui->GetScreen(), s);
        Transform* win = Window(s);
        const Vector3 place = s->DefaultPos();
        // The scaled screen starts at its own place with scale 0, so there is no offset to
        // measure. The sliding ones start a full screen width or height away: "UI/Right Screen"
        // begins at place.x + w.
        if (c.offset == Vector3(0.f)) {
            EXPECT_EQ(win->GetLocalScale(), Vector3(0.f)) << c.path;
        } else {
            EXPECT_NEAR(win->GetPosition().x, place.x + c.offset.x, 0.01f) << c.path;
            EXPECT_NEAR(win->GetPosition().y, place.y + c.offset.y, 0.01f) << c.path;
        }
        Seconds(0.35f);
        EXPECT_EQ(completions, 0) << c.path;
        Seconds(0.1f);
        EXPECT_EQ(completions, 1) << c.path;
        EXPECT_EQ(shown, s);
        EXPECT_NEAR(win->GetPosition().x, place.x, 0.01f) << c.path;
        EXPECT_NEAR(win->GetPosition().y, place.y, 0.01f) << c.path;
        EXPECT_NEAR(win->GetLocalScale().x, 1.f, 1e-4f) << c.path;
        Seconds(1.f);
        EXPECT_EQ(completions, 1) << c.path;
    }
}

// Alpha is 0 before any frame has run, in between at 0.2 s, and at the template's own 0.5 after
// 0.45 s. DefaultAlpha must still give 0.5, although the image itself was set to 0 for the fade.
TEST_F(ScreenTest, BackPanelFadesInFromZeroAndOutWithTheHide) {
    UIBase* s = ui->ShowScreen("UI/Scale Screen");
    Image* dim = BackPanel(s);
    EXPECT_FLOAT_EQ(dim->GetColor().a, 0.f);
    Seconds(0.2f);
    EXPECT_GT(dim->GetColor().a, 0.05f);
    EXPECT_LT(dim->GetColor().a, 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(dim->GetColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(s->DefaultAlpha(), 0.5f);
    Ref<UIBase> ref(s);
    ui->HideScreen();
    Seconds(0.2f);
    // The screen must outlive HideScreen while it animates out; the dim image read next belongs to
    // it.
    EXPECT_TRUE(ref);
    EXPECT_LT(dim->GetColor().a, 0.5f);
    Seconds(0.25f);
    EXPECT_FALSE(ref);  // left by its animation, then destroyed itself
    EXPECT_EQ(ui->GetScreen(), nullptr);
    ui->HideScreen();  // none live: nothing
}

// No time passes before the first checks, so both calls must have happened inside ShowScreen. The
// second that follows shows that no later frame repeats them.
TEST_F(ScreenTest, NoneShowsAtOnceAndRunsItsCompletionAndAfterEventOnce) {
    int completions = 0;
    UIBase* s = ui->ShowScreen("UI/Still Screen", [&](UIBase*) { ++completions; });
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AfterCount(s), 1);
    Seconds(1.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AfterCount(s), 1);
}

// Hiding goes through an animation step as well, even for a screen that has none, and must not
// raise the count.
TEST_F(ScreenTest, AfterAnimationEventRunsOnlyAfterShowing) {
    UIBase* s = ui->ShowScreen("UI/Still Screen");
    EXPECT_EQ(AfterCount(s), 1);
    s->HideAnimation();
    EXPECT_EQ(AfterCount(s), 1);
}

// A completion gets the screen that is current when it runs, not the one it was passed in with.
// Code that needs its own screen must therefore keep the pointer ShowScreen returned.
TEST_F(ScreenTest, TwoShowScreensWithin04SecondsHideTheFirstAndBothCompletionsGetTheSecond) {
    std::vector<UIBase*> got;
    Ref<UIBase> first(ui->ShowScreen("UI/Scale Screen", [&](UIBase* s) { got.push_back(s); }));
    Seconds(0.1f);
    UIBase* second = ui->ShowScreen("UI/Bottom Screen", [&](UIBase* s) { got.push_back(s); });
    EXPECT_EQ(ui->GetScreen(), second);
    Seconds(0.5f);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], second);
    EXPECT_EQ(got[1], second);
    EXPECT_FALSE(first);  // its Hide ran: it left and destroyed itself
}

// The first copy is still animating out when the second is made, so both exist for a while and
// their addresses differ. The current copy is not reused even though the path is the same.
TEST_F(ScreenTest, SamePathAgainHidesTheCurrentAndMakesAFreshCopy) {
    Ref<UIBase> a(ui->ShowScreen("UI/Scale Screen"));
    UIBase* b = ui->ShowScreen("UI/Scale Screen");
    EXPECT_NE(a.Get(), b);
    Seconds(0.5f);
    EXPECT_FALSE(a);
    EXPECT_EQ(ui->GetScreen(), b);
}

// A path with no template, a template without a UIBase and a broken template: one error
// naming the path, nothing made, the current screen left alone.
TEST_F(ScreenTest, AFailedShowScreenChangesNothing) {
    UIBase* current = ui->ShowScreen("UI/Scale Screen");
    Seconds(0.5f);
    // Counting the children of uiRoot catches a copy that was created and then left behind by a
    // failed call.
    const int children = ui->uiRoot->GetTransform()->GetChildCount();
    for (const char* path : {"UI/Missing", "UI/NoBase", "UI/Broken"}) {
        LogCapture log;
        EXPECT_EQ(ui->ShowScreen(path), nullptr);
        EXPECT_EQ(log.Errors(), 1) << path;
        // substr(3) drops "UI/", so for "UI/Missing" the single error has to contain "Missing".
        EXPECT_EQ(log.Count(LogLevel::Error, std::string(path).substr(3)), 1) << path;
        Seconds(0.5f);
        EXPECT_EQ(ui->GetScreen(), current) << path;
        EXPECT_TRUE(current->GetSceneObject()->ActiveInHierarchy());
        EXPECT_EQ(ui->uiRoot->GetTransform()->GetChildCount(), children);
    }
    // The other three ways of adding an element fail alike: they return null and leave their lists
    // as creation made them, with three errors across the three calls.
    LogCapture log;
    EXPECT_EQ(ui->ShowPopup("UI/NoBase"), nullptr);
    EXPECT_EQ(ui->ShowAlwaysViewUI("UI/Missing"), nullptr);
    EXPECT_EQ(ui->AddSideButton("UI/Broken"), nullptr);  // reported at its first read above
    EXPECT_EQ(log.Errors(), 3);
    EXPECT_TRUE(ui->Popups().empty());
    EXPECT_EQ(ui->AlwaysViewUI().size(), 3u);
    EXPECT_EQ(ui->SideButtons().size(), 1u);
}

// The message has to lead to the fault, so it names both the template's file and the field in it.
TEST_F(ScreenTest, BrokenTemplateIsReportedWithItsFieldPointer) {
    LogCapture log;
    EXPECT_EQ(ui->ShowScreen("UI/Broken"), nullptr);
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("Broken.prefab.json"));
    EXPECT_TRUE(log.Contains("animTarget"));
}

// Unlike ShowScreen, a second ShowPopup leaves the first one up. Popups also keep no path, so they
// cannot be found by RESOURCE_PATH.
TEST_F(ScreenTest, PopupsStackUnderTheCanvasAndHideAllEmptiesTheList) {
    UIBase* a = ui->ShowPopup("UI/Popup");
    UIBase* b = ui->ShowPopup("UI/Popup");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetTransform()->GetParent(), ui->GetTransform());
    EXPECT_TRUE(a->RESOURCE_PATH.empty());
    EXPECT_EQ(ui->Popups().size(), 2u);
    // Destroyed behind the manager's back, so HideAllPopup meets an entry whose object is gone. It
    // has to pass over that one and still hide the other.
    world.DestroyImmediate(b->GetSceneObject());
    ui->HideAllPopup();
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(ui->Popups().empty());
}

TEST_F(ScreenTest, AlwaysViewElementsDuplicateAndOnlyTheFirstComesToTheFront) {
    UIBase* a = ui->ShowAlwaysViewUI("UI/Popup");
    UIBase* b = ui->ShowAlwaysViewUI("UI/Popup");
    ASSERT_TRUE(a && b && a != b);
    // Moving between the front and back roots must keep the world position, or the element would
    // jump on screen.
    const Vector3 place = a->GetTransform()->GetPosition();
    ui->BringFrontAlwaysUI("UI/Popup");
    EXPECT_EQ(a->GetTransform()->GetParent(), ui->alwaysUIFrontRoot->GetTransform());
    EXPECT_EQ(b->GetTransform()->GetParent(), ui->alwaysUIBackRoot->GetTransform());
    EXPECT_EQ(a->GetTransform()->GetPosition(), place);
    ui->BringBackAlwaysUI("UI/Popup");
    EXPECT_EQ(a->GetTransform()->GetParent(), ui->alwaysUIBackRoot->GetTransform());
    ui->BringFrontAlwaysUI("UI/Nothing");  // none: nothing

    ui->HideAllAlwaysViewUI();
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());
    ui->ShowAllAlwaysViewUI();
    EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());
    // Three from creation plus the two added here: hiding and showing only switch the objects and
    // remove nothing from the list.
    EXPECT_EQ(ui->AlwaysViewUI().size(), 5u);
}

// Matching is by part of the path, so one call removes both "UI/Survey Banner" and
// "UI/Side/Survey". The Refs are taken first because the list no longer holds either element
// afterwards.
TEST_F(ScreenTest, DestroyAlwaysViewUIForgetsOnlyTheNamesThatContainTheText) {
    Ref<UIBase> banner(ui->ShowAlwaysViewUI("UI/Survey Banner"));
    Ref<UIBase> opener = ui->AlwaysViewUI()[2];
    ui->DestroyAlwaysViewUI("Survey");
    ASSERT_EQ(ui->AlwaysViewUI().size(), 2u);
    EXPECT_EQ(ui->AlwaysViewUI()[0]->RESOURCE_PATH, "UI/Side/Setting");
    EXPECT_EQ(ui->AlwaysViewUI()[1]->RESOURCE_PATH, "UI/Recent");
    Seconds(0.1f);
    EXPECT_FALSE(banner);
    EXPECT_FALSE(opener);
    ui->DestroyAlwaysViewUI("survey");  // case matters
    EXPECT_EQ(ui->AlwaysViewUI().size(), 2u);
}

// A button is known by its path and guid together, so the same path is accepted again under
// another guid. Leaving the guid out of RemoveSideButton is not the same as passing an empty one:
// only the latter matches the button made at creation.
TEST_F(ScreenTest, SideButtonsAreOncePerPathAndGuid) {
    EXPECT_EQ(ui->AddSideButton("UI/Side/Inventory", ""), nullptr);
    UIBase* second = ui->AddSideButton("UI/Side/Inventory", "second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ui->SideButtons().size(), 2u);
    EXPECT_EQ(second->GetTransform()->GetLocalScale(), Vector3(0.f));  // its show animation runs

    ui->RemoveSideButton("UI/Side/Inventory");  // no guid matches no button
    EXPECT_EQ(ui->SideButtons().size(), 2u);
    // Taken before the removal, because the entry leaves the list at once while the button is
    // still shrinking away.
    Ref<UIBase> first = ui->SideButtons()[0].UI;
    ui->RemoveSideButton("UI/Side/Inventory", "");
    ASSERT_EQ(ui->SideButtons().size(), 1u);
    EXPECT_EQ(ui->SideButtons()[0].Guid, "second");
    Seconds(0.5f);
    EXPECT_FALSE(first);  // left by its hide animation
}

// The numbers fit heights of 100, 80 and 100 with a gap of 10. Each y is half the button's own
// height, less the height and gap of every button before it: 50, then 40 - 110 = -70, then 50 -
// 200 = -150. With the first one gone they become 40 and 50 - 90 = -40.
TEST_F(ScreenTest, SideButtonsGlideIntoAColumnOneGapApart) {
    UIBase* a = ui->SideButtons()[0].UI.Get();
    UIBase* b = ui->AddSideButton("UI/Side/Short", "");
    UIBase* c = ui->AddSideButton("UI/Side/Inventory", "again");
    Seconds(2.f);
    EXPECT_NEAR(Y(a), 50.f, 1e-3f);
    EXPECT_NEAR(Y(b), -70.f, 1e-3f);
    EXPECT_NEAR(Y(c), -150.f, 1e-3f);

    // Removing the first moves the others up to take its place.
    ui->RemoveSideButton("UI/Side/Inventory", "");
    Seconds(2.f);
    EXPECT_NEAR(Y(b), 40.f, 1e-3f);
    EXPECT_NEAR(Y(c), -40.f, 1e-3f);
}

// The share of the distance covered is 20 times the frame time, at most 1. At 60 frames a second
// that is a third, so a button 150 below its target rises by 50, from -100 to -50.
TEST_F(ScreenTest, SideButtonCoversAThirdOfTheGapPerFrameAt60AndLandsOnSlowFrames) {
    UIBase* a = ui->SideButtons()[0].UI.Get();
    a->GetTransform()->SetLocalPosition(Vector3(0.f, -100.f, 0.f));
    Frames(1);
    EXPECT_NEAR(Y(a), -100.f + 150.f / 3.f, 1e-3f);

    // A frame of 0.06 s (factor 1.2 without the cap) and sustained 0.2 s frames (factor 4)
    // land on the target and stay there.
    for (float dt : {0.06f, 0.2f}) {
        a->GetTransform()->SetLocalPosition(Vector3(0.f, -100.f, 0.f));
        for (int i = 0; i < 5; ++i) {
            // Called directly so that the frame time can be chosen. Without the cap, 0.06 s would
            // carry the button past 50 to 80 and 0.2 s to 500, and the later passes would swing
            // around the target instead of resting on it.
            ui->LayoutSideButtons(dt);
            EXPECT_NEAR(Y(a), 50.f, 1e-3f) << dt;
        }
    }
}

// The switch is on the shared root, so the button is checked through ActiveInHierarchy, which
// takes its parents into account.
TEST_F(ScreenTest, SideButtonRootShowsAndHides) {
    ui->HideSideButton();
    EXPECT_FALSE(ui->SideButtons()[0].UI->GetSceneObject()->ActiveInHierarchy());
    ui->ShowSideButton();
    EXPECT_TRUE(ui->SideButtons()[0].UI->GetSceneObject()->ActiveInHierarchy());
}

TEST_F(ScreenTest, SideButtonOpensItsScreenOrPopupAndReportsItsTag) {
    std::vector<std::string> tags;
    UIHooks::uiGameEvent = [&](const std::string& tag, bool withStage) {
        EXPECT_TRUE(withStage);
        tags.push_back(tag);
    };
    // Side buttons grow from scale 0, so the animation gets time to finish before the click; the
    // added button below gets the same wait.
    Seconds(0.5f);
    auto* inventory = ui->SideButtons()[0].UI->GetSceneObject()->GetComponent<Button>();
    ASSERT_TRUE(ClickButton(inventory));
    ASSERT_NE(ui->GetScreen(), nullptr);
    EXPECT_EQ(ui->GetScreen()->RESOURCE_PATH, "UI/Scale Screen");
    EXPECT_EQ(tags, std::vector<std::string>{"Inventory"});

    UIBase* shortButton = ui->AddSideButton("UI/Side/Short");
    Seconds(0.5f);
    ASSERT_TRUE(ClickButton(shortButton->GetSceneObject()->GetComponent<Button>()));
    EXPECT_EQ(ui->Popups().size(), 1u);
    EXPECT_EQ(tags.size(), 1u);  // no tag, no event
}

// The button is clicked as a player would, with no screen named by the test, and the screen then
// leaves through its usual hide animation.
TEST_F(ScreenTest, CloseButtonHidesTheScreenItSitsIn) {
    Ref<UIBase> s(ui->ShowScreen("UI/Scale Screen"));
    Seconds(0.5f);
    Transform* close = s->GetTransform()->Find("Window/Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(ClickButton(close->GetSceneObject()->GetComponent<Button>()));
    Seconds(0.5f);
    EXPECT_FALSE(s);
}

// The scene is uncovered when the manager first runs; the fade removes itself at 1.25 s.
TEST_F(ScreenTest, OpeningFadeUncoversTheSceneAndRemovesItself) {
    auto* fade = ui->GetSceneObject()->GetComponentInChildren<UIScreenFade>();
    ASSERT_NE(fade, nullptr);
    Ref<UIScreenFade> ref(fade);
    RectTransform* window = fade->maskImage->GetRectTransform();
    EXPECT_EQ(window->GetSizeDelta(), Vector2(0.f));
    Seconds(0.45f);
    EXPECT_EQ(window->GetSizeDelta(), Vector2(0.f));  // the first 0.5 s the window stays shut
    Seconds(0.75f);
    EXPECT_TRUE(ref);
    EXPECT_GT(window->GetSizeDelta().x, 8000.f);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(ScreenTest, CoverFadeRunsItsActionAt125SecondsFullyCoveredAndStays) {
    // Waiting also matters for the lookups below: GetComponentInChildren returns one fade, and
    // with two alive it could be the wrong one.
    Seconds(1.5f);  // the opening fade is gone
    int calls = 0;
    Vector2 sizeAtAction(-1.f);
    // The size is recorded inside the action, since that is the moment that matters: whatever the
    // action changes must happen while nothing of the scene is visible. Passing false keeps the
    // cover in place afterwards, as the last check shows two seconds later.
    ui->ScreenFadeIn([&] {
        ++calls;
        auto* f = ui->GetSceneObject()->GetComponentInChildren<UIScreenFade>();
        sizeAtAction = f->maskImage->GetRectTransform()->GetSizeDelta();
    }, false);
    auto* fade = ui->GetSceneObject()->GetComponentInChildren<UIScreenFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->maskImage->GetRectTransform()->GetSizeDelta(), Vector2(9000.f));
    Seconds(1.2f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sizeAtAction, Vector2(0.f));
    Seconds(2.f);
    EXPECT_NE(ui->GetSceneObject()->GetComponentInChildren<UIScreenFade>(), nullptr);
}
