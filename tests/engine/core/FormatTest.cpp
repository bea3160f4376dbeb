/*
 * Pins down the exact texts that the formatting helpers give for numbers and composite patterns,
 * and what the colour, bool and integer parsers accept or refuse. The tests call the functions
 * directly and share no state, so each can run alone. Refused input is expected to come back as an
 * empty result, which the caller has to check before reading a value.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Format.h"

using namespace engine;
using namespace engine::text;

// The stored binary value decides, not the decimal text in the source. 1.25 is stored exactly, so
// it is a true tie and gives 1.3, while 1.15f is stored as about 1.14999998 and gives 1.1. A
// result that rounds to zero loses its minus sign, as -0.04 shows.
TEST(FormatTest, FixedRoundsTiesAwayFromZeroOnTheExactValue) {
    struct Case {
        double v;
        int decimals;
        const char* out;
    } cases[] = {
        {1.25, 1, "1.3"},   {1.15f, 1, "1.1"},  {-1.25, 1, "-1.3"}, {0.05, 1, "0.1"},
        {999.95, 1, "1000.0"} /* 999.95000000000005 */, {9.96, 1, "10.0"}, {2.5, 0, "3"},
        {1000.0, 1, "1000.0"}, {-0.04, 1, "0.0"}, {1.005, 2, "1.00"} /* 1.00499999... */,
        {3.14159, 2, "3.14"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fixed(c.v, c.decimals), c.out) << c.v;
}

TEST(FormatTest, PaddedThousandsAndFloatTexts) {
    // The width counts digits only; the minus sign comes on top of it.
    EXPECT_EQ(Padded(-5, 3), "-005");
    EXPECT_EQ(Padded(7, 3), "007");
    EXPECT_EQ(Padded(1234, 3), "1234");
    EXPECT_EQ(Thousands(1234567), "1,234,567");
    // Zero gives an empty text, so a caller that wants to show 0 has to handle it.
    EXPECT_EQ(Thousands(0), "");
    EXPECT_EQ(Thousands(999), "999");
    EXPECT_EQ(Thousands(-1000), "-1,000");
    EXPECT_EQ(FloatText(5.f), "5");
    EXPECT_EQ(FloatText(2.5f), "2.5");
    EXPECT_EQ(FloatText(0.7f), "0.7");
    // The JSON form keeps a decimal part on whole numbers, where FloatText drops it.
    EXPECT_EQ(FloatJson(-36.f), "-36.0");
    EXPECT_EQ(FloatJson(0.7f), "0.7");
    EXPECT_EQ(FloatJson(20.5f), "20.5");
    EXPECT_EQ(FloatJson(0.f), "0.0");
    EXPECT_EQ(FloatJson(1e20f), "1E+20");
}

TEST(FormatTest, CompositeFormats) {
    EXPECT_EQ(Composite("{0} {1:000}", {std::string("Try"), int64_t(-5)}), "Try -005");
    EXPECT_EQ(Composite("{0:F1}", {1.25}), "1.3");
    EXPECT_EQ(Composite("{0:0.00}", {2.0}), "2.00");
    EXPECT_EQ(Composite("{0:#,###}", {int64_t(1234567)}), "1,234,567");
    // Doubled braces stand for one literal brace and take no argument.
    EXPECT_EQ(Composite("{{x}} {0}", {int64_t(3)}), "{x} 3");
    EXPECT_EQ(Composite("Stage_{0}", {int64_t(10)}), "Stage_10");
    EXPECT_EQ(Composite("{0:N0}", {1234.5}), "1,235");
}

// Two hex digits make one channel: 1b is 27 and 9a is 154, each divided by 255. Three digits are a
// short form, and eight add alpha, so 80 gives 128 / 255. Five digits, digits that are not hex and
// unknown names are refused.
TEST(FormatTest, HtmlColors) {
    auto red = ParseHtmlColor("#ff1b1b");
    ASSERT_TRUE(red);
    EXPECT_FLOAT_EQ(red->r, 1.f);
    EXPECT_FLOAT_EQ(red->g, 27 / 255.f);
    EXPECT_FLOAT_EQ(red->a, 1.f);
    auto green = ParseHtmlColor("#0f9a00");
    ASSERT_TRUE(green);
    EXPECT_FLOAT_EQ(green->g, 154 / 255.f);
    EXPECT_TRUE(ParseHtmlColor("white"));
    EXPECT_FLOAT_EQ(ParseHtmlColor("#f00")->r, 1.f);
    EXPECT_FLOAT_EQ(ParseHtmlColor("#ff000080")->a, 128 / 255.f);
    EXPECT_FALSE(ParseHtmlColor("#ff000"));
    EXPECT_FALSE(ParseHtmlColor("#gg0000"));
    EXPECT_FALSE(ParseHtmlColor("notacolour"));
}

TEST(FormatTest, GuidsAndParsing) {
    std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    std::string a = NewGuid(), b = NewGuid();
    EXPECT_TRUE(std::regex_match(a, shape)) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(ParseBool("True"), true);
    // This expects a result that holds false, whereas the check on "yes" below expects no result
    // at all.
    EXPECT_EQ(ParseBool("FALSE"), false);
    EXPECT_FALSE(ParseBool("yes"));
    EXPECT_EQ(ParseInt("-12"), -12);
    EXPECT_FALSE(ParseInt("1.5"));
    EXPECT_FALSE(ParseInt(""));
    EXPECT_EQ(Split("1.3.0", '.'), (std::vector<std::string>{"1", "3", "0"}));
}
