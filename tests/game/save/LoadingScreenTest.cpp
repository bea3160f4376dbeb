// The loading scene as shipped: the loading text, the wait on the SDK's tracker, the login
// and update panels, the progress bar and the held scene activation behind the fade.
#include "game/characters/CharacterGameTypes.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/world/WorldTypes.h"
#include "tests/game/save/StartupFixture.h"

#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "game/save/LoadingCanvas.h"
#include "game/save/SaveTypes.h"
#include "tests/game/sdk/SdkFixture.h"

using namespace engine;
using namespace save_test;
using services::CloudOp;

namespace {

// Tests run the shipped canvas frame by frame and read its public fields. Cloud, account and
// sign-in doubles have to be arranged before LoadScene, because the canvas acts on them as soon as
// its frames run.
struct LoadingScreenTest : StartupTestOn<sdk_testing::SdkTest> {
    LoadingCanvas* canvas = nullptr;

    void SetUp() override {
        // Set ahead of the base SetUp, so the base already sees the choice. LoadScene then checks
        // that an AlertManager is there.
        handMadeAlert = false;
        StartupTestOn<sdk_testing::SdkTest>::SetUp();
        // Types and the content root must be in place before LoadScene, which expects the load to
        // log no error.
        RegisterSaveTypes();
        RegisterCharacterGameTypes();  // the shipped scenes hold the hero
        RegisterUiScreenTypes();       // and the HUD
        RegisterWorldTypes();          // and its trees and rocks
        Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        // These come after SetRoot, so settings and keys cached earlier in the process are not
        // carried into this content root.
        Lumbrook::OstranaSettings::ResetCache();
        Lumbrook::Keys::Reload();
    }
    // The first scene, with the SDK started; the tracker is ready afterwards.
    void LoadScene(bool startSdk = true) {
        // Errors are counted right after the load and before the SDK starts, so only the scene's
        // own loading is judged. The ASSERT macros need a void function, so the canvas is handed
        // over through the field.
        LogCapture log;
        ASSERT_TRUE(SceneManager::Get().LoadScene("Loading"));
        EXPECT_EQ(log.Errors(), 0);
        canvas = world.FindObjectOfType<LoadingCanvas>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(AlertManager::Instance(), nullptr);
        if (startSdk) StartSdk();
    }
    // A null reference counts as inactive, so a negative check also holds when the object is not
    // there at all.
    bool Active(const Ref<SceneObject>& o) const { return o && o->ActiveInHierarchy(); }
    bool Active(Component* c) const { return c && c->GetSceneObject()->ActiveInHierarchy(); }
    std::string Text() const { return canvas->progressText ? canvas->progressText->GetText() : ""; }
    std::string ActiveScene() { return world.GetActiveScene().name; }
    // True only when all three buttons can be pressed; a single disabled one makes it false.
    bool ButtonsInteractable() const {
        return canvas->guestLoginButton->GetInteractable() && canvas->googleLoginButton->GetInteractable() &&
               canvas->appleLoginButton->GetInteractable();
    }
    // Call this before LoadScene. The id signed in on client 0 and the id in the saved account are
    // the same, which is what separates this start from the SavedLoginRetry cases, where they
    // differ and a new sign-in is needed.
    std::string ReturningGuest(const std::string& scene) {
        const std::string uid = cloud.AddUser().userId;
        cloud.SignInAs(0, uid);
        account.userId = uid;
        account.loginType = AccountLoginType::GUEST;
        account.scene = scene;
        cloud.Seed("User/" + uid, R"({"Version":{"Value":"1.3.0"},"Player":{"Max HP":{"Value":30}}})");
        return uid;
    }
};

}  // namespace

TEST_F(LoadingScreenTest, TheLoadingTextCyclesThroughOneTwoAndThreeDots) {
    // With the SDK not started here the canvas keeps its waiting text for the whole 0.8 seconds
    // sampled below.
    LoadScene(false);
    Frames(1);  // Start runs the first pass
    std::vector<std::string> seen{Text()};
    // One sample was taken already, so four steps of 0.2 seconds give five texts: one dot, two,
    // three, then the wrap to one and two again.
    for (int i = 0; i < 4; ++i) {
        Seconds(0.2f);
        seen.push_back(Text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Server Loading.", "Server Loading..", "Server Loading...",
                                               "Server Loading.", "Server Loading.."}));
    EXPECT_EQ(Application::GetTargetFrameRate(), 60);
}

