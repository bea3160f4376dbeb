// The settings, survey, device-notice and map screens on the game's own templates, with the
// layers behind them (records, cloud manager, hero, platform) played by the screen hooks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/foundation/CameraManager.h"
#include "game/ui/ScreenHooks.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIAnotherDevive.h"
#include "game/ui/UIMap.h"
#include "game/ui/UISurvey.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Root points at the game's content folder, so the screens are built from the real templates,
// while everything behind them is a lambda that reads or writes the fields below. A test arranges
// a case by setting a field before it makes the screen and judges the result by what the setters
// left behind.
struct ScreensTest : ui_test::UiTest {
    std::string Root() const override { return std::string(ISLANDS_SOURCE_DIR) + "/content"; }

    bool sounds = true, haptics = false, guest = true;
    // Empty means the setter never ran, which a plain bool could not tell apart from a saved
    // false.
    std::optional<bool> savedSounds, savedHaptics;
    std::string clipboard;
    int quits = 0;

    // The base SetUp comes first because the string table is filled right after it. The hooks are
    // static, so Reset clears whatever was installed earlier before this fixture puts in its own.
    // The lambdas capture this and read the fields when called, so a test may still change sounds,
    // haptics or guest after SetUp.
    void SetUp() override {
        UiTest::SetUp();
        ScreenHooks::Reset();
        strings->SetTable("UI", {{"SETTING_TOGGLE_ON", "ON"}, {"SETTING_TOGGLE_OFF", "OFF"}});
        ScreenHooks::getSounds = [this] { return sounds; };
        ScreenHooks::getHaptics = [this] { return haptics; };
        ScreenHooks::setSounds = [this](bool v) { savedSounds = v; };
        ScreenHooks::setHaptics = [this](bool v) { savedHaptics = v; };
        ScreenHooks::userId = [] { return std::string("u-42"); };
        ScreenHooks::isGuest = [this] { return guest; };
        ScreenHooks::setClipboard = [this](const std::string& t) { clipboard = t; };
        ScreenHooks::quit = [this] { ++quits; };
    }
    // The hooks outlive the fixture but hold its address, so they are dropped before the fixture
    // goes.
    void TearDown() override {
        ScreenHooks::Reset();
        UiTest::TearDown();
    }

