/*
 * Sets up what a start-up test needs: a cloud double as the default app, sign-in and store
 * doubles, an account held in plain fields, registered save records and, if wanted, an alert.
 * StartRoad hands the database manager callbacks that put each reported result into a fixture
 * field, and Until runs frames until a condition on such fields holds. The account hooks read and
 * write the fixture's fields when they are called, so a test may change the account before or
 * during the road and check it afterwards. Those hooks capture the fixture, which is why TearDown
 * has to take them out again.
 */
#pragma once
// The start-up road on the cloud test double: the fixture records, an account held in the
// test (what the account record keeps), sign-in plugin doubles and an alert built by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/save/AlertManager.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "services/cloud/CloudDouble.h"
#include "services/localization/TestLocalization.h"
#include "services/signin/SignInDoubles.h"
#include "tests/game/save/SaveFixtures.h"

namespace save_test {

// What the account record keeps, as the road sees it.
struct FakeAccount {
    AccountLoginType loginType = AccountLoginType::NONE;
    std::optional<std::string> userId;
    int deviceClaims = 0;
    // Counts the requests for a reset; the hook behind it erases nothing.
    int resets = 0;
    int itemsGiven = 0;
    std::string scene = "Intro";
    bool introSeen = false;
};

// Over the plain world fixture, or over the SDK's fixture for the loading screen, which
// waits for the SDK's event tracker.
template <class Base>
class StartupTestOn : public Base {
public:
    using Base::world;
    using Base::Frames;
    using Base::Seconds;
    // The alert is built by hand unless the test loads a scene that has one.
    bool handMadeAlert = true;

    services::CloudDouble cloud;
    std::shared_ptr<services::GoogleSignInDouble> google = std::make_shared<services::GoogleSignInDouble>();
    std::shared_ptr<services::AppleSignInDouble> apple = std::make_shared<services::AppleSignInDouble>(true);
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();
    FakeAccount account;
    AlertManager* alert = nullptr;
    engine::Ref<engine::Button> alertButton;

    // Results the road reported.
    std::optional<AccountLoginType> checked;
    // The callbacks of StartRoad raise the first three; links is raised by callbacks that tests
    // pass to the link calls themselves.
    int updates = 0, logins = 0, cancels = 0, links = 0;
    std::vector<float> progress;

    // The base goes first because MakeAlert needs its world. handMadeAlert is read at the end, so
    // it must be changed before SetUp runs, for example in a derived constructor.
    void SetUp() override {
        Base::SetUp();
        services::CloudApp::SetDefaultInstance(cloud.Client(0));
        services::GoogleSignIn::SetDefaultInstance(google);
        services::AppleSignIn::SetDefaultInstance(apple);
        services::UseLocalStore(store);
        services::UseLocalization(strings);
        engine::Application::SetVersion("1.3.0");
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Equal to the application version set above, which counts as new enough, so by default
        // the road goes on to the login check.
        cloud.SeedValue("Setting/Version/AOS", "1.3.0");
        InstallAccount();
        SaveManager::RegisterDataClass<WorldRecord>();
        SaveManager::RegisterDataClass<AccountRecord>();
        SaveManager::RegisterDataClass<OptionRecord>();
        if (handMadeAlert) MakeAlert();
    }
    // The hooks are set through static calls and capture this, so they are replaced before the
    // fixture is destroyed.
    void TearDown() override {
        DatabaseManager::SetAccount({});
        DatabaseManager::SetUserIdSource({});
        DatabaseManager::SetScreenShower({});
        SaveManager::ClearRecordHooks();
        services::UseLocalStore(nullptr);
        services::UseLocalization(nullptr);
        // An empty app replaces the client that came from the cloud member.
        services::CloudApp::SetDefaultInstance(services::CloudApp());
        services::GoogleSignIn::SetDefaultInstance(nullptr);
        services::AppleSignIn::SetDefaultInstance(nullptr);
        // A test may have ended while offline; this puts the connection back for the next one.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Base::TearDown();
    }

