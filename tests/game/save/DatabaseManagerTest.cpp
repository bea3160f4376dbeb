// The cloud write path: where writes go, what is refused, the retry of failed writes and the
// one-device watch.
#include "SaveFixtures.h"

#include "engine/platform/Application.h"

namespace save_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using services::CloudOp;

// Sends go through the fixture's Database() with paths relative to the user's node, while the
// checks look at the fake cloud under "User/" plus uid.
class DatabaseManagerTest : public SaveTest {
protected:
    void Send(const std::string& path, const std::string& json) { Database().SendRawJson(path, json, [this] { ++completions; }); }
    // Shared by every Send of a test, so a check on it covers all of that test's writes together.
    int completions = 0;
    // Counts attempts, not successes: a failed write is in the list as well, until ClearCalls
    // empties it.
    int WriteCalls() { return static_cast<int>(cloud.CallsOf(CloudOp::Write).size()); }
    std::string DeviceJson(const std::string& id) { return R"({"Value":")" + id + R"("})"; }
};

TEST_F(DatabaseManagerTest, WritesBelowTheUsersNodeAndCompletesOnceInALaterFrame) {
    Send("Player/Max HP", R"({"Value":20})");
    // The callback must not run inside Send itself; callers can rely on their own code finishing
    // first.
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Player/Max HP").GetRawJsonValue(), R"({"Value":20})");
    Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(DatabaseManagerTest, WithoutAUserIdNothingIsWrittenAndNothingCompletes) {
    uid.clear();
    LogCapture log;
    Send("Scene", R"({"Value":"Game"})");
    // Long enough for two retry rounds, so a write that had been kept despite the missing id would
    // show up here.
    Seconds(12);
    EXPECT_EQ(log.Count(LogLevel::Error, "UserID Not set"), 1);
    EXPECT_EQ(WriteCalls(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Database().PendingRetryCount(), 0u);
}

TEST_F(DatabaseManagerTest, UnsafePathsAreRefusedByName) {
    // Covers the empty path, slashes at either end or doubled, the characters . # $ [ ] and a
    // control character.
    const char* paths[] = {"", "World/Summon/", "/Scene", "World//Bridge", "Player/Max.HP", "Quest/#1",
                           "World/$x",  "World/[0]", "World/a]", "Line\nBreak"};
    for (const char* p : paths) {
        LogCapture log;
        Send(p, R"({"Value":true})");
        EXPECT_EQ(log.Errors(), 1) << p;
        // The message has the refused path in quotes, which keeps even the empty one visible.
        EXPECT_TRUE(log.Contains("\"" + std::string(p) + "\"")) << p;
    }
    Step(2);
    EXPECT_EQ(WriteCalls(), 0);
    EXPECT_EQ(completions, 0);
    // Hyphens and spaces are allowed, since ids and names like these are used as keys.
    EXPECT_TRUE(DatabaseManager::IsSafePath("World/Summon/5202bd8a-f307-4c7a-9e58-eb1aef009944"));
    EXPECT_TRUE(DatabaseManager::IsSafePath("Player/Hunger System Apply"));
}

TEST_F(DatabaseManagerTest, AFailedWriteCompletesOnceAndIsSentAgainUntilItLands) {
    cloud.SetOffline(true);
    LogCapture log;
    Send("World/Bridge/0", R"({"Value":"b1"})");
    Step();
    // Completion means that the first attempt has ended, not that the text has landed; the retries
    // never report to the caller again.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[DB] SendRawJson is Faulted"), 1);
    EXPECT_TRUE(Database().HasPendingRetry("World/Bridge/0"));

    Seconds(11);  // two more attempts, both failing, logged once only
    // The first send plus the rounds at about 5 and 10 seconds.
    EXPECT_EQ(WriteCalls(), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "[DB] SendRawJson is Faulted"), 1);

    cloud.SetOffline(false);
    // Just over one retry interval, so a single round falls inside it.
    Seconds(5.1f);
    EXPECT_EQ(cloud.Peek("User/" + uid + "/World/Bridge/0").GetRawJsonValue(), R"({"Value":"b1"})");
    EXPECT_FALSE(Database().HasPendingRetry("World/Bridge/0"));
    EXPECT_EQ(completions, 1);
    // Once the text has landed it must leave the retry store, or each later round would send it
    // again.
    const int calls = WriteCalls();
    Seconds(11);
    EXPECT_EQ(WriteCalls(), calls);
}

TEST_F(DatabaseManagerTest, TheLatestTextPerPathIsKept) {
    cloud.SetOffline(true);
    Send("Playtime", R"({"Value":30})");
    Send("Playtime", R"({"Value":60})");
    Send("Scene", R"({"Value":"Game"})");
    Step();
    // Three failed sends over two paths: the 60 takes the place of the 30 under "Playtime", and
    // "Scene" has its own entry.
    EXPECT_EQ(Database().PendingRetryCount(), 2u);
    cloud.SetOffline(false);
    // Drops the three failed sends from the record, so that the count below holds the retries
    // alone.
    cloud.ClearCalls();
    Seconds(5.1f);
    auto writes = cloud.CallsOf(CloudOp::Write);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Playtime").GetRawJsonValue(), R"({"Value":60})");
    EXPECT_EQ(Database().PendingRetryCount(), 0u);
}

TEST_F(DatabaseManagerTest, ANewerWriteThatLandsSupersedesAKeptOne) {
    // The leading star lets the rule match whatever user node stands before the path.
    const int rule = cloud.Fail(CloudOp::Write, "*Playtime", "lost");
    Send("Playtime", R"({"Value":30})");
    Step();
    ASSERT_TRUE(Database().HasPendingRetry("Playtime"));
    cloud.RemoveRule(rule);
    Send("Playtime", R"({"Value":60})");
    Step();
    // The landed 60 must also drop the kept 30; otherwise the next round would put the older value
    // back over it.
    EXPECT_FALSE(Database().HasPendingRetry("Playtime"));
    cloud.ClearCalls();
    Seconds(6);
    EXPECT_EQ(WriteCalls(), 0);
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Playtime").GetRawJsonValue(), R"({"Value":60})");
}

TEST_F(DatabaseManagerTest, AKeptTextIsNotSentOverANewerWriteStillUnderWay) {
    const int fail = cloud.Fail(CloudOp::Write, "*Playtime", "lost");
    Send("Playtime", R"({"Value":30})");
    Step();
    cloud.RemoveRule(fail);
    const int hold = cloud.Hold(CloudOp::Write, "*Playtime");
    Send("Playtime", R"({"Value":60})");
    // Cleared after the held write was issued, so a count of zero below means that the retry round
    // sent nothing.
    cloud.ClearCalls();
    Seconds(6);  // the retry round comes while the newer write is held
    EXPECT_EQ(WriteCalls(), 0);
    // Now the 60 lands, and landing removes the kept 30 just as an ordinary write does.
    cloud.Release(hold);
    Step(2);
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Playtime").GetRawJsonValue(), R"({"Value":60})");
    EXPECT_FALSE(Database().HasPendingRetry("Playtime"));
}

TEST_F(DatabaseManagerTest, KeptWritesWaitWhileInactiveOrSignedOut) {
    cloud.SetOffline(true);
    Send("Scene", R"({"Value":"Game"})");
    Step();
    // The cloud is reachable again from here on, so only the inactive flag, and later the empty
    // id, can hold the write back.
    cloud.SetOffline(false);
    cloud.ClearCalls();
    Database().SetActive(false);
    Seconds(11);
    EXPECT_EQ(WriteCalls(), 0);
    Database().SetActive(true);
    const std::string id = uid;
    uid.clear();
    // A round without a user id skips the kept write but doesn't discard it; it goes out once the
    // id is back.
    Seconds(6);
    EXPECT_EQ(WriteCalls(), 0);
    uid = id;
    Seconds(5.1f);
    EXPECT_EQ(WriteCalls(), 1);
    EXPECT_EQ(Database().PendingRetryCount(), 0u);
}

TEST_F(DatabaseManagerTest, ACancelledWriteIsKeptToo) {
    cloud.Cancel(CloudOp::Write, "*Scene");
    Send("Scene", R"({"Value":"Game"})");
    Step();
    EXPECT_EQ(completions, 1);
    // A cancelled task counts as not landed, the same as a faulted one.
    EXPECT_TRUE(Database().HasPendingRetry("Scene"));
}

TEST_F(DatabaseManagerTest, WithoutADatabaseTheWriteIsKeptAndCompletesInALaterFrame) {
    // From here on there is no cloud database to write to, until SetCloudDatabase below supplies
    // one.
    world.DestroyImmediate(DatabaseManager::Instance());
    LogCapture log;
    Send("Scene", R"({"Value":"Game"})");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Database().HasPendingRetry("Scene"));
    Database().SetCloudDatabase(app.Database());
    Seconds(5.1f);
    EXPECT_EQ(cloud.Peek("User/" + uid + "/Scene").GetRawJsonValue(), R"({"Value":"Game"})");
    EXPECT_EQ(completions, 1);
    // The successful retry adds no error to the one logged by the first send.
    EXPECT_EQ(log.Errors(), 1);
}

