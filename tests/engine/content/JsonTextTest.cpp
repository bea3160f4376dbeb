// Reading JSON text from outside: every refusal is one error with its place, never an
// exception, and nesting is capped before anything recursive sees the value.
#include <gtest/gtest.h>

#include "engine/reflect/JsonText.h"

namespace {

using engine::JsonTextError;
using engine::ParseJsonText;

// Each case gives a text, the kind of refusal, the JSON pointer to the refused value and its
// 1-based line and column. Syntax refusals expect an empty pointer, while number and depth
// refusals name the value. In the third case, 1e999 begins at column 17 and is element 1 of the
// array at /a/b. A slash inside a key is written ~1 in a pointer, so the key x/y becomes /x~1y.
TEST(JsonTextTest, RefusalsSayWhatAndWhere) {
    struct Case {
        std::string text;
        JsonTextError::Kind kind;
        std::string pointer;
        size_t line, column;
    };
    // The object is level 1 and the outer array at /a is level 2, so 511 further steps reach level
    // 513, the first past the cap. That is the 512th bracket; the brackets start at column 7,
    // hence column 518.
    std::string deepPointer = "/a";
    for (int i = 0; i < 511; ++i) deepPointer += "/0";
    const Case cases[] = {
        {"{\"a\": 1,,}", JsonTextError::Kind::Syntax, "", 1, 9},
        {"{\n  \"a\": [1, 2,\n  ]\n}", JsonTextError::Kind::Syntax, "", 3, 3},
        {"{\"a\": {\"b\": [0, 1e999]}}", JsonTextError::Kind::Number, "/a/b/1", 1, 17},
        {"[1, -1e400]", JsonTextError::Kind::Number, "/1", 1, 5},
        {"{\"x/y\": 1e999}", JsonTextError::Kind::Number, "/x~1y", 1, 9},
        {"{\"a\": " + std::string(600, '[') + std::string(600, ']') + "}", JsonTextError::Kind::Depth,
         deepPointer, 1, 518},
        {"\"\xff\"", JsonTextError::Kind::Syntax, "", 1, 2},
        {"", JsonTextError::Kind::Syntax, "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // A fresh error for each case, so a field left over from the previous one cannot satisfy a
        // check.
        JsonTextError e;
        EXPECT_FALSE(ParseJsonText(c.text, e));
        EXPECT_EQ(e.kind, c.kind) << e.Describe();
        EXPECT_EQ(e.pointer, c.pointer);
        EXPECT_EQ(e.line, c.line) << e.Describe();
        EXPECT_EQ(e.column, c.column) << e.Describe();
    }
}

TEST(JsonTextTest, NestingUpToTheCapReadsAndOnePastIsRefused) {
    const int cap = engine::kMaxJsonDepth;
    JsonTextError e;
    auto at = ParseJsonText(std::string(cap, '[') + std::string(cap, ']'), e);
    ASSERT_TRUE(at);
    EXPECT_FALSE(engine::JsonDeeperThan(*at));
    // Together with the line above, this proves the value is exactly cap levels deep.
    EXPECT_TRUE(engine::JsonDeeperThan(*at, cap - 1));
    EXPECT_FALSE(ParseJsonText(std::string(cap + 1, '[') + std::string(cap + 1, ']'), e));
    EXPECT_EQ(e.Describe(), "JSON nested deeper than 512 levels at line 1, column 513");
    // Brackets inside texts do not count.
    EXPECT_TRUE(ParseJsonText("[\"" + std::string(2000, '[') + "\"]", e));
}

TEST(JsonTextTest, WholeNumbersAreRangeCheckedBeforeConverting) {
    using nlohmann::json;
    EXPECT_EQ(engine::JsonInteger<int>(json(7)), 7);
    EXPECT_EQ(engine::JsonInteger<int>(json(7.0)), 7);
    EXPECT_EQ(engine::JsonInteger<int>(json(7.5)), std::nullopt);
    // Converting a double that does not fit an int is undefined in C++, so the range has to be
    // checked on the double itself.
    EXPECT_EQ(engine::JsonInteger<int>(json(1e20)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<int>(json(1e308)), std::nullopt);
    // This is 2^32 + 1, which would come out as 1 if it were merely cut to 32 bits.
    EXPECT_EQ(engine::JsonInteger<int>(json(4294967297LL)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<int>(json(18446744073709551615ULL)), std::nullopt);
    // The largest long long is about 9.22e18, so 9.3e18 is just beyond it.
    EXPECT_EQ(engine::JsonInteger<long long>(json(9.3e18)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<unsigned char>(json(-1)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<int>(json("7")), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<int>(json(-2147483648LL)), -2147483648LL);
}

}  // namespace
