// Value listeners: once on attach, then after every write that touches their path, a
// parent or a child, from any client of the same tree; never for a sibling; never after
// removal.
#include <string>
#include <vector>

#include "CloudTestSupport.h"

using namespace services;
using cloud_test::CloudTest;

namespace {
// Watch records in seen the JSON of each value its listener receives, so a test can check both how
// often and with what the listener was called.
class Listeners : public CloudTest {
protected:
    std::vector<std::string> seen;
    // Holds the handle of the latest Watch only. A second Watch in one test would overwrite it,
    // and the earlier listener could no longer be removed through it.
    ValueListener listener;
    DatabaseReference Watch(const std::string& rest) {
        DatabaseReference ref = app.Database().GetReference(UserPath(rest));
        listener = ref.AddValueChanged([this](const DataSnapshot& s) { seen.push_back(s.GetRawJsonValue()); });
        return ref;
    }
};

struct FireCase {
    const char* name;
    const char* write;  // relative to the user's node
    const char* json;
    bool fires;
};

// The listener sits on World/DeviceID in each case. World/DeviceIDs begins with the same text but
// is another key, so paths must be compared by whole segments; a plain prefix test would fire for
// it.
const FireCase kFires[] = {
    {"SamePath", "World/DeviceID", "{\"Value\":\"b\"}", true},
    {"Descendant", "World/DeviceID/Value", "\"c\"", true},
    {"Ancestor", "World", "{\"DeviceID\":{\"Value\":\"d\"}}", true},
    {"AncestorRemoval", "World", "null", true},
    {"Sibling", "World/Other", "1", false},
    {"SiblingWithCommonPrefix", "World/DeviceIDs", "1", false},
    {"Elsewhere", "Player", "1", false},
};

class ListenerFiring : public Listeners, public testing::WithParamInterface<FireCase> {};
}  // namespace

// The value is seeded before the listener is attached, so the one call reports the state that was
// already there and needs no write.
TEST_F(Listeners, FiresOnAttachInALaterFrame) {
    SignIn();
    cloud.Seed(UserPath("World/DeviceID"), "{\"Value\":\"a\"}");
    Watch("World/DeviceID");
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"{\"Value\":\"a\"}"}));
}

TEST_P(ListenerFiring, AfterAWriteThatTouchesItsPath) {
    const FireCase& c = GetParam();
    SignIn();
    cloud.Seed(UserPath("World/DeviceID"), "{\"Value\":\"a\"}");
    Watch("World/DeviceID");
    Frames(1);
    // Drops the call made on attaching, so that what is counted below comes from the write alone.
    seen.clear();
    ASSERT_TRUE(cloud_test::Write(world, app, UserPath(c.write), c.json).IsCompletedSuccessfully());
    EXPECT_EQ(seen.size(), c.fires ? 1u : 0u);
    if (c.fires) {
        // Whatever level was written, the listener receives the value at its own path. Writing
        // {"DeviceID":{"Value":"d"}} to World gives it {"Value":"d"}, and removing World gives it
        // "null".
        EXPECT_EQ(seen.back(), cloud.Peek(UserPath("World/DeviceID")).GetRawJsonValue());
    }
}

INSTANTIATE_TEST_SUITE_P(Cloud, ListenerFiring, testing::ValuesIn(kFires),
                         [](const testing::TestParamInfo<FireCase>& i) { return std::string(i.param.name); });

// Both arrive in one frame, the listener first. Code in a write's completion can therefore rely on
// this client's listeners having seen the new value.
TEST_F(Listeners, FiresBeforeTheWritesOwnCompletion) {
    SignIn();
    Watch("A");
    Frames(1);
    seen.clear();
    app.Database().GetReference(UserPath("A")).SetRawJsonValueAsync("1", [&](const Completion&) { seen.push_back("done"); });
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "done"}));
}

TEST_F(Listeners, RemovedListenerHearsNothingMore) {
    SignIn();
    DatabaseReference ref = Watch("A");
    Frames(1);
    ref.RemoveValueChanged(listener);
    // Forgets the call made on attaching; the write that follows must leave the list empty.
    seen.clear();
    cloud_test::Write(world, app, UserPath("A"), "1");
    EXPECT_TRUE(seen.empty());
}

TEST_F(Listeners, RemovedBeforeAttachingItIsNeverCalled) {
    SignIn();
    DatabaseReference ref = Watch("A");
    // No frame has passed since Watch, so the first call is still pending. Removal has to cancel
    // that too, not only later changes.
    ref.RemoveValueChanged(listener);
    Frames(2);
    cloud_test::Write(world, app, UserPath("A"), "1");
    EXPECT_TRUE(seen.empty());
}

TEST_F(Listeners, AWriteFromASecondDeviceReachesTheFirst) {
    SignIn();
    // The second client signs in as the same user because the path it writes lies under that
    // user's node.
    cloud.SignInAs(1, uid);
    CloudApp device2 = cloud.Client(1);
    Watch("DeviceID");
    Frames(1);
    seen.clear();
    ASSERT_TRUE(cloud_test::Write(world, device2, UserPath("DeviceID"), "{\"Value\":\"other-phone\"}").IsCompletedSuccessfully());
    EXPECT_EQ(seen, (std::vector<std::string>{"{\"Value\":\"other-phone\"}"}));
}

TEST_F(Listeners, RemovalOfTheNodeReportsASnapshotWithoutValue) {
    SignIn();
    cloud.Seed(UserPath("DeviceID/Value"), "\"a\"");
    std::vector<bool> exists;
    app.Database().GetReference(UserPath("DeviceID")).AddValueChanged([&](const DataSnapshot& s) { exists.push_back(s.Exists()); });
    Frames(1);
    // The write goes to the user's node, a parent of the watched one. The listener is called once
    // more with a snapshot that does not exist, so a removal is seen as a change and not as
    // silence.
    cloud_test::Write(world, app, UserPath(""), "null");
    EXPECT_EQ(exists, (std::vector<bool>{true, false}));
}

// Nobody is signed in here. The refusal comes through the second callback, in a later frame like a
// value would, and the value callback is not called at all.
TEST_F(Listeners, AListenerWhereReadingIsRefusedIsCancelledWithTheReason) {
    std::string reason;
    bool changed = false;
    app.Database().GetReference("User/someone").AddValueChanged([&](const DataSnapshot&) { changed = true; },
                                                               [&](const std::string& why) { reason = why; });
    Frames(1);
    EXPECT_FALSE(changed);
    EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
}

TEST_F(Listeners, AListenerMayRemoveItselfWhileCalled) {
    SignIn();
    DatabaseReference ref = app.Database().GetReference(UserPath("A"));
    int calls = 0;
    // The handle is declared first so that the callback can refer to it. It is filled in time
    // because the first call comes in a later frame, after AddValueChanged has returned.
    ValueListener self;
    self = ref.AddValueChanged([&](const DataSnapshot&) {
        ++calls;
        ref.RemoveValueChanged(self);
    });
    Frames(1);
    cloud_test::Write(world, app, UserPath("A"), "1");
    // The removal during the first call must not upset the delivery in progress, and the write
    // afterwards must find no listener: one call in all.
    EXPECT_EQ(calls, 1);
}