TEST_F(LoadingScreenTest, NothingIsAskedOfTheCloudBeforeTheTrackerIsReady) {
    analytics->delivery = services::Delivery::Never;  // the service's check waits for the test
    LoadScene(false);
    ASSERT_TRUE(Until([&] {
        Settle();
        return analytics->Checks() > 0;
    }));
    // A check is pending by now, so thirty quiet frames show that the wait on the tracker holds
    // the cloud back, and not merely a start that has yet to come.
    Frames(30);
    EXPECT_FALSE(Lumbrook::EventTracker::IsInitialized());
    EXPECT_TRUE(cloud.Calls().empty());
    analytics->CompletePendingCheck();
    ASSERT_TRUE(Until([&] {
        Settle();
        return !cloud.CallsOf(CloudOp::CheckDependencies).empty();
    }));
    EXPECT_TRUE(Lumbrook::EventTracker::IsInitialized());
    // Exactly one check: the frames spent waiting must not have queued further ones.
    EXPECT_EQ(cloud.CallsOf(CloudOp::CheckDependencies).size(), 1u);
}

TEST_F(LoadingScreenTest, ASavedGuestGoesStraightToItsSceneBehindTheBarAndTheFade) {
    ReturningGuest("Game");
    LoadScene();
    ASSERT_TRUE(Until([&] { return canvas->LoadOperation() != nullptr; }));
    EXPECT_FALSE(Active(canvas->loginScreen));
    EXPECT_TRUE(Active(canvas->progressBarParent.Get()));
    EXPECT_EQ(canvas->progressBarParent->GetLocalPosition(), LoadingCanvas::BAR_POSITION_LOADING);
    EXPECT_EQ(canvas->loadingType, LoadingCanvas::LoadingType::GAME);
    // The shared pointer keeps the operation readable even when the scene change takes the canvas
    // away.
    std::shared_ptr<AsyncOperation> op = canvas->LoadOperation();
    EXPECT_EQ(op->SceneName(), "Game");
    // Activation waits for a full bar and the fade's cover.
    float lastFill = 0;
    bool activatedEarly = false;
    // The loop stops when the active scene changes, or after 600 frames if it never does; the
    // scene check below then fails instead of the test hanging.
    for (int i = 0; i < 600 && ActiveScene() == "Loading"; ++i) {
        // The fill was read before the last frame and the activation flag after it. If the bar
        // stood at 0.9 before a frame and that frame allowed activation, this counts as early, so
        // the bar must already be full before the frame that lets the scene in.
        if (op->allowSceneActivation && (lastFill != 1.f || !canvas->Fading())) activatedEarly = true;
        if (canvas && canvas->progressBar) lastFill = canvas->progressBar->GetFillAmount();
        Frames(1);
    }
    EXPECT_FALSE(activatedEarly);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_NE(AlertManager::Instance(), nullptr) << "the alert outlives the loading scene";
    EXPECT_TRUE(DatabaseManager::InstanceExist());
}

TEST_F(LoadingScreenTest, WithNoSavedLoginThePanelShowsAndAButtonStartsTheSignIn) {
    LoadScene();
    ASSERT_TRUE(Until([&] { return Active(canvas->loginScreen); }));
    EXPECT_FALSE(Active(canvas->progressBarParent.Get()));
    EXPECT_EQ(canvas->progressBarParent->GetLocalPosition(), LoadingCanvas::BAR_POSITION_LOGIN);
    EXPECT_TRUE(Active(canvas->googleLoginButton.Get()));
    EXPECT_FALSE(Active(canvas->appleLoginButton.Get()));

    // The outcome is scripted before the click, because the click itself starts the sign-in.
    google->Script(services::SignInOutcome::Cancel);
    canvas->googleLoginButton->onClick.Invoke();
    EXPECT_TRUE(Active(canvas->progressBarParent.Get()));
    EXPECT_TRUE(Active(canvas->progressText.Get()));
    // During a sign-in the bar appears but stays at its login position; it takes the loading
    // position only on the way into a scene.
    EXPECT_EQ(canvas->progressBarParent->GetLocalPosition(), LoadingCanvas::BAR_POSITION_LOGIN);
    EXPECT_FALSE(ButtonsInteractable());
    // The cancel arrives some frames later, so the buttons are polled for. The case where it comes
    // inside the call has its own test below.
    ASSERT_TRUE(Until([&] { return ButtonsInteractable(); }));
    EXPECT_FALSE(Active(canvas->progressText.Get()));
    EXPECT_FALSE(account.userId.has_value());
}

TEST_F(LoadingScreenTest, AnAppTooOldShowsTheUpdatePanelAndNothingElse) {
    Application::SetVersion("1.2.9");
    LoadScene();
    ASSERT_TRUE(Until([&] { return Active(canvas->updateScreen); }));
    // The second gives the panel time to reach its full scale, and gives a login panel that should
    // not come the chance to show itself.
    Seconds(1.f);
    EXPECT_FALSE(Active(canvas->loginScreen));
    EXPECT_EQ(canvas->updatePanel->GetLocalScale(), Vector3(1.f));
    EXPECT_EQ(cloud.CallsOf(CloudOp::Read).size(), 1u) << "only the minimum version";
    // The version is static state shared by the whole process, so it is put back for the tests
    // that follow.
    Application::SetVersion("1.3.0");
}

