// The shape a write leaves in the tree, and how a snapshot reads it back.
#include <string>
#include <vector>

#include "CloudTestSupport.h"
#include "services/cloud/CloudPath.h"

using namespace services;
using cloud_test::CloudTest;

namespace {
// One row of the table below: before is put at the node N, json is written at the relative path,
// and the whole of N is then compared as text with after.
struct WriteCase {
    const char* name;
    const char* before;  // the node's JSON before (seeded), or null for none
    const char* at;      // relative to the node
    const char* json;
    const char* after;   // the node's JSON afterwards ("null": gone)
};

// The comparison is by text, so after must list its keys in sorted order: i, f, s, b are written
// and b, f, i, s expected. In ObjectOfOnlyNullsRemoves, x is null and y is empty, so both drop
// out, which leaves a empty; a goes as well and only {"b":2} remains.
const WriteCase kWrites[] = {
    {"ArrayBecomesIndexedChildren", nullptr, "", "[{\"Value\":20},{\"Value\":21}]",
     "{\"0\":{\"Value\":20},\"1\":{\"Value\":21}}"},
    {"NullArrayElementLeavesAGap", nullptr, "", "[1,null,3]", "{\"0\":1,\"2\":3}"},
    {"WriteReplacesTheWholeSubtree", "{\"a\":{\"x\":1,\"y\":2},\"b\":3}", "a", "{\"z\":9}", "{\"a\":{\"z\":9},\"b\":3}"},
    {"NullRemovesAndEmptyParentsGo", "{\"a\":{\"b\":{\"c\":1}}}", "a/b/c", "null", "null"},
    {"NullKeepsParentsThatStillHoldSomething", "{\"a\":{\"b\":{\"c\":1},\"d\":2}}", "a/b/c", "null", "{\"a\":{\"d\":2}}"},
    {"EmptyObjectRemoves", "{\"a\":1,\"b\":2}", "a", "{}", "{\"b\":2}"},
    {"EmptyArrayRemoves", "{\"a\":[1,2],\"b\":2}", "a", "[]", "{\"b\":2}"},
    {"ObjectOfOnlyNullsRemoves", "{\"a\":1,\"b\":2}", "a", "{\"x\":null,\"y\":{}}", "{\"b\":2}"},
    {"NullMembersAreDropped", nullptr, "", "{\"a\":null,\"b\":1}", "{\"b\":1}"},
    {"ALeafBecomesAParent", "{\"a\":1}", "a/b", "2", "{\"a\":{\"b\":2}}"},
    {"RemovingWhatIsMissingChangesNothing", "{\"a\":1}", "x/y", "null", "{\"a\":1}"},
    {"ScalarsKeepTheirType", nullptr, "", "{\"i\":3,\"f\":1.5,\"s\":\"t\",\"b\":false}",
     "{\"b\":false,\"f\":1.5,\"i\":3,\"s\":\"t\"}"},
};

class WriteShape : public CloudTest, public testing::WithParamInterface<WriteCase> {};
}  // namespace

TEST_P(WriteShape, LeavesTheExpectedTree) {
    const WriteCase& c = GetParam();
    SignIn();
    // A null before means that nothing is seeded, so the write starts from a missing node.
    if (c.before) cloud.Seed(UserPath("N"), c.before);
    // An empty relative path means N itself, and is handled apart so that no trailing slash is
    // added.
    const std::string at = std::string(c.at).empty() ? UserPath("N") : UserPath("N/" + std::string(c.at));
    Completion done = cloud_test::Write(world, app, at, c.json);
    ASSERT_TRUE(done.IsCompletedSuccessfully()) << done.error;
    // Peek looks at the tree of the double directly, so the result does not depend on a read by
    // the client.
    EXPECT_EQ(cloud.Peek(UserPath("N")).GetRawJsonValue(), c.after);
    if (std::string(c.after) == "null") {
        // The user's node held nothing else, so it is left empty and goes too.
        EXPECT_FALSE(cloud.Peek(UserPath("")).Exists());
    }
}

INSTANTIATE_TEST_SUITE_P(Cloud, WriteShape, testing::ValuesIn(kWrites),
                         [](const testing::TestParamInfo<WriteCase>& i) { return std::string(i.param.name); });

