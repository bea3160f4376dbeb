// The start-up road on the cloud test double: version check, sign-in, the user's node loaded
// or made, migration, the network watchdog, linking and deletion.
#include "tests/game/save/StartupFixture.h"

#include "engine/input/Input.h"
#include "services/crypto/Crypto.h"

using namespace engine;
using namespace save_test;
using services::CloudOp;

namespace {

// The version equals the application's, so loading this node migrates nothing. The 35 HP differ
// from the 20 a new guest uploads, so a test can tell a loaded value from a default.
constexpr const char* kFullNode =
    R"({"Scene":{"Value":"Game"},"Player":{"Max HP":{"Value":35}},"Playtime":{"Value":40},"Version":{"Value":"1.3.0"},
        "World":{"BreakObject":{"0":{"Value":"tree-1"}}}})";

struct RoadTest : StartupTest {
    // A guest of the cloud signed in on this device, stored on the device too.
    std::string ReturningGuest(const std::string& node = kFullNode) {
        // One id serves as the signed-in cloud user, the stored account and the node's path; the
        // three must agree for a login without a new sign-in.
        const std::string uid = cloud.AddUser().userId;
        cloud.SignInAs(0, uid);
        account.userId = uid;
        account.loginType = AccountLoginType::GUEST;
        cloud.Seed("User/" + uid, node);
        return uid;
    }
    // Later sign-ins that pass no callbacks report through the ones handed over here, so tests
    // call this before LoginGuest and its siblings. If the wait fails, the ASSERT ends this helper
    // and the test itself runs on.
    void ToLoginCheck() {
        StartRoad();
        ASSERT_TRUE(Until([&] { return checked.has_value(); }));
    }
    // Counts from the start of the test or from the last ClearCalls.
    size_t CallCount(CloudOp op) { return cloud.CallsOf(op).size(); }
};

}  // namespace

// Follows the road of a user without a node: an anonymous sign-in, an upload of every cloud field,
// and a login report that waits for all the answers.
TEST_F(RoadTest, ANewGuestUploadsEveryFieldAndStartsOnlyAfterTheLastWrite) {
    ToLoginCheck();
    EXPECT_EQ(*checked, AccountLoginType::NONE);
    // The wildcard is needed because the user id does not exist until LoginGuest has signed in.
    const int heldWrite = cloud.Hold(CloudOp::Write, "User/*/Version");
    Database().LoginGuest();
    // A held write is already recorded as a call, so the count can reach the number of fields
    // while the Version write has no answer.
    ASSERT_TRUE(Until([&] { return CallCount(CloudOp::Write) >= Manager().GetCloudFieldInfoDic().size(); }));
    ASSERT_TRUE(account.userId.has_value());
    EXPECT_EQ(account.loginType, AccountLoginType::GUEST);
    Frames(5);
    EXPECT_EQ(logins, 0) << "one write is still under way";
    EXPECT_FALSE(Manager().IsUserDataReady());
    cloud.Release(heldWrite);
    ASSERT_TRUE(Until([&] { return logins == 1; }));

    std::vector<std::string> written;
    for (const auto& c : cloud.CallsOf(CloudOp::Write)) written.push_back(c.path);
    std::vector<std::string> expected;
    for (const auto& f : Manager().GetCloudFieldInfoDic()) expected.push_back("User/" + *account.userId + "/" + f.database.Name);
    // Compares whole lists, so a missing, doubled or reordered write fails as well.
    EXPECT_EQ(written, expected);
    EXPECT_EQ(UserText("Version"), R"({"Value":"1.3.0"})");
    EXPECT_EQ(UserText("Player/Max HP"), R"({"Value":20})");
    EXPECT_TRUE(Manager().IsUserDataReady());
    // A new guest does not claim the device through the account hook; a returning one does so
    // once.
    EXPECT_EQ(account.deviceClaims, 0);
    EXPECT_EQ(account.resets, 0);
    ASSERT_FALSE(progress.empty());
    // Progress may stand still between two reports but must not fall.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    // The upload road ends below 1, while loading an existing node ends at exactly 1.
    EXPECT_LT(progress.back(), 1.f);
}