TEST_F(LoadingScreenTest, TheBarShowsTheUploadOfANewGuestAndGameStartResetsIt) {
    LoadScene();
    ASSERT_TRUE(Until([&] { return Active(canvas->loginScreen); }));
    // The wildcard is needed because the new guest's id does not exist until the button has been
    // pressed.
    const int held = cloud.Hold(CloudOp::Write, "User/*/Version");
    canvas->guestLoginButton->onClick.Invoke();
    Frames(10);
    const size_t fields = SaveManager::Instance()->GetCloudFieldInfoDic().size();
    // Every field but the held one has gone up. With 8 fields the bar would stand at 7/8, or
    // 0.875; the count is read from the manager, so a new cloud field does not break the test.
    EXPECT_FLOAT_EQ(canvas->progressBar->GetFillAmount(), float(fields - 1) / float(fields));
    // A full upload is the condition for loading: one outstanding write is enough to keep the
    // scene from being requested.
    EXPECT_EQ(canvas->LoadOperation(), nullptr);
    cloud.Release(held);
    ASSERT_TRUE(Until([&] { return canvas->LoadOperation() != nullptr; }));
    EXPECT_LT(canvas->progressBar->GetFillAmount(), 0.5f) << "GameStart starts the bar again";
    EXPECT_EQ(canvas->LoadOperation()->SceneName(), "Intro");
    EXPECT_EQ(account.loginType, AccountLoginType::GUEST);
}

// One saved scene name with the expected choice. The intro flag matters when the name is refused:
// it decides between Game and Intro as the fallback.
struct SceneCase {
    const char* saved;
    bool introSeen;
    const char* loads;
    bool error;
};

// A plain TEST is enough, since SceneToLoad is static and reads only the account and the log.
TEST(LoadingSceneChoice, OnlyTheGamesScenesAreLoaded) {
    // A known name is taken as it is. "Loading" is refused with one error and, the intro having
    // been seen, becomes "Game"; the empty name with the intro unseen becomes "Intro".
    const SceneCase cases[] = {{"Intro", false, "Intro", false}, {"Game", true, "Game", false},
                               {"Loading", true, "Game", true},  {"", false, "Intro", true},
                               {"../etc", false, "Intro", true}};
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.saved);
        SaveAccount a;
        a.latestSavedScene = [&] { return std::string(c.saved); };
        a.introSeen = [&] { return c.introSeen; };
        DatabaseManager::SetAccount(a);
        LogCapture log;
        EXPECT_EQ(LoadingCanvas::SceneToLoad(), c.loads);
        EXPECT_EQ(log.Count(LogLevel::Error, "Scene"), c.error ? 1 : 0);
    }
    // The lambdas refer to the local cases, so the account holding them is replaced before the
    // test returns.
    DatabaseManager::SetAccount({});
}

TEST_F(LoadingScreenTest, TheShippedInputScriptTapsTheGuestButtonIntoIntro) {
    LoadScene();
    // The tap goes through the input system instead of onClick, so this also covers the button's
    // place on the screen and its reach by touch.
    ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/NewcomerGuest.json"));
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Intro"; }, 1200));
    EXPECT_EQ(account.loginType, AccountLoginType::GUEST);
}

TEST_F(LoadingScreenTest, ACancelThatComesAtOnceStillGivesTheButtonsBack) {
    apple->SetSupported(false);
    LoadScene();
    ASSERT_TRUE(Until([&] { return Active(canvas->loginScreen); }));
    canvas->Login(AccountLoginType::APPLE);  // no Apple manager: the cancel comes inside the call
    // Checked with no frame in between. If Login disabled the buttons after starting the sign-in,
    // the cancel would already have passed and nothing would enable them again.
    EXPECT_TRUE(ButtonsInteractable());
    EXPECT_FALSE(Active(canvas->progressText.Get()));
}

TEST_F(LoadingScreenTest, TheUpdatePanelsButtonOpensTheStorePage) {
    Application::SetVersion("1.2.9");
    LoadScene();
    ASSERT_TRUE(Until([&] { return Active(canvas->updateScreen); }));
    Button* store = nullptr;
    for (Button* b : world.FindObjectsOfType<Button>())
        if (b->GetSceneObject()->GetName() == "StoreButton") store = b;
    ASSERT_NE(store, nullptr);
    // The list of opened addresses is static, so the test compares sizes and does not assume that
    // it starts empty.
    const size_t before = Application::OpenedURLs().size();
    store->onClick.Invoke();
    ASSERT_EQ(Application::OpenedURLs().size(), before + 1);
    EXPECT_EQ(Application::OpenedURLs().back(), canvas->storeUrl);
    EXPECT_FALSE(canvas->storeUrl.empty());
    Application::SetVersion("1.3.0");
}

