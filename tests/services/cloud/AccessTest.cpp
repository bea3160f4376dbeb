// Who may read and write where, and input the database refuses. A refused call fails
// through its completion with a text that says why, and changes nothing.
#include <string>

#include "CloudTestSupport.h"

using namespace services;
using cloud_test::CloudTest;

namespace {
// One row of the access table: who calls, whether it writes or reads, where, and whether the rules
// let it through.
struct AccessCase {
    const char* name;
    bool signedIn;
    bool write;
    const char* path;  // "<me>" stands for the signed-in user's id, "<other>" for another's
    bool allowed;
};

// Rows such as "User/<me>x/A" and "Settings/A" are near misses: they share a text prefix with an
// allowed path but differ in a whole key, so a rule that compared plain prefixes would wrongly
// admit them.
const AccessCase kAccess[] = {
    {"GuestReadsSetting", false, false, "Setting/Version/AOS", true},
    {"UserReadsSetting", true, false, "Setting/Version/AOS", true},
    {"GuestReadsTheSettingNode", false, false, "Setting", true},
    {"NobodyWritesSetting", true, true, "Setting/Version/AOS", false},
    {"GuestReadsNoUser", false, false, "User/<other>", false},
    {"GuestWritesNoUser", false, true, "User/<other>/A", false},
    {"UserReadsOwnNode", true, false, "User/<me>", true},
    {"UserWritesOwnChild", true, true, "User/<me>/Player/Max HP", true},
    {"UserReadsNoOtherUser", true, false, "User/<other>", false},
    {"UserWritesNoOtherUser", true, true, "User/<other>/A", false},
    {"UserReadsNotTheUserList", true, false, "User", false},
    {"UserReadsNotTheRoot", true, false, "", false},
    {"UserWritesNotTheRoot", true, true, "", false},
    {"UidPrefixIsNotOwnNode", true, true, "User/<me>x/A", false},
    {"SettingPrefixIsNotSetting", false, false, "Settings/A", false},
    {"UserWritesNothingElse", true, true, "Other/A", false},
};

class Access : public CloudTest, public testing::WithParamInterface<AccessCase> {};

// Replaces the first occurrence of each tag and leaves a path without tags as it is. With me =
// "abc", "User/<me>x/A" becomes "User/abcx/A".
std::string Expand(std::string path, const std::string& me, const std::string& other) {
    for (auto [tag, id] : {std::pair<std::string, std::string>{"<me>", me}, {"<other>", other}})
        if (auto at = path.find(tag); at != std::string::npos) path.replace(at, tag.size(), id);
    return path;
}
}  // namespace

TEST_P(Access, FollowsTheRules) {
    const AccessCase& c = GetParam();
    const CloudUser other = cloud.AddUser();
    cloud.Seed("Setting/Version/AOS", "\"1.3.0\"");
    // Gives the other user's node real content, so a refused read is refused for lack of
    // permission and not because nothing is there.
    cloud.Seed("User/" + other.userId + "/A", "1");
    if (c.signedIn) SignIn();
    // A guest has no id, so a placeholder is passed. The guest rows do not use "<me>", so it never
    // reaches a path.
    const std::string path = Expand(c.path, uid.empty() ? "nobody" : uid, other.userId);
    // Taken after seeding and sign-in, so any later difference in the whole tree comes from the
    // call under test.
    const std::string before = cloud.Peek("").GetRawJsonValue();

    // The cast drops the snapshot a read returns and keeps status and error, which lets reads and
    // writes share the checks below.
    Completion done = c.write ? cloud_test::Write(world, app, path, "{\"v\":1}")
                              : static_cast<Completion>(cloud_test::Read(world, app, path));
    EXPECT_EQ(done.IsCompletedSuccessfully(), c.allowed) << path << ": " << done.error;
    if (!c.allowed) {
        EXPECT_NE(done.error.find("Permission denied"), std::string::npos) << done.error;
        EXPECT_EQ(cloud.Peek("").GetRawJsonValue(), before);
    }
}

// The row's name becomes part of the test name. GoogleTest needs these names to be unique and free
// of spaces and punctuation, so new rows must keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(Cloud, Access, testing::ValuesIn(kAccess),
                         [](const testing::TestParamInfo<AccessCase>& i) { return std::string(i.param.name); });

TEST_F(CloudTest, SigningOutEndsAccessToTheUserNode) {
    SignIn();
    // This write must succeed first: it shows the path was open while signed in, so the later
    // failure can be put down to signing out.
    ASSERT_TRUE(cloud_test::Write(world, app, UserPath("A"), "1").IsCompletedSuccessfully());
    app.Auth().SignOut();
    EXPECT_FALSE(app.Auth().CurrentUser());
    EXPECT_TRUE(cloud_test::Read(world, app, UserPath("A")).IsFaulted());
}