// The cloud user is already signed in and matches the stored id, so LoginGuest goes straight to
// reading the node and no anonymous sign-in is made.
TEST_F(RoadTest, AReturningGuestLoadsItsNodeWithoutSigningInAgain) {
    const std::string uid = ReturningGuest();
    ToLoginCheck();
    EXPECT_EQ(*checked, AccountLoginType::GUEST);
    LogCapture log;
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    EXPECT_EQ(CallCount(CloudOp::SignInAnonymously), 0u);
    EXPECT_EQ(Manager().GetSaveData<WorldRecord>()->hp.Value, 35);
    EXPECT_EQ(Manager().GetSaveData<WorldRecord>()->scene.Value, "Game");
    EXPECT_EQ(account.deviceClaims, 1);
    EXPECT_EQ(account.resets, 0);
    EXPECT_TRUE(log.Contains("[DB] Load UserData " + uid));
    EXPECT_TRUE(log.Contains("[DB] Load End"));
    EXPECT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
}

// The device remembers a guest, but the cloud double has no such user signed in. LoginGuest has to
// make a new account, replace the stored id and leave no node under the old one.
TEST_F(RoadTest, AStoredGuestWhoseAccountIsGoneGetsANewOneWithOneWarning) {
    account.userId = "gone-user";
    account.loginType = AccountLoginType::GUEST;
    ToLoginCheck();
    LogCapture log;
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    EXPECT_EQ(log.Count(LogLevel::Warning, "gone-user"), 1);
    EXPECT_EQ(CallCount(CloudOp::SignInAnonymously), 1u);
    EXPECT_NE(*account.userId, "gone-user");
    EXPECT_FALSE(cloud.Peek("User/gone-user").Exists());
}

TEST_F(RoadTest, AStoredGoogleLoginSkipsThePickerOnlyWhenThatUserIsSignedIn) {
    const std::string uid = ReturningGuest();
    // Changes the stored login type alone; the signed-in user and the stored id still match, so
    // the login finishes without opening the picker.
    account.loginType = AccountLoginType::GOOGLE;
    ToLoginCheck();
    Database().LoginGoogle(true);
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    EXPECT_EQ(google->SignInCount(), 0);
}

struct MigrationCase {
    const char* name;
    const char* version;  // nullptr: the node has no "Version"
    int resets;
    // Null means the case must log no error at all.
    const char* errorNeedle;
};

// Feeds snapshots straight to LoadFromDatabase, so the migration is tested apart from sign-in and
// reading.
TEST_F(RoadTest, MigrationByTheSavedVersion) {
    const MigrationCase cases[] = {
        {"older", "1.2.5", 1, nullptr},
        {"missing", nullptr, 1, nullptr},
        {"current", "1.3.0", 0, nullptr},
        {"newer", "1.4.0", 0, nullptr},
        {"not a version", "one.two", 0, "Version"},
    };
    const std::string uid = cloud.AddUser().userId;
    cloud.SignInAs(0, uid);
    account.userId = uid;
    // No road runs in this test, so the cloud database is handed over directly.
    Database().SetCloudDatabase(cloud.Client(0).Database());
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        account.resets = 0;
        // Built afresh for each case; "missing" leaves the Version key out entirely, which is
        // different from an empty value.
        nlohmann::json node = {{"Player", {{"Max HP", {{"Value", 35}}}}}};
        if (c.version) node["Version"] = {{"Value", c.version}};
        LogCapture log;
        Manager().LoadFromDatabase(services::DataSnapshot(uid, node));
        EXPECT_EQ(account.resets, c.resets);
        const std::string after = Manager().GetSaveData<AccountRecord>()->version.Value.value_or("");
        // A newer save keeps its version: 1.4.0 stays 1.4.0. The other four end at 1.3.0, and
        // "one.two" gets there with an error but without a reset.
        EXPECT_EQ(after, std::string(c.version && std::string(c.version) == "1.4.0" ? "1.4.0" : "1.3.0"));
        if (c.errorNeedle) {
            EXPECT_EQ(log.Count(LogLevel::Error, c.errorNeedle), 1);
        }
        // Checks the total, so an unrelated error fails the case too.
        EXPECT_EQ(log.Errors(), c.errorNeedle ? 1 : 0);
    }
}