// ---- the one-device watch ----

class DeviceWatchTest : public DatabaseManagerTest {
protected:
    // Screens are recorded by path instead of being shown, and a second client signs in to the
    // same account to play the other device.
    void SetUp() override {
        DatabaseManagerTest::SetUp();
        DatabaseManager::SetScreenShower([this](const std::string& path) { shown.push_back(path); });
        cloud.SignInAs(1, uid);
    }
    // Another install of the same account claims it.
    void OtherDeviceClaims(const std::string& id) {
        cloud.Client(1).Database().GetReference("User/" + uid + "/DeviceID").SetRawJsonValueAsync(DeviceJson(id));
        // Gives the foreign write and the resulting change notice frames to arrive in.
        Step(2);
    }
    std::string Mine() { return engine::Application::GetDeviceUniqueIdentifier(); }
    std::vector<std::string> shown;
};

TEST_F(DeviceWatchTest, AClaimThatLandsStartsTheWatchAndAnotherDeviceStopsCloudWrites) {
    Send("DeviceID", DeviceJson(Mine()));
    Step(3);
    EXPECT_EQ(Database().WatchCount(), 1u);
    // The watch also reports this device's own id, which must not count as a foreign claim.
    EXPECT_TRUE(Database().GetActive());
    OtherDeviceClaims("other-install");
    EXPECT_FALSE(Database().GetActive());
    EXPECT_EQ(shown, std::vector<std::string>{"UI/Another Device"});
}