TEST_F(CloudTest, MalformedJsonFailsWithItsReasonAndChangesNothing) {
    SignIn();
    cloud.Seed(UserPath("A"), "{\"keep\":1}");
    // The 30000 opening brackets are matched by 30000 closing ones, so this text is well formed
    // and can only be refused for its depth.
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    // Besides cut-off text, the list holds an unquoted key, text after a complete value, and
    // 1e999, which follows JSON's grammar but is too large for a double.
    for (const std::string& bad : {std::string("{\"Value\":"), std::string("{Value:1}"), std::string("[1,2"), std::string(),
                                   std::string("{\"a\":1} trailing"), std::string("{\"Value\":1e999}"), deep}) {
        Completion done = cloud_test::Write(world, app, UserPath("A"), bad);
        EXPECT_TRUE(done.IsFaulted()) << bad.substr(0, 40);
        EXPECT_NE(done.error.find("Malformed JSON"), std::string::npos) << done.error;
        EXPECT_NE(done.error.find(UserPath("A")), std::string::npos) << done.error;
        EXPECT_EQ(cloud.Peek(UserPath("A")).GetRawJsonValue(), "{\"keep\":1}");
    }
}

// Only an allowed write reads its text: a refused one answers with the refusal, whatever it
// carries, and answers all the same.
TEST_F(CloudTest, ARefusedWriteCompletesWithTheRefusalWhateverItCarries) {
    SignIn();
    // Each text would be malformed at an allowed path. Getting the permission error instead shows
    // that access is decided before parsing.
    for (const std::string& text : {std::string("{\"Value\":1e999}"), std::string("{\"Value\":"), std::string(30000, '[')}) {
        Completion done = cloud_test::Write(world, app, "User/someone-else/A", text);
        EXPECT_TRUE(done.IsFaulted());
        EXPECT_NE(done.error.find("Permission denied"), std::string::npos) << done.error;
    }
}

TEST_F(CloudTest, APathDeeperThanAnyValueMayBeIsRefused) {
    SignIn();
    std::string deep = UserPath("");
    // Adds 30000 keys, far beyond the limit of 512 named in the error. The value written is a
    // plain 1, so the path alone is at fault.
    for (int i = 0; i < 30000; ++i) deep += "/k";
    Completion done = cloud_test::Write(world, app, deep, "1");
    EXPECT_TRUE(done.IsFaulted());
    // The printed error is cut to 80 characters, because the path by itself runs to over 60,000.
    EXPECT_NE(done.error.find("Invalid path: more than 512 keys deep"), std::string::npos) << done.error.substr(0, 80);
    // The first key of the chain must be absent too: the write may not create part of the path
    // before it gives up.
    EXPECT_FALSE(cloud.Peek(UserPath("k")).Exists());
}

TEST_F(CloudTest, ForbiddenCharactersInPathsOrKeysFailAndChangeNothing) {
    SignIn();
    cloud.Seed(UserPath("A"), "1");
    int fired = 0;
    app.Database().GetReference(UserPath("")).AddValueChanged([&](const DataSnapshot&) { ++fired; });
    Frames(1);
    // Registering the listener may itself deliver the present value, so the count is reset after a
    // frame and from here on covers only changes caused by the writes below.
    fired = 0;
    for (char c : std::string(".#$[]")) {
        // Puts the forbidden character in the middle of a key, for example "Bad#Key".
        const std::string bad = std::string("Bad") + c + "Key";
        Completion inPath = cloud_test::Write(world, app, UserPath(bad), "1");
        EXPECT_TRUE(inPath.IsFaulted()) << bad;
        EXPECT_NE(inPath.error.find("Invalid path"), std::string::npos) << inPath.error;
        EXPECT_TRUE(cloud_test::Read(world, app, UserPath(bad)).IsFaulted()) << bad;

        // The same text now sits inside the value while the path is legal, which has to give the
        // key error and not the path error.
        Completion inKey = cloud_test::Write(world, app, UserPath("A"), "{\"" + bad + "\":1}");
        EXPECT_TRUE(inKey.IsFaulted()) << bad;
        EXPECT_NE(inKey.error.find("Invalid key"), std::string::npos) << inKey.error;
    }
    // The seeded 1 is still there and no "Bad" key has joined it, even though every value sent to
    // A was an object.
    EXPECT_EQ(cloud.Peek(UserPath("")).GetRawJsonValue(), "{\"A\":1}");
    EXPECT_EQ(fired, 0);
}
