// The value wrappers' JSON texts and loads, and what the collections record.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/save/FBDatabase.h"

namespace {

// The text must be valid JSON, as parse throws otherwise; the "bad" nodes in these tests are
// well-formed but of the wrong shape.
DataSnapshot Node(const std::string& key, const std::string& json) { return DataSnapshot(key, nlohmann::json::parse(json)); }

// ---- JSON texts ----

struct TextCase {
    std::string json;
    std::string expected;
};

TEST(SaveJsonTest, ValueTextsAreByteExact) {
    auto F = [](float f) { return DFloat(f).ToJson(); };
    const TextCase cases[] = {
        {DInt(20).ToJson(), R"({"Value":20})"},
        {DInt(-7).ToJson(), R"({"Value":-7})"},
        {DInt(std::numeric_limits<int>::min()).ToJson(), R"({"Value":-2147483648})"},
        {DBool(false).ToJson(), R"({"Value":false})"},
        {DBool(true).ToJson(), R"({"Value":true})"},
        {F(1.5f), R"({"Value":1.5})"},
        {F(0.7f), R"({"Value":0.7})"},
        {F(-36.f), R"({"Value":-36.0})"},
        {F(0.f), R"({"Value":0.0})"},
        {F(0.1f), R"({"Value":0.1})"},
        {F(20.8f), R"({"Value":20.8})"},
        {F(16777216.f), R"({"Value":16777216.0})"},
        {F(1e-6f), R"({"Value":1E-06})"},
        {F(1e20f), R"({"Value":1E+20})"},
        {F(std::numeric_limits<float>::quiet_NaN()), R"({"Value":"NaN"})"},
        {F(-std::numeric_limits<float>::infinity()), R"({"Value":"-Infinity"})"},
        {DString("Intro").ToJson(), R"({"Value":"Intro"})"},
        {DString().ToJson(), R"({"Value":null})"},
        {DString("a\"b\\c\n").ToJson(), R"({"Value":"a\"b\\c\n"})"},
        {DString("해당").ToJson(), "{\"Value\":\"해당\"}"},
        {DVector3(0.5f, 0.7f, -36.f).ToJson(), R"({"x":0.5,"y":0.7,"z":-36.0})"},
        {DVector3(20.5f, 0.3f, -20.8f).ToJson(), R"({"x":20.5,"y":0.3,"z":-20.8})"},
        {DVector3().ToJson(), R"({"x":0.0,"y":0.0,"z":0.0})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.json, c.expected);
}

TEST(SaveJsonTest, CollectionTextsAreArraysAndObjects) {
    FBList<DInt> ints;
    EXPECT_EQ(ints.ToJson(), "[]");
    ints.Add(DInt(20));
    ints.Add(DInt(21));
    EXPECT_EQ(ints.ToJson(), R"([{"Value":20},{"Value":21}])");

    FBDictionary<DVector3> positions;
    EXPECT_EQ(positions.ToJson(), "{}");
    positions.Set("Intro", DVector3(0.5f, 0.7f, -36.f));
    positions.Set("Game", DVector3(20.5f, 0.3f, -20.8f));
    // Keys come out in the order they were set: "Intro" stays ahead of "Game", where a sorted map
    // would swap them.
    EXPECT_EQ(positions.ToJson(), R"({"Intro":{"x":0.5,"y":0.7,"z":-36.0},"Game":{"x":20.5,"y":0.3,"z":-20.8}})");
}

TEST(SaveJsonTest, FloatTextsReadBackAsTheSameFloat) {
    // Includes a repeating fraction, the largest finite float and the smallest denormal, where a
    // text with too few digits would read back as a neighbouring value.
    const float values[] = {0.7f, 0.3f, -20.8f, 1.f / 3.f, 123456.789f, 9.99999944e-11f, 3.4028235e38f,
                            std::numeric_limits<float>::denorm_min(), 1e-5f, 99999.99f, -0.f};
    for (float v : values) {
        const std::string text = DFloat(v).ToJson();
        const nlohmann::json parsed = nlohmann::json::parse(text);
        // Compared exactly, not within a tolerance, and through both readers: the JSON library
        // here and DFloat's own Init below.
        EXPECT_EQ(parsed["Value"].get<float>(), v) << text;
        DFloat back;
        back.Init(DataSnapshot("v", parsed));
        EXPECT_EQ(back.Value, v) << text;
    }
}

// ---- loads ----

TEST(FBValueInitTest, WrappersReadTheirChildren) {
    DInt i;
    i.Init(Node("a", R"({"Value":20})"));
    EXPECT_EQ(i.Value, 20);
    // A number held as text is accepted too, and a second Init overwrites the earlier value.
    i.Init(Node("a", R"({"Value":"-3"})"));
    EXPECT_EQ(i.Value, -3);
    DBool b;
    // Truth values may also be texts, and capitals are accepted.
    b.Init(Node("b", R"({"Value":"TRUE"})"));
    EXPECT_TRUE(b.Value);
    b.Init(Node("b", R"({"Value":false})"));
    EXPECT_FALSE(b.Value);
    DString s;
    s.Init(Node("s", R"({"Value":"Game"})"));
    EXPECT_EQ(s.Value, "Game");
    DVector3 v;
    // Each component is read on its own, so a float, a text and a whole number may be mixed in one
    // vector.
    v.Init(Node("p", R"({"x":0.5,"y":"0.7","z":-36})"));
    EXPECT_TRUE(v.Equals(DVector3(0.5f, 0.7f, -36.f)));
}

TEST(FBValueInitTest, NodesThatDoNotFitAreFailures) {
    // Nothing is rounded, cut or converted between kinds: 2.5 and true are not ints, 1 is not a
    // bool, and 99999999999 is past the int range. A vector needs all three components, so one
    // without z fails rather than defaulting to zero.
    const std::pair<const char*, const char*> bad[] = {
        {"int", R"(5)"},
        {"int", R"({"Other":5})"},
        {"int", R"({"Value":"abc"})"},
        {"int", R"({"Value":2.5})"},
        {"int", R"({"Value":99999999999})"},
        {"int", R"({"Value":true})"},
        {"bool", R"({"Value":"yes"})"},
        {"bool", R"({"Value":1})"},
        {"string", R"({"Value":{"a":1}})"},
        {"vector", R"({"x":1,"y":2})"},
        {"vector", R"({"x":1,"y":2,"z":"far"})"},
        {"vector", R"("here")"},
    };
    for (auto [kind, json] : bad) {
        DataSnapshot node = Node("k", json);
        std::string k = kind;
        // Only InitError counts. The collections catch a bad child by this type, and a JSON
        // library exception escaping from Init would fail the case.
        EXPECT_THROW(
            {
                if (k == "int") DInt().Init(node);
                else if (k == "bool") DBool().Init(node);
                else if (k == "string") DString().Init(node);
                else DVector3().Init(node);
            },
            InitError)
            << kind << " " << json;
    }
}

TEST(FBValueInitTest, VectorEqualityIsWithinOneHundredThousandth) {
    // The first pair differs by half the tolerance of 0.00001, the second by twice that.
    EXPECT_TRUE(DVector3(0, 0, 0).Equals(DVector3(0.000005f, 0, 0)));
    EXPECT_FALSE(DVector3(0, 0, 0).Equals(DVector3(0.00002f, 0, 0)));
    EXPECT_TRUE(DString().Equals(DString()));
    // Null and the empty text are different values, in line with their different JSON texts.
    EXPECT_FALSE(DString().Equals(DString("")));
}

TEST(FBListInitTest, ChildrenLoadInNumericKeyOrderAndAppend) {
    FBList<DInt> list;
    // BaseAdd changes the list without recording, which the empty update table at the end depends
    // on.
    list.BaseAdd(DInt(-1));
    std::string json = "{";
    // Twelve children are needed to tell the orders apart: sorted as text, "10" and "11" come
    // before "2", and index 3 would then hold 10 instead of 2.
    for (int i = 0; i < 12; ++i) json += (i ? "," : "") + std::string("\"") + std::to_string(i) + "\":{\"Value\":" + std::to_string(i) + "}";
    json += "}";
    list.Init(Node("Upgrade", json));
    // Twelve loaded values behind the one already held; the test must stop on a shorter list,
    // because Get gives null past the end.
    ASSERT_EQ(list.Count(), 13);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(list.Get(i + 1)->Value, i);
    // Appended after what was there: no gap in the loaded keys, nothing recorded.
    EXPECT_FALSE(list.TakeLoadRepair());
    EXPECT_TRUE(list.GetUpdateDictionary().empty());
}

TEST(FBListInitTest, ALoadIntoANonEmptyListAppendsAndRecordsNothingEvenWithAGap) {
    FBList<DString> list;
    list.BaseAdd(DString("held"));
    list.Init(Node("Bridge", R"({"0":{"Value":"a"},"2":{"Value":"c"}})"));
    ASSERT_EQ(list.Count(), 3);
    // "held" is 0, "a" is 1 and "c" is 2. With an element in front, positions no longer stand for
    // the loaded keys, so the missing key 1 starts no repair.
    EXPECT_EQ(list.Get(2)->Value, "c");
    EXPECT_FALSE(list.TakeLoadRepair());
    EXPECT_TRUE(list.GetUpdateDictionary().empty());
}

TEST(FBListInitTest, ALoadRecordsNothing) {
    FBList<DString> list;
    list.Init(Node("Bridge", R"({"0":{"Value":"a"},"1":{"Value":"b"}})"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.GetUpdateDictionary().empty());
    // Keys 0 and 1 already match their positions, so there is nothing to repair.
    EXPECT_FALSE(list.TakeLoadRepair());
}

TEST(FBListInitTest, ABadChildIsLoggedAsLegacyDataAndSkipped) {
    engine::LogCapture log;
    FBList<DInt> list;
    // The path passed here is the prefix for naming a bad child; child "1" is reported as
    // World/Upgrade/1.
    list.InitAt(Node("Upgrade", R"({"0":{"Value":1},"1":7,"2":{"Value":3}})"), "World/Upgrade");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0)->Value, 1);
    // The skipped child leaves no hole: the 3 stored under key 2 moves up to index 1.
    EXPECT_EQ(list.Get(1)->Value, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Legacy Data? "), 1);
    EXPECT_TRUE(log.Contains("World/Upgrade/1"));
}

TEST(FBListInitTest, TheLegacyDataErrorIsThatTextAndTheFailuresOwn) {
    engine::LogCapture log;
    FBList<DInt> list;
    list.InitAt(Node("Upgrade", R"({"0":7})"), "World/Upgrade");
    std::string failure;
    // Provokes the same failure directly, with the same key and value as the list's child, so that
    // the two messages can be compared in full.
    try {
        DInt().Init(Node("0", "7"));
    } catch (const InitError& e) {
        failure = e.what();
    }
    ASSERT_FALSE(failure.empty());
    std::vector<std::string> errors;
    for (const engine::LogEntry& e : log.Entries())
        if (e.level == engine::LogLevel::Error) errors.push_back(e.text);
    // Comparing the whole vector also proves that there is exactly one error and that no path is
    // mixed into its text.
    EXPECT_EQ(errors, std::vector<std::string>{"Legacy Data? " + failure});
    // The path goes into a separate debug entry.
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "World/Upgrade/0"), 1);
}

