/*
 * Tests the date and time value type and the clock behind its current time. A table of calendar
 * points checks fields, text and parsing against each other; further tests cover malformed texts,
 * arithmetic and the ends of the range. The clock tests pin the clock to a known moment or read
 * the system clock, which the fixture restores afterwards.
 */
#include <gtest/gtest.h>

#include "engine/platform/DateTime.h"
#include "engine/platform/LocalClock.h"
#include "PlatformTestSupport.h"

using engine::DateTime;
using engine::LocalClock;

namespace {

// The text has seven fraction digits, so 999 milliseconds read ".9990000" and 1 millisecond reads
// ".0010000".
struct CalendarCase {
    int y, mo, d, h, mi, s, ms;
    const char* text;
};

// Takes in both ends of the year range and 29 February 2000, a leap day because 2000 is divisible
// by 400.
const CalendarCase kCalendar[] = {
    {1, 1, 1, 0, 0, 0, 0, "0001-01-01T00:00:00.0000000"},
    {1970, 1, 1, 0, 0, 0, 0, "1970-01-01T00:00:00.0000000"},
    {2000, 2, 29, 23, 59, 59, 999, "2000-02-29T23:59:59.9990000"},
    {2024, 12, 31, 12, 0, 5, 1, "2024-12-31T12:00:05.0010000"},
    {2026, 3, 1, 9, 5, 0, 0, "2026-03-01T09:05:00.0000000"},
    {9999, 12, 31, 23, 59, 59, 0, "9999-12-31T23:59:59.0000000"},
};

TEST(DateTime, FieldsTextAndParseAgree) {
    for (const CalendarCase& c : kCalendar) {
        SCOPED_TRACE(c.text);
        DateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.mo);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.Hour(), c.h);
        EXPECT_EQ(d.Minute(), c.mi);
        EXPECT_EQ(d.Second(), c.s);
        EXPECT_EQ(d.Millisecond(), c.ms);
        EXPECT_EQ(d.ToText(), c.text);
        EXPECT_EQ(DateTime::Parse(c.text), d);
    }
}

TEST(DateTime, TheMinimumIsTheDefaultAndTicksRoundTripThroughText) {
    EXPECT_EQ(DateTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().ToText(), "0001-01-01T00:00:00.0000000");
    // The last digits are not zero, so the text must keep every tick for the value to come back
    // equal.
    DateTime odd = DateTime::FromTicks(DateTime(2026, 7, 4).Ticks() + 1234567);
    EXPECT_EQ(DateTime::Parse(odd.ToText()), odd);
    EXPECT_EQ(DateTime::Parse("2026-07-04T00:00:00"), DateTime(2026, 7, 4));
    // The fraction may be missing or short, and is read as a decimal: ".5" is 500 milliseconds,
    // not 5.
    EXPECT_EQ(DateTime::Parse("2026-07-04T00:00:00.5"), DateTime(2026, 7, 4, 0, 0, 0, 500));
}

TEST(DateTime, BadTextsParseAsNone) {
    // Parsing is strict: fields have a fixed width, the T is required, the day must exist in its
    // month, and a dot needs one to seven digits after it. Nothing may follow, not even a Z.
    for (const char* bad : {"", "2026-07-04", "2026-7-04T00:00:00", "2026-02-30T00:00:00", "2026-07-04 00:00:00",
                            "2026-07-04T24:00:00", "2026-07-04T00:60:00", "2026-07-04T00:00:00.", "0000-01-01T00:00:00",
                            "2026-07-04T00:00:00.12345678", "2026-07-04T00:00:00Z", "abcd-ef-ghTij:kl:mn"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, ArithmeticCrossesMonthsYearsAndLeapDays) {
    // One hour before the leap day: 3600 seconds lead to 29 February at midnight, and two days to
    // 1 March at 23:00.
    DateTime d(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(d.AddSeconds(3600), DateTime(2024, 2, 29));
    EXPECT_EQ(d.AddDays(2), DateTime(2024, 3, 1, 23, 0, 0));
    EXPECT_EQ(DateTime(2025, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2026, 1, 1));
    EXPECT_DOUBLE_EQ(DateTime(2026, 1, 2).SecondsSince(DateTime(2026, 1, 1)), 86400.0);
    EXPECT_DOUBLE_EQ(DateTime(2026, 1, 1).SecondsSince(DateTime(2026, 1, 2)), -86400.0);
    EXPECT_LT(DateTime(2026, 1, 1), DateTime(2026, 1, 1, 0, 0, 0, 1));
    // Results beyond either end of the range stop at that end and do not wrap around.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
}

class LocalClockTest : public platform_tests::PlatformTest {};

TEST_F(LocalClockTest, APinnedClockStaysAndMovesOnlyWhenTold) {
    LocalClock::Set(DateTime(2026, 3, 1, 9, 0, 0));
    EXPECT_TRUE(LocalClock::IsPinned());
    // Five seconds of world time pass without moving the pinned clock.
    Seconds(5);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 1, 9, 0, 0));
    LocalClock::Advance(90);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 1, 9, 1, 30));
    // Advance takes negative seconds too. February 2026 has 28 days, so two days before 1 March is
    // the 27th.
    LocalClock::Advance(-2 * 86400.0);  // the player moves the phone's date back
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 2, 27, 9, 1, 30));
}

TEST_F(LocalClockTest, TheSystemClockIsTheDefault) {
    LocalClock::UseSystemClock();
    EXPECT_FALSE(LocalClock::IsPinned());
    DateTime now = DateTime::Now();
    EXPECT_GE(now.Year(), 2024);
    // The second reading may equal the first but must not be earlier.
    EXPECT_LE(now, DateTime::Now());
}

}  // namespace