// The same migration from 1.2.5, this time reached by signing in. One reset is asked for and the
// version is raised to 1.3.0, while the loaded HP of 35 survives.
TEST_F(RoadTest, AnAccountAt125IsMigratedThroughTheRoad) {
    ReturningGuest(R"({"Version":{"Value":"1.2.5"},"Player":{"Max HP":{"Value":35}}})");
    ToLoginCheck();
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    EXPECT_EQ(account.resets, 1);
    EXPECT_EQ(Manager().GetSaveData<AccountRecord>()->version.Value, "1.3.0");
    EXPECT_EQ(Manager().GetSaveData<WorldRecord>()->hp.Value, 35) << "the rest of the save stays";
}

struct VersionCase {
    const char* app;
    const char* minimum;
    bool update;
};

// Being equal to the minimum is enough: 1.3.0 against 1.3.0 goes to login, while 1.3.0 against
// 1.3.1 asks for an update.
TEST_F(RoadTest, TheMinimumVersionDecidesBetweenUpdateAndLogin) {
    const VersionCase cases[] = {{"1.2.9", "1.3.0", true}, {"1.3.0", "1.3.0", false}, {"2.0.0", "1.3.0", false},
                                 {"1.3.0", "1.3.1", true}};
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " vs " + c.minimum);
        // The same fixture fields serve every round; an old result would end the wait below at
        // once.
        checked.reset();
        updates = 0;
        Application::SetVersion(c.app);
        cloud.SeedValue("Setting/Version/AOS", c.minimum);
        StartRoad();
        ASSERT_TRUE(Until([&] { return checked.has_value() || updates > 0; }));
        // Gives a wrong second report time to arrive, since the road must choose either the update
        // or the login check, not both.
        Frames(3);
        EXPECT_EQ(updates, c.update ? 1 : 0);
        EXPECT_EQ(checked.has_value(), !c.update);
    }
    Application::SetVersion("1.3.0");
}

// The dependency check guards everything after it: until it succeeds, not even the minimum version
// is read.
TEST_F(RoadTest, NothingBeyondTheDependencyCheckWhenTheSdkIsUnavailableAndTheAlertTriesAgain) {
    cloud.SetDependencyStatus(services::DependencyStatus::UnavailableMissing);
    StartRoad();
    ASSERT_TRUE(Until([&] { return alert->IsShowing(); }));
    EXPECT_TRUE(AlertShowing(AlertType::DATABASE_UNKNOWN_ERROR));
    Frames(10);
    EXPECT_EQ(CallCount(CloudOp::Read), 0u);
    EXPECT_FALSE(checked.has_value());
    // The status is mended before the press, because the alert's button runs the check again.
    cloud.SetDependencyStatus(services::DependencyStatus::Available);
    PressAlert();
    ASSERT_TRUE(Until([&] { return checked.has_value(); }));
}

struct BadVersionCase {
    const char* name;
    // Damages the setting or its read just before the road starts.
    std::function<void(services::CloudDouble&)> spoil;
    const char* errorNeedle;
};