    // Makes a screen directly, without UIManager, so the caller has to call Show itself. Returns
    // null when the template is missing (which also fails the test), when no copy could be made,
    // or when the copy has no T.
    template <class T>
    T* Make(const char* path) {
        auto* t = Resources::Load<Template>(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return nullptr;
        SceneObject* o = Instantiate(t);
        return o ? o->GetComponent<T>() : nullptr;
    }
    SettingUI* Settings() {
        auto* s = Make<SettingUI>("UI/Setting");
        if (s) s->Show();
        return s;
    }
};

TEST_F(ScreensTest, EveryScreenTemplateAndTheSurveyAddressLoadWithoutAnError) {
    LogCapture log;
    for (const char* path : {"UI/Setting", "UI/Survey", "UI/Another Device", "UI/Map", "UI/Side/Setting"})
        EXPECT_NE(Resources::Load<Template>(path), nullptr) << path;
    auto* survey = Resources::Load<SurveySettings>(SurveySettings::PATH);
    ASSERT_NE(survey, nullptr);
    EXPECT_FALSE(survey->url.empty());
    EXPECT_EQ(log.Errors(), 0);
}

// The two cases are opposites, and within each the sound and haptic values differ, so a screen
// that mixed up the two switches would fail.
TEST_F(ScreensTest, SettingsShowTheSavedSwitchesTheIdAndTheLinkForGuestsOnly) {
    struct Case {
        bool sounds, haptics, guest;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
        sounds = c.sounds;
        haptics = c.haptics;
        guest = c.guest;
        LogCapture log;
        SettingUI* s = Settings();
        ASSERT_NE(s, nullptr);
        // The slider runs backwards: 0 is on and 1 is off. In the second case sounds is false, so
        // its slider stands at 1 with "OFF", while haptics is true and stands at 0 with "ON".
        EXPECT_EQ(s->soundSlider->GetValue(), c.sounds ? 0.f : 1.f);
        EXPECT_EQ(s->hapticSlider->GetValue(), c.haptics ? 0.f : 1.f);
        EXPECT_EQ(s->soundOnOffText->GetText(), c.sounds ? "ON" : "OFF");
        EXPECT_EQ(s->hapticOnOffText->GetText(), c.haptics ? "ON" : "OFF");
        EXPECT_EQ(s->uidText->GetText(), "UID : u-42");
        EXPECT_EQ(s->continueObject->ActiveSelf(), c.guest);
        // Which sign-in service is offered does not depend on guest: Google shows and Apple stays
        // hidden in both cases.
        EXPECT_TRUE(s->continueGoogle->ActiveSelf());
        EXPECT_FALSE(s->continueApple->ActiveSelf());
        // Showing saves nothing.
        EXPECT_FALSE(savedSounds.has_value());
        EXPECT_EQ(log.Errors(), 0);
        // Removed at once, so the next case starts without this screen still in the world.
        world.DestroyImmediate(s->GetSceneObject());
    }
}

// The "UID : " prefix belongs to the label only; the clipboard gets exactly what the userId hook
// returned.
TEST_F(ScreensTest, TappingTheIdCopiesTheBareId) {
    SettingUI* s = Settings();
    s->OnClickUid();
    EXPECT_EQ(clipboard, "u-42");
}

// The setSounds hook fills savedSounds but leaves sounds at true. The second tap still turns the
// switch back to ON, so the screen must flip its own state: reading the hook again on each tap
// would give OFF twice.
TEST_F(ScreensTest, TheSoundSwitchFlipsSavesAndRelabels) {
    SettingUI* s = Settings();
    s->OnClickSoundSlider();
    EXPECT_EQ(s->soundSlider->GetValue(), 1.f);
    EXPECT_EQ(s->soundOnOffText->GetText(), "OFF");
    ASSERT_TRUE(savedSounds.has_value());
    EXPECT_FALSE(*savedSounds);
    EXPECT_EQ(savedHaptics, std::optional<bool>(false));  // both switches are saved as they stand
    s->OnClickSoundSlider();
    EXPECT_EQ(s->soundOnOffText->GetText(), "ON");
    EXPECT_TRUE(*savedSounds);
    s->OnClickHapticSlider();
    EXPECT_EQ(savedHaptics, std::optional<bool>(true));
}

// The hook keeps the cancel action instead of calling it, which holds the sign-in pending. That
// lets the test look at the disabled buttons first and then cancel by hand.
TEST_F(ScreensTest, ACancelledSignInGivesTheButtonsBack) {
    ScreenHooks::Action cancel;
    Component* owner = nullptr;
    ScreenHooks::loginGoogle = [&](ScreenHooks::Action c, Component* o) {
        cancel = std::move(c);
        owner = o;
    };
    SettingUI* s = Settings();
    s->OnClickLoginGoogle();
    EXPECT_FALSE(s->loginGroup->GetInteractable());
    EXPECT_EQ(owner, s);
    ASSERT_TRUE(cancel);
    cancel();
    EXPECT_TRUE(s->loginGroup->GetInteractable());
}

// Both outcomes are played in turn. Cancelling makes the group usable again, so a second attempt
// is possible; a successful link hides the whole continue block.
TEST_F(ScreensTest, ALinkKeepsItsGroupOffUntilItAnswers) {
    ScreenHooks::Action cancel, link;
    ScreenHooks::linkGoogle = [&](ScreenHooks::Action c, ScreenHooks::Action l, Component*) {
        cancel = std::move(c);
        link = std::move(l);
    };
    SettingUI* s = Settings();
    s->OnClickContinueGoogle();
    EXPECT_FALSE(s->continueGroup->GetInteractable());
    cancel();
    EXPECT_TRUE(s->continueGroup->GetInteractable());
    s->OnClickContinueGoogle();
    link();
    EXPECT_FALSE(s->continueObject->ActiveSelf());
}

// The hook stores both outcomes, so one screen can go through a failed deletion and then a
// completed one.
TEST_F(ScreensTest, DeletionOffersOnlyTheRestartAndAFailureGivesTheBackButtonBack) {
    ScreenHooks::Action complete, failed;
    ScreenHooks::deleteAccount = [&](ScreenHooks::Action c, ScreenHooks::Action f) {
        complete = std::move(c);
        failed = std::move(f);
    };
    SettingUI* s = Settings();
    Button* back = s->deleteBack->GetComponent<Button>();
    s->OnClickDeleteAccountShowPopup();
    // Long enough for the pop-up to settle: the backdrop at half alpha and the panel at full
    // scale.
    Seconds(0.5f);
    EXPECT_TRUE(s->deletePopup->ActiveSelf());
    EXPECT_NEAR(s->deleteBack->GetColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(s->deletePanel->GetTransform()->GetLocalScale().x, 1.f, 1e-4f);
    s->OnClickDeleteAccount();
    EXPECT_FALSE(back->GetInteractable());
    EXPECT_FALSE(s->deleteButton->GetInteractable());
    failed();  // a failed or stalled deletion
    EXPECT_TRUE(back->GetInteractable());
    s->OnClickDeleteAccount();
    complete();
    Seconds(0.5f);
    EXPECT_TRUE(s->deleteRestartPanel->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(s->deletePanel->GetSceneObject()->ActiveSelf());
    // Unlike after a failure, the back button stays off once the account is deleted. Restart is
    // the way on, and it ends in the quit hook.
    EXPECT_FALSE(back->GetInteractable());
    s->OnClickRestart();
    EXPECT_EQ(quits, 1);
}

// The order is checked inside openURL: answered must already be true when the form opens, so
// setSurvey has to run first. The same variable feeds surveyAnswered, which is how the second copy
// of the screen learns that there is nothing left to open.
TEST_F(ScreensTest, TheSurveyIsMarkedBeforeTheFormOpensAndOnlyOnce) {
    bool answered = false;
    std::string opened;
    UIHooks::surveyAnswered = [&] { return answered; };
    ScreenHooks::setSurvey = [&](bool v) { answered = v; };
    ScreenHooks::openURL = [&](const std::string& url) {
        EXPECT_TRUE(answered);
        opened = url;
    };
    UISurvey* s = Make<UISurvey>("UI/Survey");
    ASSERT_NE(s, nullptr);
    s->Show();
    // A Ref turns false once its object is destroyed, so it can be tested after the screen has
    // closed itself.
    Ref<SceneObject> obj(s->GetSceneObject());
    s->ButtonToSurvey();
    EXPECT_EQ(opened, "https://forms.islands-game.example/survey");
    Seconds(0.6f);
    EXPECT_FALSE(obj);
    // Offered again after answering: nothing.
    opened.clear();
    UISurvey* again = Make<UISurvey>("UI/Survey");
    again->ButtonToSurvey();
    EXPECT_TRUE(opened.empty());
}

// This needs the real scene, because the side buttons and the screen order belong to its
// UIManager. Showing another screen would normally hide the current one, but the notice has to
// survive that.
TEST_F(ScreensTest, TheDeviceNoticeStaysOnTopWithTheSideButtonsHiddenAndQuits) {
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    Frames(2);
    ui->ShowScreen("UI/Another Device");
    auto* notice = dynamic_cast<UIAnotherDevive*>(ui->GetScreen());
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(ui->sideButtonRoot->GetSceneObject()->ActiveSelf());
    ui->ShowScreen("UI/Setting");
    Frames(2);
    Transform* parent = notice->GetTransform()->GetParent();
    // The last child is drawn over its siblings, so being last is what keeps the notice on top of
    // the settings.
    EXPECT_EQ(parent->GetChild(parent->GetChildCount() - 1), notice->GetTransform());
    notice->Close();
    EXPECT_EQ(quits, 1);
}

// Adds a hand-built camera pair to the screen hooks. The map camera starts inactive so that a test
// can see whether Show switched it on.
struct MapTest : ScreensTest {
    CameraManager* cameras = nullptr;
    Camera* mapCamera = nullptr;
    void SetUp() override {
        ScreensTest::SetUp();
        SceneObject* managers = world.CreateObject("Cameras");
        SceneObject* cam = world.CreateObject("Map Camera", managers->GetTransform());
        mapCamera = cam->AddComponent<Camera>();
        mapCamera->orthographic = true;
        cam->SetActive(false);
        cameras = managers->AddComponent<CameraManager>();
        cameras->mapCamera = Ref<Camera>(mapCamera);
    }
    // One frame runs after Show, so the checks also cover what the map does in its first update.
    UIMap* Open() {
        UIMap* m = Make<UIMap>("UI/Map");
        if (m) m->Show();
        Frames(1);
        return m;
    }
};

// GetMapCameraPos gives the centre, not the camera's own place: the camera hangs 100 above it, so
// a hero at y = 2 puts it at 102.
TEST_F(MapTest, ShowCentresOverTheHeroAtSizeFifty) {
    ScreenHooks::heroPosition = [] { return std::optional<Vector3>(Vector3(10, 2, -5)); };
    UIMap* m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(mapCamera->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cameras->GetMapCameraSize(), 50.f);
    EXPECT_EQ(cameras->GetMapCameraPos(), Vector3(10, 2, -5));
    EXPECT_NEAR(mapCamera->GetTransform()->GetPosition().y, 102.f, 1e-3f);
    m->Hide();
    EXPECT_FALSE(mapCamera->GetSceneObject()->ActiveSelf());
}

TEST_F(MapTest, WithoutAHeroShowIsOneErrorAndChangesNothing) {
    LogCapture log;
    // A size that Show would not set itself; still finding 33 afterwards proves that the failed
    // Show left it alone.
    cameras->SetMapCameraSize(33.f);
    UIMap* m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_FALSE(mapCamera->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cameras->GetMapCameraSize(), 33.f);
    EXPECT_EQ(cameras->GetMapCameraPos(), Vector3(0.f));
}

// Each unit of change in finger distance moves the size by 0.1, starting from 50. Spreading from
// 300 to 400 gives 50 - 10 = 40, and closing from 400 to 100 gives 50 + 30 = 80. The last two
// cases would reach -30 and 130 and are held at 20 and 100.
TEST_F(MapTest, PinchZoomsWithinTwentyToAHundred) {
    ScreenHooks::heroPosition = [] { return std::optional<Vector3>(Vector3(0.f)); };
    struct Case {
        float from, to, size;
    };
    for (const Case c : {Case{300, 400, 40}, Case{400, 100, 80}, Case{100, 900, 20}, Case{900, 100, 100}}) {
        // A fresh map per case puts the size back to 50, which the expected values count from.
        UIMap* m = Open();
        InputFeed feed(world);
        feed.TouchBegin(0, {500, 500});
        feed.TouchBegin(1, {500 + c.from, 500});
        // The map needs a frame with both fingers down to have a starting distance to compare the
        // move with.
        Frames(1);
        feed.TouchMove(1, {500 + c.to, 500});
        Frames(1);
        EXPECT_NEAR(cameras->GetMapCameraSize(), c.size, 1e-3f) << c.from << " -> " << c.to;
        feed.TouchEnd(1);
        feed.TouchEnd(0);
        Frames(1);
        world.DestroyImmediate(m->GetSceneObject());
    }
}

// At the opening size a drag of 200 to the right moves the centre by -10, or 0.05 per unit. The
// loop then drags 400 further on each pass, about -20 a time, so 20 passes would go far beyond the
// bound.
TEST_F(MapTest, DraggingMovesTheCentreAgainstTheFingerWithinBounds) {
    ScreenHooks::heroPosition = [] { return std::optional<Vector3>(Vector3(0, 0, 0)); };
    Open();
    InputFeed feed(world);
    feed.TouchBegin({300, 300});
    Frames(1);
    feed.TouchMove({500, 300});
    Frames(1);
    EXPECT_NEAR(cameras->GetMapCameraPos().x, -10.f, 1e-4f);
    EXPECT_NEAR(cameras->GetMapCameraPos().z, 0.f, 1e-4f);
    // Far past the edge: held at x = -150.
    for (int i = 0; i < 20; ++i) {
        feed.TouchMove({500.f + 400.f * float(i + 1), 300});
        Frames(1);
    }
    // Compared exactly, because a held value is the bound itself and carries no rounding from the
    // steps.
    EXPECT_EQ(cameras->GetMapCameraPos().x, -150.f);
}

}  // namespace