    void InstallAccount() {
        SaveAccount a;
        a.getLoginType = [this] { return account.loginType; };
        a.getUserID = [this] { return account.userId; };
        a.setUserID = [this](const std::string& id) { account.userId = id; };
        a.setLoginType = [this](AccountLoginType t) { account.loginType = t; };
        // The version is the exception among the hooks: it lives in the registered AccountRecord,
        // so a version loaded from the cloud is visible here. A record without one reads as "".
        a.getVersion = [this] { return SaveManager::Instance()->GetSaveData<AccountRecord>()->version.Value.value_or(""); };
        a.setVersion = [this](const std::string& v) { SaveManager::Instance()->GetSaveData<AccountRecord>()->version.Value = v; };
        a.updateDeviceID = [this] { ++account.deviceClaims; };
        a.resetProgress = [this] { ++account.resets; };
        a.latestSavedScene = [this] { return account.scene; };
        a.introSeen = [this] { return account.introSeen; };
        a.giveEveryItem = [this](int n) { account.itemsGiven += n; };
        DatabaseManager::SetAccount(a);
        // This source has no optional, so a missing id becomes an empty string.
        DatabaseManager::SetUserIdSource([this] { return account.userId.value_or(""); });
    }

    void MakeAlert() {
        using namespace engine;
        SceneObject* root = world.CreateObject("Alert Canvas");
        alert = root->AddComponent<AlertManager>();
        SceneObject* black = world.CreateObject("Black Screen", root->GetTransform());
        alert->blackScreen = Ref<Image>(black->AddComponent<Image>());
        black->SetActive(false);
        SceneObject* popup = world.CreateObject("Popup", root->GetTransform());
        alert->popupPanel = Ref<Transform>(popup->GetTransform());
        SceneObject* text = world.CreateObject("Popup Text", popup->GetTransform());
        alert->popupText = Ref<Text>(text->AddComponent<Text>());
        SceneObject* button = world.CreateObject("Popup Button", popup->GetTransform());
        button->AddComponent<Image>();
        alertButton = Ref<Button>(button->AddComponent<Button>());
        alert->popupButton = alertButton;
        // Hidden last, once its text and button exist; the alert is not showing until something
        // raises it.
        popup->SetActive(false);
    }

    SaveManager& Manager() { return *SaveManager::Instance(); }
    DatabaseManager& Database() { return *DatabaseManager::Instance(); }

    // A second call does not clear earlier results: progress and the counters go on growing and
    // checked keeps its old value, so a test that loops must reset them first.
    void StartRoad(engine::Component* owner = nullptr) {
        Database().CheckCloudDependenciesAndLoad([this](AccountLoginType t) { checked = t; }, [this] { ++updates; },
                                                 [this] { ++logins; }, [this] { ++cancels; },
                                                 [this](float p) { progress.push_back(p); }, owner);
    }
    // Runs frames until `done` holds (at most `limit` frames); false when it never did.
    template <class F>
    bool Until(F done, int limit = 600) {
        // The condition is tested before each frame, so nothing runs if it already holds.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // Covers a condition that came true in the last allowed frame.
        return done();
    }
    // Asks the current instance instead of the alert field, so it also works with an alert that
    // came with a scene.
    bool AlertShowing(AlertType type) const {
        AlertManager* a = AlertManager::Instance();
        return a && a->IsShowing() && a->CurrentType() == type;
    }
    // Invokes the click handlers directly, without pointer input. A failed ASSERT leaves this
    // helper but not the test that called it.
    void PressAlert() {
        AlertManager* a = AlertManager::Instance();
        ASSERT_TRUE(a && a->popupButton);
        a->popupButton->onClick.Invoke();
    }
    // Gives raw JSON, so a field reads as {"Value":...}. Without a user id the path starts with
    // "User/?".
    std::string UserText(const std::string& path) {
        return cloud.Peek("User/" + account.userId.value_or("?") + "/" + path).GetRawJsonValue();
    }
};

using StartupTest = StartupTestOn<testing_support::WorldTest>;

}  // namespace save_test