TEST_F(LoadingScreenTest, EachAlertIsAlsoAnAnalyticsErrorEvent) {
    LoadScene();
    // Drops the events of the start, so that the list below holds only what the alert caused.
    analytics->Clear();
    AlertManager::Instance()->ShowAlert(AlertType::DATABASE_LINK_ERROR);
    Settle(2);
    std::vector<std::string> errors;
    for (const auto& e : analytics->Events())
        if (e.name == "ERROR")
            for (const auto& [k, v] : e.parameters)
                if (k == "ERROR_TYPE" && std::holds_alternative<std::string>(v)) errors.push_back(std::get<std::string>(v));
    EXPECT_EQ(errors, std::vector<std::string>{"DATABASE_LINK_ERROR"});
}

TEST_F(LoadingScreenTest, TheSceneIsLetInOnlyOnceTheFadeHasCoveredTheScreen) {
    ReturningGuest("Intro");
    LoadScene();
    ASSERT_TRUE(Until([&] { return canvas->LoadOperation() != nullptr; }));
    EXPECT_EQ(canvas->loadingType, LoadingCanvas::LoadingType::GAME);
    std::shared_ptr<AsyncOperation> op = canvas->LoadOperation();
    ASSERT_TRUE(Until([&] { return canvas->Fading(); }));
    // The fade may begin only once the bar is full.
    EXPECT_EQ(canvas->progressBar->GetFillAmount(), 1.f);
    // Finding the text at position 0 is a prefix test; the number of dots after it depends on the
    // moment.
    EXPECT_EQ(Text().rfind("Game Loading", 0), 0u) << Text();
    const double fadeBegan = world.GetTime().time;
    ASSERT_TRUE(Until([&] { return op->allowSceneActivation; }));
    // Game time is compared, not wall time, so the result does not depend on the machine's speed.
    EXPECT_GE(world.GetTime().time - fadeBegan, 1.2);
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Intro"; }));
}

// A saved login whose account is not the one signed in on this device signs in again at
// start; when that ends without a user the player must land on a usable login panel.
struct SavedLoginCase {
    const char* name;
    AccountLoginType saved;
    // A plain function pointer, so the lambdas in the table must not capture; they reach the
    // doubles through the fixture they are given.
    void (*arrange)(LoadingScreenTest&);
};

struct SavedLoginRetry : LoadingScreenTest, testing::WithParamInterface<SavedLoginCase> {};

TEST_P(SavedLoginRetry, EndsOnTheLoginPanelWithItsButtons) {
    // No cloud user is signed in under this id, so the saved login cannot simply be resumed.
    account.userId = "someone-else";
    account.loginType = GetParam().saved;
    // The failure has to be arranged before the scene loads, because the retry starts without a
    // click.
    GetParam().arrange(*this);
    LoadScene();
    ASSERT_TRUE(Until([&] { return Active(canvas->loginScreen); }));
    // The panel must also stay: thirty more frames would show a late step that hides it or
    // disables its buttons again.
    Frames(30);
    EXPECT_TRUE(Active(canvas->loginScreen));
    EXPECT_TRUE(ButtonsInteractable());
    EXPECT_FALSE(Active(canvas->progressText.Get())) << Text();
    EXPECT_FALSE(Active(canvas->progressBarParent.Get()));
    EXPECT_EQ(canvas->progressBarParent->GetLocalPosition(), LoadingCanvas::BAR_POSITION_LOGIN);
    EXPECT_EQ(account.userId, std::optional<std::string>("someone-else")) << "nothing is stored";
    EXPECT_EQ(canvas->LoadOperation(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    LoadingScreen, SavedLoginRetry,
    testing::Values(
        SavedLoginCase{"GooglePickerCancelled", AccountLoginType::GOOGLE,
                       [](LoadingScreenTest& t) { t.google->Script(services::SignInOutcome::Cancel); }},
        SavedLoginCase{"GooglePickerFailed", AccountLoginType::GOOGLE,
                       [](LoadingScreenTest& t) { t.google->Script(services::SignInOutcome::Fail, "no account"); }},
        SavedLoginCase{"AppleWithoutItsManager", AccountLoginType::APPLE,
                       [](LoadingScreenTest& t) { t.apple->SetSupported(false); }},
        SavedLoginCase{"GuestSignInFailed", AccountLoginType::GUEST,
                       [](LoadingScreenTest& t) { t.cloud.Fail(CloudOp::SignInAnonymously, "", "refused"); }}),
    [](const testing::TestParamInfo<SavedLoginCase>& i) { return std::string(i.param.name); });