TEST_F(DeviceWatchTest, WithoutAScreenManagerAForeignIdOnlyTurnsWritesOff) {
    // An empty function stands for no screen manager: the watch must check it before calling, and
    // still turn the writes off.
    DatabaseManager::SetScreenShower({});
    Send("DeviceID", DeviceJson(Mine()));
    Step(3);
    OtherDeviceClaims("other-install");
    EXPECT_FALSE(Database().GetActive());
}

TEST_F(DeviceWatchTest, AFailedClaimStartsNoWatchUntilTheRetryLands) {
    // The previous install's id is still there.
    cloud.Seed("User/" + uid + "/DeviceID", DeviceJson("previous-install"));
    const int rule = cloud.Fail(CloudOp::Write, "*DeviceID", "offline");
    Send("DeviceID", DeviceJson(Mine()));
    Step(3);
    EXPECT_EQ(completions, 1);
    // A watch begun now would read "previous-install", take it for another device and turn this
    // one's writes off.
    EXPECT_EQ(Database().WatchCount(), 0u);
    EXPECT_TRUE(Database().GetActive());
    cloud.RemoveRule(rule);
    Seconds(5.1f);
    // The landed retry starts the watch just as a direct claim does, and by then the node holds
    // this device's id.
    EXPECT_EQ(Database().WatchCount(), 1u);
    EXPECT_TRUE(Database().GetActive());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(cloud.Peek("User/" + uid + "/DeviceID").GetRawJsonValue(), DeviceJson(Mine()));
}

TEST_F(DeviceWatchTest, OneWatchPerUserHoweverOftenTheIdIsWritten) {
    for (int i = 0; i < 3; ++i) {
        Send("DeviceID", DeviceJson(Mine()));
        Step(2);
    }
    EXPECT_EQ(Database().WatchCount(), 1u);
    // Checks the listen calls as well, so dropping the watch and starting it anew at each write
    // would fail.
    EXPECT_EQ(cloud.CallsOf(CloudOp::Listen).size(), 1u);
}

TEST_F(DeviceWatchTest, BadOrMissingDataChangesNothing) {
    Send("DeviceID", DeviceJson(Mine()));
    Step(3);
    // A deleted node is silent, while a node of the wrong shape logs one error; neither counts as
    // a foreign claim.
    struct Case {
        const char* name;
        std::string json;  // empty: the node is removed
        int errors;
    };
    const Case cases[] = {
        {"node deleted", "", 0},
        {"no Value", R"({"Other":"x"})", 1},
        {"Value not a text", R"({"Value":5})", 1},
        {"a bare text", R"("other-install")", 1},
    };
    // The cases share one watch and run in order, so the active flag carries over from case to
    // case; only the log capture is fresh.
    for (const auto& c : cases) {
        LogCapture log;
        auto ref = cloud.Client(1).Database().GetReference("User/" + uid + "/DeviceID");
        if (c.json.empty()) ref.RemoveValueAsync();
        else ref.SetRawJsonValueAsync(c.json);
        Step(2);
        EXPECT_TRUE(Database().GetActive()) << c.name;
        EXPECT_EQ(log.Errors(), c.errors) << c.name;
    }
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace save_test