TEST_F(RoadTest, AnUnreadableMinimumVersionShowsAnAlertWhoseButtonReadsAgain) {
    // The three ways to fail are a value that is JSON null, text that does not parse as a version,
    // and a read that fails although the stored value is good.
    const BadVersionCase cases[] = {
        {"missing", [](services::CloudDouble& c) { c.Seed("Setting/Version/AOS", "null"); }, "missing"},
        {"not a version", [](services::CloudDouble& c) { c.SeedValue("Setting/Version/AOS", "1.x"); }, "1.x"},
        {"read fails",
         [](services::CloudDouble& c) { c.AddRule({CloudOp::Read, "Setting/*", services::CloudRule::Kind::Fail, "down", 0, 1}); },
         "down"},
    };
    for (const BadVersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        checked.reset();
        cloud.SeedValue("Setting/Version/AOS", "1.3.0");
        c.spoil(cloud);
        LogCapture log;
        StartRoad();
        ASSERT_TRUE(Until([&] { return alert->IsShowing(); }));
        EXPECT_EQ(log.Count(LogLevel::Error, c.errorNeedle), 1);
        EXPECT_FALSE(checked.has_value());
        // Puts back a good value so that the read started by the button can succeed. The
        // failing-read case had one all along.
        cloud.SeedValue("Setting/Version/AOS", "1.3.0");
        PressAlert();
        ASSERT_TRUE(Until([&] { return checked.has_value(); }));
        // An alert left open would satisfy the next round's wait before its own error had
        // happened.
        alert->Hide();
    }
}

// A retry after a failed read must count as the first load. Were it taken for a second sign-in, it
// would ask for a restart and turn cloud writes off, as a sign-in from the settings screen does.
TEST_F(RoadTest, AFailedUserReadOffersARetryThatIsNotASecondLoad) {
    const std::string uid = ReturningGuest();
    ToLoginCheck();
    cloud.AddRule({CloudOp::Read, "User/*", services::CloudRule::Kind::Fail, "offline", 0, 1});
    LogCapture log;
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return alert->IsShowing(); }));
    EXPECT_TRUE(log.Contains("[DB] UserData Load is Faulted"));
    // The end of the load is logged after a failure too, so this line alone does not mean success.
    EXPECT_TRUE(log.Contains("[DB] Load End"));
    EXPECT_EQ(logins, 0);
    PressAlert();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    EXPECT_TRUE(Database().GetActive());
    EXPECT_NE(alert->CurrentType(), AlertType::RESTART);
}

// The node exists but is a JSON text instead of an object. It must not be treated like a missing
// node, because the upload for a new user would overwrite what is stored.
TEST_F(RoadTest, AUserNodeOfTheWrongShapeIsOneErrorAndNothingIsWritten) {
    const std::string uid = ReturningGuest("\"just a text\"");
    ToLoginCheck();
    cloud.ClearCalls();
    LogCapture log;
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return alert->IsShowing(); }));
    // Extra frames, so that a late write or a second error would be noticed.
    Frames(5);
    EXPECT_EQ(log.Count(LogLevel::Error, uid), 1);
    EXPECT_EQ(CallCount(CloudOp::Write), 0u);
    EXPECT_EQ(cloud.Peek("User/" + uid).GetRawJsonValue(), "\"just a text\"");
    EXPECT_EQ(logins, 0);
}

// Walks the watchdog through a whole outage: silence at 4 s, an alert at about 5 s, a second alert
// soon after the first is dismissed, and a cleared count once the connection is back.
TEST_F(RoadTest, TheNetworkAlertComesAfterFiveFailedChecksAndAgainOnceDismissedWhileOffline) {
    Frames(1);  // the watchdog starts with the manager
    (void)Database();
    Frames(1);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Seconds(4.f);
    EXPECT_FALSE(alert->IsShowing()) << "4 s offline";
    // Brings the total to 5.05 s; the small surplus keeps the test from depending on a frame that
    // lands exactly on 5 s.
    Seconds(1.05f);
    EXPECT_TRUE(AlertShowing(AlertType::DATABASE_NETWORK_ERROR)) << "5 s offline";
    EXPECT_TRUE(Database().NetworkAlertShowing());
    PressAlert();
    Frames(1);
    EXPECT_FALSE(Database().NetworkAlertShowing());
    // One more second is enough here, so dismissing the alert does not start another wait of five.
    Seconds(1.05f);
    EXPECT_TRUE(alert->IsShowing()) << "still offline a second after dismissing";
    PressAlert();
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(10.f);
    EXPECT_FALSE(alert->IsShowing());
    // Being online again clears the failures, so a later outage starts counting from zero.
    EXPECT_EQ(Database().NetworkFailCount(), 0);
}