TEST(FBListInitTest, KeysWithAGapAreRepairedByRecordingPositionsAndOrphans) {
    FBList<DString> list;
    list.Init(Node("Bridge", R"({"0":{"Value":"a"},"2":{"Value":"c"},"5":{"Value":"f"}})"));
    // Keys 0, 2 and 5 close up to positions 0, 1 and 2.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.TakeLoadRepair());
    // Taking the flag also clears it, so one load leads to one repair.
    EXPECT_FALSE(list.TakeLoadRepair());  // once
    const auto& t = list.GetUpdateDictionary();
    // Three entries rewrite each position, and one removes key 5, which no position covers any
    // more. Key 2 needs no removal, since "f" is written over it.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ((*t.Find("0"))->Value, "a");
    EXPECT_EQ((*t.Find("1"))->Value, "c");
    EXPECT_EQ((*t.Find("2"))->Value, "f");
    // Find gives null when a key has no entry at all; an entry whose element is null is a recorded
    // removal. The two lines check the one and then the other.
    ASSERT_NE(t.Find("5"), nullptr);
    EXPECT_EQ(*t.Find("5"), nullptr);
}

TEST(FBDictionaryInitTest, ChildrenSetKeysAndOthersStay) {
    engine::LogCapture log;
    FBDictionary<DBool> map;
    map.BaseSet("kept", std::make_shared<DBool>(true));
    map.InitAt(Node("Summon", R"({"g1":{"Value":true},"g2":"bad","g3":{"Value":false}})"), "World/Summon");
    // "kept", g1 and g3: a load merges into the map rather than replacing it, and the bad g2 is
    // left out.
    EXPECT_EQ(map.Count(), 3);
    EXPECT_TRUE(map.Get("kept")->Value);
    EXPECT_FALSE(map.Get("g3")->Value);
    EXPECT_FALSE(map.ContainsKey("g2"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Legacy Data? "), 1);
    EXPECT_TRUE(map.GetUpdateDictionary().empty());
}

TEST(FBCollectionInitTest, ALeafWhereACollectionBelongsIsAFailure) {
    // A single bad child is skipped, but a node that can't have children at all fails the whole
    // load.
    EXPECT_THROW(FBList<DInt>().Init(Node("x", "5")), InitError);
    EXPECT_THROW(FBDictionary<DInt>().Init(Node("x", R"("text")")), InitError);
}

// ---- recording ----

// The change table as "key=text" lines ("key=null" for a removal), in recorded order.
template <class C>
std::vector<std::string> Changes(const C& c) {
    std::vector<std::string> out;
    // A null text pointer marks a removal, so it must be tested before it is read.
    c.ForEachChange([&](const std::string& k, const std::string* json) { out.push_back(k + "=" + (json ? *json : "null")); });
    return out;
}
using Lines = std::vector<std::string>;

TEST(FBListRecordTest, AddsAndSetsRecordTheirIndices) {
    FBList<DString> list;
    list.Add(DString("A"));
    list.Add(DString("B"));
    EXPECT_EQ(Changes(list), (Lines{R"(0={"Value":"A"})", R"(1={"Value":"B"})"}));
    // Empties the record only; both elements stay in the list, which is why index 1 can be set
    // next.
    list.ChangeClear();
    list.Set(1, DString("C"));
    EXPECT_EQ(Changes(list), (Lines{R"(1={"Value":"C"})"}));
}

TEST(FBListRecordTest, RemovalsRecordTheVacatedIndices) {
    struct Case {
        const char* name;
        std::function<void(FBList<DString>&)> change;
        Lines expected;
    };
    // Removing "a" leaves b and c at 0 and 1. The record then holds nulls for the vacated last
    // index 2 and the removed index 0, in that order, and no text for the shifted elements.
    // WriteAllData fills those in: "b" replaces the null under 0 in its place, and 1 is added at
    // the end. For the last element both indices are the same, so one entry remains.
    const Case cases[] = {
        {"RemoveAt(0) of three", [](auto& l) { l.RemoveAt(0); }, {"2=null", "0=null"}},
        {"RemoveAt(0) then WriteAllData",
         [](auto& l) {
             l.RemoveAt(0);
             l.WriteAllData();
         },
         {"2=null", R"(0={"Value":"b"})", R"(1={"Value":"c"})"}},
        {"RemoveAt of the last", [](auto& l) { l.RemoveAt(2); }, {"2=null"}},
        {"Remove by identity", [](auto& l) { l.Remove(l.Get(1)); }, {"2=null", "1=null"}},
        {"Remove of a copy removes nothing", [](auto& l) { l.Remove(nullptr); }, {}},
        {"Clear", [](auto& l) { l.Clear(); }, {"0=null", "1=null", "2=null"}},
    };
    for (const auto& c : cases) {
        FBList<DString> list;
        // Filled without recording, so the expected lines come from the tested change alone.
        for (const char* s : {"a", "b", "c"}) list.BaseAdd(DString(s));
        c.change(list);
        EXPECT_EQ(Changes(list), c.expected) << c.name;
    }
}

TEST(FBListRecordTest, AnElementChangedInPlaceIsWrittenAsItIsAtFlushTime) {
    FBList<DInt> list;
    list.Add(DInt(1));
    // The record refers to the element itself, and its text is made when the changes are walked.
    // The 5 is therefore written without another Set.
    list.Get(0)->Value = 5;
    EXPECT_EQ(Changes(list), (Lines{R"(0={"Value":5})"}));
}

TEST(FBListRecordTest, BadIndicesAreOneErrorAndChangeNothing) {
    engine::LogCapture log;
    FBList<DInt> list;
    list.Add(DInt(1));
    list.ChangeClear();
    // A bad index gives null or does nothing, with one error per call, hence three below.
    EXPECT_EQ(list.Get(3), nullptr);
    list.Set(-1, DInt(2));
    list.RemoveAt(1);
    EXPECT_EQ(log.Errors(), 3);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.GetUpdateDictionary().empty());
}

TEST(FBListRecordTest, FindsByValue) {
    FBList<DString> list;
    list.Add(DString("5202bd8a"));
    list.Add(DString("9a1e"));
    EXPECT_TRUE(list.Contains(DString("9a1e")));
    EXPECT_EQ(list.IndexOf(DString("9a1e")), 1);
    // The whole text must match; a prefix isn't enough.
    EXPECT_FALSE(list.Contains(DString("9a1")));
}

TEST(FBListRecordTest, ALongTableKeepsOneEntryPerKey) {
    FBList<DInt> list;
    for (int i = 0; i < 100; ++i) list.Add(DInt(i));
    // Every index is recorded a second time, and 70 a third time by the Set below, yet the table
    // stays at 100 entries.
    list.WriteAllData();
    list.Set(70, DInt(-70));
    EXPECT_EQ(list.ChangeCount(), 100u);
    EXPECT_EQ((*list.GetUpdateDictionary().Find("70"))->Value, -70);
    // A replaced entry keeps its first place in the order instead of moving to the end.
    EXPECT_EQ(list.GetUpdateDictionary().Entries()[70].first, "70");
}

TEST(FBDictionaryRecordTest, MembersRecordAsTheTableSays) {
    FBDictionary<DInt> map;
    map.Add("1", DInt(3));
    map.Set("2", DInt(4));
    map.Set("1", DInt(5));
    map.Remove("absent");
    // Key "1" keeps its first place but has the latest value, 5. Removing a key that was never
    // there still records a null for it, and the count stays at 2.
    EXPECT_EQ(Changes(map), (Lines{R"(1={"Value":5})", R"(2={"Value":4})", "absent=null"}));
    EXPECT_EQ(map.Count(), 2);
    map.ChangeClear();
    map.Clear();
    // Clear records a removal for each key it held, so the cloud's copies are removed too and not
    // just the local ones.
    EXPECT_EQ(Changes(map), (Lines{"1=null", "2=null"}));
    EXPECT_EQ(map.Count(), 0);
}

TEST(FBDictionaryRecordTest, AddOfAPresentKeyAndGetOfAMissingOneAreLoggedNotFatal) {
    FBDictionary<DInt> map;
    map.Add("g", DInt(1));
    map.ChangeClear();
    engine::LogCapture log;
    // Add never overwrites: it returns false, logs the key and leaves the value at 1. Set is the
    // call that replaces.
    EXPECT_FALSE(map.Add("g", DInt(2)));
    EXPECT_EQ(map.Get("missing"), nullptr);
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.Contains("\"g\""));
    EXPECT_TRUE(log.Contains("\"missing\""));
    EXPECT_EQ(map.Get("g")->Value, 1);
    EXPECT_TRUE(map.GetUpdateDictionary().empty());
}

}  // namespace
