// Field archives on their own: reading every field type, keeping defaults, one error with
// its JSON pointer for a wrong value, and writing back in declaration order.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"

namespace content_test {
namespace {

using engine::JsonPath;
using engine::JsonReader;
using engine::LogCapture;
using engine::ReadContext;
using nlohmann::json;

// Nested record whose defaults differ from zero and empty, so a test can tell a field that was
// left out from one that was read.
struct Inner {
    int a = 1;
    std::string b = "keep";
    template <class A>
    void Fields(A& ar) {
        // Each call on the archive returns something callable again, which lets the fields be
        // chained. The same template serves the reader and the writer, so a field is named in one
        // place.
        ar("a", a)("b", b);
    }
};

// Holds one field of each kind the archives are tested with, among them a nested record, a list of
// records and a map of lists.
struct Record {
    bool flag = false;
    int count = 5;
    uint8_t small = 0;
    double precise = 0;
    ItemKind kind = ItemKind::FOOD;
    engine::Vector2 v2{0.f};
    engine::Vector4 v4{0.f};
    engine::Color color;
    Inner inner;
    std::vector<Inner> list;
    std::map<std::string, std::vector<int>> table;
    engine::LocalizedString text;
    engine::LayerMask mask;
    engine::LocalDateTime when;
    template <class A>
    void Fields(A& ar) {
        // The order of this chain is the key order the writer test expects; moving a field here
        // changes the written text.
        ar("flag", flag)("count", count)("small", small)("precise", precise)("kind", kind)("v2", v2)("v4", v4)(
            "color", color)("inner", inner)("list", list)("table", table)("text", text)("mask", mask)("when", when);
    }
};

// Reads the JSON into the record through its own Fields and returns false once the context has
// recorded a failure. The name given to the context is what error texts begin with, and the path
// starts at the root, so pointers count from the top of the value.
bool Read(const json& j, Record& r, LogCapture* log = nullptr) {
    ReadContext c("memory.json");
    JsonPath root;
    JsonReader reader(j, c, root);
    r.Fields(reader);
    return !c.Failed();
}

TEST(ArchiveTest, ReadsEveryKindOfFieldAndKeepsDefaultsOfAbsentOnes) {
    Record r;
    ASSERT_TRUE(Read(json::parse(R"({
        "flag": true, "count": 12.0, "small": 7, "precise": 0.125, "kind": "TOOL",
        "v2": [1, 2], "v4": [1, 2, 3, 4], "color": "#ff000080",
        "inner": {"a": 9}, "list": [{"b": "x"}, {}], "table": {"k": [1, 2]},
        "text": {"table": "UI", "key": "hello"}, "mask": ["Default", "UI"], "when": "2025-12-31T23:59"
    })"), r));
    EXPECT_TRUE(r.flag);
    // 12.0 is accepted for an int because it has no fraction; 1.5 is refused in the error cases
    // further down.
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.small, 7);
    EXPECT_DOUBLE_EQ(r.precise, 0.125);
    EXPECT_EQ(r.kind, ItemKind::TOOL);
    EXPECT_EQ(r.v2, engine::Vector2(1, 2));
    EXPECT_EQ(r.v4, engine::Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(r.color.r, 1.f);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(r.color.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(r.inner.a, 9);
    EXPECT_EQ(r.inner.b, "keep");  // absent inside a nested record
    ASSERT_EQ(r.list.size(), 2u);
    EXPECT_EQ(r.list[0].b, "x");
    // The second list item is an empty object, so it keeps both defaults of Inner.
    EXPECT_EQ(r.list[1].a, 1);
    EXPECT_EQ(r.table.at("k"), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.text, (engine::LocalizedString{"UI", "hello"}));
    // Layer names become bits: Default is bit 0 and UI is bit 5, giving 33.
    EXPECT_EQ(r.mask.value, (1 << 0) | (1 << 5));
    // The text had a T and no seconds; it is written back with a space and with the seconds as 00.
    EXPECT_EQ(r.when.ToString(), "2025-12-31 23:59:00");
}

TEST(ArchiveTest, EnumsReadByNameOrNumberAndColoursByName) {
    Record r;
    // A number for the mask is taken as the bits themselves. Kind 0 is RESOURCE, which differs
    // from the FOOD default, so the check below proves that the number was read.
    ASSERT_TRUE(Read(json{{"kind", 0}, {"color", "red"}, {"mask", 6}}, r));
    EXPECT_EQ(r.color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(r.mask.value, 6);
    EXPECT_EQ(r.kind, ItemKind::RESOURCE);
    EXPECT_EQ(engine::EnumToString(ItemKind::TOOL), "TOOL");
    // A value with no entry in the name table falls back to its number as text.
    EXPECT_EQ(engine::EnumToString(static_cast<ItemKind>(9)), "9");
}

TEST(ArchiveTest, WrongValueIsOneErrorNamingFileAndPointer) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* message;
    };
    // The pointers follow the JSON Pointer rules: list items count from 0, and a slash inside a
    // key is written as ~1, so the key 'a/b' shows as a~1b. The field called small is a uint8_t,
    // so 256 and -1 lie just outside its range of 0 to 255.
    const Case cases[] = {
        {R"({"count": "5"})", "/count", "expected a number"},
        {R"({"count": 1.5})", "/count", "expected a whole number"},
        {R"({"flag": 1})", "/flag", "expected true or false"},
        {R"({"small": 256})", "/small", "out of range"},
        {R"({"small": -1})", "/small", "out of range"},
        {R"({"kind": "KNIFE"})", "/kind", "'KNIFE'"},
        {R"({"v2": [1, 2, 3]})", "/v2", "expected [x, y]"},
        {R"({"color": "red-ish"})", "/color", "expected a colour"},
        {R"({"inner": {"a": "x"}})", "/inner/a", "expected a number"},
        {R"({"list": [{}, {"b": 3}]})", "/list/1/b", "expected a text"},
        {R"({"table": {"a/b": [1, "x"]}})", "/table/a~1b/1", "expected a number"},
        {R"({"mask": ["Default", "Nowhere"]})", "/mask/1", "no layer is named 'Nowhere'"},
        {R"({"when": "yesterday"})", "/when", "expected a date"},
        {R"({"text": "hello"})", "/text", "expected {\"table\""},
        // Two problems: only the first is reported.
        {R"({"flag": 2, "count": "x"})", "/flag", "expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        Record r;
        EXPECT_FALSE(Read(json::parse(c.json), r));
        // Must stop the test on a mismatch, since the next line takes the last entry and an empty
        // log has none.
        ASSERT_EQ(log.Errors(), 1);
        const std::string& text = log.Entries().back().text;
        // The colon after the pointer pins its end, so an error reported deeper down, such as
        // /count/0 for /count, would not match.
        EXPECT_NE(text.find(std::string("memory.json: ") + c.pointer + ": "), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

TEST(ArchiveTest, WriterKeepsDeclarationOrderAndReadsBackTheSame) {
    Record r;
    r.flag = true;
    r.count = -3;
    r.kind = ItemKind::TOOL;
    r.color = engine::Color(0.1f, 0.2f, 0.3f, 1.f);
    r.list = {Inner{4, "four"}};
    r.table["t"] = {7};
    r.text = {"Items", "axe"};
    r.mask.value = 6;
    // 2024 is a leap year, so this text parses and the result can be dereferenced.
    r.when = *engine::LocalDateTime::Parse("2024-02-29 12:00:01");
    // The ordered variant keeps keys as they were inserted. Plain json sorts them by name, which
    // would hide the order the writer used.
    nlohmann::ordered_json out;
    engine::WriteContext wc;
    engine::JsonWriter w(out, wc);
    r.Fields(w);

    std::vector<std::string> keys;
    for (auto& [k, v] : out.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"flag", "count", "small", "precise", "kind", "v2", "v4", "color",
                                              "inner", "list", "table", "text", "mask", "when"}));
    EXPECT_EQ(out["kind"], "TOOL");
    EXPECT_EQ(out["color"].dump(), "[0.1,0.2,0.3,1.0]");  // shortest float texts, not double noise
    EXPECT_EQ(out["when"], "2024-02-29 12:00:01");

    Record back;
    // Converting to plain json sorts the keys, so this also shows that reading does not depend on
    // their order.
    ASSERT_TRUE(Read(json(out), back));
    EXPECT_EQ(back.count, -3);
    EXPECT_EQ(back.kind, ItemKind::TOOL);
    // Compared exactly: the short texts such as 0.1 must still read back as the very same floats.
    EXPECT_EQ(back.color, r.color);
    EXPECT_EQ(back.list[0].b, "four");
    EXPECT_EQ(back.table, r.table);
    EXPECT_EQ(back.text, r.text);
    EXPECT_EQ(back.mask, r.mask);
    EXPECT_EQ(back.when, r.when);
}

// Floats far past a long long's range are written as they are (the whole-number test must
// not convert them first: undefined, and caught by the sanitizer build).
TEST(ArchiveTest, HugeFloatsAreWrittenAsTheyAre) {
    engine::WriteContext wc;
    // The first two lie beyond the roughly 9.2e18 a long long can hold, 1e15 and 12 are whole
    // numbers that fit, and 0.5 has a fraction. The result must be a JSON float for each of them.
    for (float f : {1.9e31f, -3e38f, 1e15f, 12.f, 0.5f}) {
        SCOPED_TRACE(f);
        auto j = engine::WriteValue(f, wc);
        ASSERT_TRUE(j.is_number_float());
        EXPECT_EQ(j.get<float>(), f);
    }
}

TEST(ArchiveTest, QuaternionsAreWrittenAsEulerDegrees) {
    engine::Quaternion q = engine::math::Euler(10, 20, 30);
    engine::WriteContext wc;
    auto j = engine::WriteValue(q, wc);
    ASSERT_EQ(j.size(), 3u);
    // The angles come back in the order they were given to Euler. Going through a quaternion and
    // back rounds, hence the tolerance.
    EXPECT_NEAR(j[0].get<float>(), 10, 1e-3);
    EXPECT_NEAR(j[1].get<float>(), 20, 1e-3);
    EXPECT_NEAR(j[2].get<float>(), 30, 1e-3);
}

TEST(ArchiveTest, DateTimesParseOnlyValidTexts) {
    EXPECT_TRUE(engine::LocalDateTime::Parse("2024-02-29"));
    // 2023 has no 29 February, the next text has a month 13, and the last has an hour 24, one past
    // the end of the day. A date without a time, as above, is accepted.
    EXPECT_FALSE(engine::LocalDateTime::Parse("2023-02-29"));
    EXPECT_FALSE(engine::LocalDateTime::Parse("2024-13-01 00:00:00"));
    EXPECT_FALSE(engine::LocalDateTime::Parse("2024-01-01 24:00"));
}

}  // namespace
}  // namespace content_test