struct SignInFailureCase {
    const char* name;
    // Takes the fixture as a parameter, so the table's lambdas need no captures and can reach the
    // cloud and the plugin doubles.
    std::function<void(RoadTest&)> script;
    std::function<void(DatabaseManager&)> signIn;
    const char* logNeedle;
    bool alert;
};

TEST_F(RoadTest, FailedAndCancelledSignInsStoreNothingAndGiveTheButtonsBack) {
    // The last column shows the rule for alerts: a failed cloud sign-in or a missing id token
    // raises one, while a cancel or an error from the Google or Apple plugin is just logged.
    const SignInFailureCase cases[] = {
        {"guest cancelled", [](RoadTest& t) { t.cloud.Cancel(CloudOp::SignInAnonymously); },
         [](DatabaseManager& d) { d.LoginGuest(); }, "[DB] SignIn was canceled.", false},
        {"guest failed", [](RoadTest& t) { t.cloud.Fail(CloudOp::SignInAnonymously, "", "no network"); },
         [](DatabaseManager& d) { d.LoginGuest(); }, "[DB] SignIn encountered an error: no network", true},
        {"google picker cancelled", [](RoadTest& t) { t.google->Script(services::SignInOutcome::Cancel); },
         [](DatabaseManager& d) { d.LoginGoogle(false); }, "[DB] GoogleSignIn was canceled.", false},
        {"google picker failed", [](RoadTest& t) { t.google->Script(services::SignInOutcome::Fail, "picker broke"); },
         [](DatabaseManager& d) { d.LoginGoogle(false); }, "[DB] GoogleSignIn encountered an error: picker broke", false},
        {"google without a token", [](RoadTest& t) { t.google->Script(services::SignInOutcome::NoToken); },
         [](DatabaseManager& d) { d.LoginGoogle(false); }, "without an id token", true},
        {"apple error", [](RoadTest& t) { t.apple->Script(services::SignInOutcome::Fail, "apple broke"); },
         [](DatabaseManager& d) { d.LoginApple(false); }, "apple broke", false},
        {"credential sign-in failed", [](RoadTest& t) { t.cloud.Fail(CloudOp::SignInWithCredential, "", "refused"); },
         [](DatabaseManager& d) { d.LoginGoogle(false); }, "[DB] SignIn encountered an error: refused", true},
    };
    // The road runs once for all cases, so they share its cancel callback, and the counter has to
    // be cleared in every round.
    ToLoginCheck();
    for (const SignInFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        cloud.ClearRules();
        cancels = 0;
        alert->Hide();
        Frames(40);
        c.script(*this);
        LogCapture log;
        c.signIn(Database());
        ASSERT_TRUE(Until([&] { return cancels > 0; }));
        // Leaves time for a second cancel, which the exact count below would catch.
        Frames(3);
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(log.Contains(c.logNeedle));
        EXPECT_EQ(alert->IsShowing(), c.alert);
        // No id, no login type and no open data request may remain; the next case signs in on the
        // same manager.
        EXPECT_FALSE(account.userId.has_value());
        EXPECT_EQ(account.loginType, AccountLoginType::NONE);
        EXPECT_FALSE(Database().IsDataRequested());
    }
}

TEST_F(RoadTest, AppleSignInWithoutAnAppleManagerIsOneErrorAndACancel) {
    // Set before the road starts, so that no Apple manager exists when the login check is reached.
    apple->SetSupported(false);
    ToLoginCheck();
    EXPECT_EQ(Database().appleAuthManager, nullptr);
    LogCapture log;
    Database().LoginApple(false);
    // Checked without running a frame: with no Apple manager the cancel arrives inside the call
    // itself.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(log.Errors(), 1);
    int linkCancels = 0;
    // A link reports to the cancel passed with it, not to the road's.
    Database().LinkApple([&] { ++linkCancels; }, [] {});
    EXPECT_EQ(linkCancels, 1);
}