// -3, 2, 9 and 10 are integer keys and sort by number. 007 has leading zeros and 2147483648 is one
// above the 32-bit maximum, so both count as text and are sorted with A, b and x9 by character:
// digits, then capitals, then small letters.
TEST_F(CloudTest, ChildrenComeIntegerKeysFirstByNumberThenTextKeys) {
    SignIn();
    cloud.Seed(UserPath("L"), R"({"10":1,"9":1,"b":1,"-3":1,"007":1,"A":1,"2":1,"x9":1,"2147483648":1})");
    auto r = cloud_test::Read(world, app, UserPath("L"));
    ASSERT_TRUE(r.IsCompletedSuccessfully()) << r.error;
    std::vector<std::string> keys;
    for (const DataSnapshot& c : r.value.Children()) keys.push_back(c.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"-3", "2", "9", "10", "007", "2147483648", "A", "b", "x9"}));
}

// Child accepts a path of several keys, and the resulting snapshot carries the last one as its
// key.
TEST_F(CloudTest, SnapshotAnswersExistsKeyValueAndChildByPath) {
    SignIn();
    cloud.Seed(UserPath("Player"), R"({"Pos":{"x":0.5,"y":0.7,"z":-36.0},"Name":{"Value":"Kai"}})");
    auto r = cloud_test::Read(world, app, UserPath("Player"));
    ASSERT_TRUE(r.IsCompletedSuccessfully());
    const DataSnapshot& s = r.value;
    EXPECT_TRUE(s.Exists());
    EXPECT_EQ(s.Key(), "Player");
    EXPECT_EQ(s.ChildrenCount(), 2u);
    EXPECT_EQ(s.Value()["Name"]["Value"], "Kai");
    EXPECT_EQ(s.Child("Pos/z").Value().get<double>(), -36.0);
    EXPECT_EQ(s.Child("Pos/z").Key(), "z");
    EXPECT_FALSE(s.Child("Pos/w").Exists());
    // Value is a leaf holding text. Going below a leaf yields a snapshot that does not exist
    // instead of an error, just like a missing key.
    EXPECT_FALSE(s.Child("Name/Value/deeper").Exists());
    EXPECT_TRUE(s.HasChild("Name/Value"));

    auto missing = cloud_test::Read(world, app, UserPath("Nothing"));
    // Reading a missing node succeeds, so callers must ask Exists to tell an absent value from a
    // failed read.
    ASSERT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_FALSE(missing.value.Exists());
    EXPECT_EQ(missing.value.Key(), "Nothing");
    EXPECT_EQ(missing.value.GetRawJsonValue(), "null");
}

// The snapshot was taken when v was 1 and must still say so after v has become 2, so a holder may
// keep it across frames.
TEST_F(CloudTest, ASnapshotDoesNotChangeWithLaterWrites) {
    SignIn();
    cloud.Seed(UserPath("A"), "{\"v\":1}");
    auto r = cloud_test::Read(world, app, UserPath("A"));
    cloud_test::Write(world, app, UserPath("A/v"), "2");
    EXPECT_EQ(r.value.Child("v").Value(), 1);
}

// Leading, doubled and trailing slashes vanish both in the first path and in the one joined by
// Child, while the space inside "Max HP" is kept. The root has an empty key.
TEST_F(CloudTest, ReferencesJoinPathsAndIgnoreStraySlashes) {
    DatabaseReference ref = app.Database().GetReference("/User//abc/").Child("Player/Max HP/");
    EXPECT_EQ(ref.Path(), "User/abc/Player/Max HP");
    EXPECT_EQ(ref.Key(), "Max HP");
    EXPECT_EQ(ref.Parent().Path(), "User/abc/Player");
    EXPECT_EQ(app.Database().RootReference().Key(), "");
}

// A key counts as an integer only in its plain decimal form: 007 and -0 are refused though they
// could be parsed as numbers. 2147483647 is the largest accepted value; one more makes the key
// text, which also moves it in the order of children.
TEST(CloudPath, IntegerKeysAreThoseOfA32BitInteger) {
    struct Case {
        const char* key;
        bool integer;
    } cases[] = {{"0", true},          {"17", true},           {"-5", true},  {"007", false}, {"-0", false},
                 {"2147483647", true}, {"2147483648", false}, {"1e3", false}, {"", false},    {"-", false}};
    for (const Case& c : cases) EXPECT_EQ(cloudpath::IsIntegerKey(c.key), c.integer) << c.key;
}