TEST_F(RoadTest, AnAppleSignInCarriesTheHashOfItsRawNonce) {
    ToLoginCheck();
    Database().LoginApple(false);
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    ASSERT_EQ(apple->Logins().size(), 1u);
    // A SHA-256 has 32 bytes, which makes 64 hex digits, so this length fits the hash rather than
    // the raw nonce.
    EXPECT_EQ(apple->Logins()[0].nonce.size(), 64u);
    EXPECT_EQ(apple->Logins()[0].options, services::AppleLoginIncludeEmail);
    EXPECT_EQ(account.loginType, AccountLoginType::APPLE);
    ASSERT_EQ(cloud.CallsOf(CloudOp::SignInWithCredential).size(), 1u);
    EXPECT_EQ(cloud.CallsOf(CloudOp::SignInWithCredential)[0].detail, "apple.com");
}

// A link attaches a Google credential to the guest who is already signed in: the login type
// changes, the id stays, and since the data is already loaded the node is not read again.
TEST_F(RoadTest, ALinkStoresTheNewAccountCallsOnLinkAndLoadsNothing) {
    const std::string uid = ReturningGuest();
    ToLoginCheck();
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    // Drops the reads of the login above, so that the zero expected below concerns the link alone.
    cloud.ClearCalls();
    int linkCancels = 0;
    Database().LinkGoogle([&] { ++linkCancels; }, [&] { ++links; });
    ASSERT_TRUE(Until([&] { return links == 1; }));
    EXPECT_EQ(account.loginType, AccountLoginType::GOOGLE);
    EXPECT_EQ(*account.userId, uid) << "a link keeps the account";
    EXPECT_EQ(CallCount(CloudOp::Read), 0u);
    EXPECT_EQ(linkCancels, 0);
    EXPECT_FALSE(alert->IsShowing());
}

// A failure raises the link alert and a cancel does not, but both call the link's own cancel once
// the answer is in and leave the stored login type as it was.
TEST_F(RoadTest, AFailedOrCancelledLinkCallsOnCancel) {
    ReturningGuest();
    ToLoginCheck();
    struct Case {
        const char* name;
        std::function<void()> script;
        bool alert;
    } cases[] = {
        {"failed", [&] { cloud.Fail(CloudOp::LinkWithCredential, "", "taken"); }, true},
        {"cancelled", [&] { cloud.Cancel(CloudOp::LinkWithCredential); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud.ClearRules();
        alert->Hide();
        c.script();
        int linkCancels = 0;
        // Read before the link starts, so the check compares with the actual earlier type.
        const AccountLoginType before = account.loginType;
        Database().LinkGoogle([&] { ++linkCancels; }, [&] { ++links; });
        ASSERT_TRUE(Until([&] { return linkCancels > 0; }));
        EXPECT_EQ(links, 0);
        EXPECT_EQ(account.loginType, before);
        EXPECT_EQ(AlertShowing(AlertType::DATABASE_LINK_ERROR), c.alert);
    }
}

// Once a login has finished, signing in again cannot swap the loaded save in place. The new login
// type is stored, cloud writes go off, and the alert's button quits the application.
TEST_F(RoadTest, ASignInFromTheSettingsScreenAsksForARestartAndStopsCloudWrites) {
    ReturningGuest();
    ToLoginCheck();
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    Database().LoginGoogle(false);
    ASSERT_TRUE(Until([&] { return alert->IsShowing(); }));
    EXPECT_TRUE(AlertShowing(AlertType::RESTART));
    EXPECT_EQ(account.loginType, AccountLoginType::GOOGLE);
    EXPECT_FALSE(Database().GetActive());
    // The second sign-in must not report a login, or the game would start a second time.
    EXPECT_EQ(logins, 1);
    PressAlert();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(RoadTest, DeletionRemovesTheNodeTheAccountAndTheLocalSave) {
    const std::string uid = ReturningGuest();
    ToLoginCheck();
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    int done = 0, failed = 0;
    Database().DeleteAccount([&] { ++done; }, [&] { ++failed; });
    // Cloud writes stop inside the call, before the cloud has answered, so no ordinary save can
    // recreate the node while it is being removed.
    EXPECT_FALSE(Database().GetActive());
    ASSERT_TRUE(Until([&] { return done + failed > 0; }));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cloud.Peek("User/" + uid).Exists());
    EXPECT_EQ(CallCount(CloudOp::DeleteUser), 1u);
    // Local writes stay blocked after success; otherwise a later save could bring the deleted
    // progress back.
    EXPECT_TRUE(Manager().LocalWritesBlocked());
}

TEST_F(RoadTest, AFailedRemovalKeepsTheAccountAndTheLocalSave) {
    const std::string uid = ReturningGuest();
    ToLoginCheck();
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    // Removing the node counts as a write on the user's path, so this rule makes the first step of
    // the deletion fail.
    cloud.Fail(CloudOp::Write, "User/" + uid, "denied");
    int done = 0, failed = 0;
    LogCapture log;
    Database().DeleteAccount([&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(Until([&] { return done + failed > 0; }));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
    // Cloud writes come back on, since the player keeps the account and goes on playing.
    EXPECT_TRUE(Database().GetActive());
    EXPECT_TRUE(AlertShowing(AlertType::DATABASE_UNKNOWN_ERROR));
    EXPECT_FALSE(Manager().LocalWritesBlocked());
    EXPECT_TRUE(cloud.Peek("User/" + uid).Exists());
    // The cloud user is deleted only after the node is gone, so a failed removal must never reach
    // that step.
    EXPECT_EQ(CallCount(CloudOp::DeleteUser), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "denied"), 1);
}

// Nobody has signed in, so there is no path to remove. The call reports failure with one error and
// leaves cloud writes on.
TEST_F(RoadTest, DeletionWithoutAUserIdWritesNothing) {
    ToLoginCheck();
    cloud.ClearCalls();
    int done = 0, failed = 0;
    LogCapture log;
    Database().DeleteAccount([&] { ++done; }, [&] { ++failed; });
    Frames(5);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(CallCount(CloudOp::Write), 0u);
    EXPECT_TRUE(Database().GetActive());
}

TEST_F(RoadTest, ActionsOfAScreenThatIsGoneAreNotCalled) {
    SceneObject* screen = world.CreateObject("Screen");
    Component* owner = screen->AddComponent<Behaviour>();
    StartRoad(owner);
    // Destroys the owner before any frame has run, so the road's answer comes when the component
    // that the callbacks belong to is gone.
    world.DestroyImmediate(screen);
    Frames(20);
    EXPECT_FALSE(checked.has_value());
}

TEST_F(RoadTest, TheDebugKeyGivesAHundredOfEveryItem) {
    (void)Database();
    // The manager gets one frame before the key is queued, and the key press is then handled in
    // the next.
    Frames(1);
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = KeyCode::T;
    Input::Get().Queue(e);
    Frames(1);
    EXPECT_EQ(account.itemsGiven, 100);
}

TEST(NonceTest, RandomStringsHaveTheLengthAndTheAlphabet) {
    // With 64 characters, the values 0 to 63 each select exactly one; the letter W is left out to
    // reach that size.
    EXPECT_EQ(DatabaseManager::NONCE_CHARSET.size(), 64u);
    EXPECT_EQ(DatabaseManager::NONCE_CHARSET.find('W'), std::string_view::npos);
    // The lengths lie below, at and above the group of 16 bytes drawn at a time, and 100 is not a
    // multiple of it.
    for (int length : {1, 16, 32, 100}) {
        const std::string s = DatabaseManager::GenerateRandomString(length);
        ASSERT_EQ(s.size(), static_cast<size_t>(length));
        for (char ch : s) EXPECT_NE(DatabaseManager::NONCE_CHARSET.find(ch), std::string_view::npos) << ch;
    }
}

// The first 16 bytes hold seven values below 64, namely 0, 10, 35, 36, 63, 22 and 9, which give
// "0Aab_M9". The second group supplies 61 and 62 for "-.", and the rest of it goes unused.
TEST(NonceTest, BytesAtOrAbove64AreDroppedAndTheRestIndexTheAlphabet) {
    std::vector<uint8_t> bytes = {0, 64, 10, 255, 35, 36, 63, 200, 22, 9, 70, 71, 72, 73, 74, 75,  // first draw
                                  61, 62, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16};
    size_t at = 0;
    services::Crypto::SetRandomSource([&](uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = bytes[at++ % bytes.size()];
        return true;
    });
    const std::string s = DatabaseManager::GenerateRandomString(9);
    // The source refers to locals of this test, so it is taken out before they go away.
    services::Crypto::SetRandomSource({});
    EXPECT_EQ(s, "0Aab_M9-.");
    // Two groups were drawn, so at is 32, although nine characters were enough.
    EXPECT_EQ(at % 16, 0u) << "whole groups of 16";
}

TEST(NonceTest, AFailingRandomSourceGivesNoNonce) {
    services::Crypto::SetRandomSource([](uint8_t*, size_t) { return false; });
    LogCapture log;
    // An empty string is the sign of failure; a caller must check for it, as no exception or
    // partial nonce is given.
    EXPECT_EQ(DatabaseManager::GenerateRandomString(32), "");
    services::Crypto::SetRandomSource({});
    EXPECT_GE(log.Errors(), 1);
}

TEST(NonceTest, TheNonceIsTheLowerCaseSha256OfTheRawNonce) {
    // A known input with its known digest fixes both the algorithm and the lower-case spelling.
    EXPECT_EQ(DatabaseManager::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string n = DatabaseManager::GenerateSHA256NonceFromRawNonce(DatabaseManager::GenerateRandomString(32));
    ASSERT_EQ(n.size(), 64u);
    for (char c : n) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << c;
}

// Holds the answer to the node's removal, so that the deletion can end only by its own time limit.
TEST_F(RoadTest, AStalledDeletionIsGivenUpAfterFifteenSeconds) {
    const std::string uid = ReturningGuest();
    ToLoginCheck();
    Database().LoginGuest();
    ASSERT_TRUE(Until([&] { return logins == 1; }));
    const int held = cloud.Hold(CloudOp::Write, "User/" + uid);
    int done = 0, failed = 0;
    LogCapture log;
    Database().DeleteAccount([&] { ++done; }, [&] { ++failed; });
    // One second short of the limit; the 1.5 s further down then pass it by half a second.
    Seconds(DatabaseManager::DELETE_STALL_SECONDS - 1.f);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(Database().GetActive());
    Seconds(1.5f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Database().GetActive());  // cloud writes back on
    EXPECT_TRUE(AlertShowing(AlertType::DATABASE_NETWORK_ERROR));
    // Giving up logs once, and the late answer must not add a second outcome.
    EXPECT_EQ(log.Errors(), 1);
    // The late answer changes nothing: the account and the local save stay.
    cloud.Release(held);
    Frames(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Database().GetActive());
    EXPECT_FALSE(Manager().LocalWritesBlocked());
    // Although the held removal has now been answered, the deletion was already reported as
    // failed, so it must not go on to delete the user.
    EXPECT_EQ(CallCount(CloudOp::DeleteUser), 0u);
}

TEST_F(RoadTest, ASignInWithItsOwnCancelCallsThatCancelOnly) {
    int ownCancels = 0;
    ToLoginCheck();
    google->Script(services::SignInOutcome::Cancel);
    SceneObject* screen = world.CreateObject("Settings");
    Component* owner = screen->AddComponent<Behaviour>();
    // The baseline shows that a cancel passed with the sign-in replaces the road's callback
    // instead of adding to it.
    const int before = cancels;
    Database().LoginGoogle(false, [&] { ++ownCancels; }, owner);
    ASSERT_TRUE(Until([&] { return ownCancels > 0; }));
    EXPECT_EQ(ownCancels, 1);
    EXPECT_EQ(cancels, before);
    // Owned: once the screen is gone its cancel is not called.
    world.DestroyImmediate(screen);
    google->Script(services::SignInOutcome::Cancel);
    // Passes no cancel of its own, so an unchanged ownCancels shows that the earlier callback was
    // not kept for this sign-in.
    Database().LoginGoogle(false);
    Frames(30);
    EXPECT_EQ(ownCancels, 1);
}
