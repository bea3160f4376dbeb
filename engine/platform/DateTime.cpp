/*
 * Turns calendar fields into a single tick count and back; arithmetic and text work on that count.
 * Dates pass through a day number relative to 1970, which kEpochDays shifts so that tick 0 is the
 * start of year 1. The constructor, FromTicks and Parse keep the count between 0 and kMaxTicks, so
 * the getters can use plain division and remainders without caring for negative values.
 */
#include "engine/platform/DateTime.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/platform/LocalClock.h"

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counts years from March, which puts the leap day at the very end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment makes the division round down for
    // negative years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The term (153 * month + 2) / 5 gives the days before a month counted from March: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, year of era 369 and day 306, so 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day closing year 3:
    // 1459 / 365 = 3, where 1460 / 365 would already give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, for which the year
    // below moves on by one.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// This is -719162. It must stay above kMaxTicks, which uses it, as these constants are initialized
// in order of definition.
const int64_t kEpochDays = DaysFromCivil(1, 1, 1);
const int64_t kMaxTicks = (DaysFromCivil(10000, 1, 1) - kEpochDays) * DateTime::kTicksPerDay - 1;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; IsValidDate tests it before calling here.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    bool valid = IsValidDate(year, month, day) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                 second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
    assert(valid && "DateTime: impossible date or time");
    if (!valid) return;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
    // The seconds of a day reach at most 86399 and fit an int; kTicksPerSecond then widens the
    // product to 64 bits.
    ticks = days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond + millisecond * 10'000;
}

DateTime DateTime::FromTicks(int64_t t) {
    DateTime d;
    d.ticks = t < 0 ? 0 : (t > kMaxTicks ? kMaxTicks : t);
    return d;
}

DateTime DateTime::MaxValue() { return FromTicks(kMaxTicks); }

DateTime DateTime::Now() { return LocalClock::Now(); }

DateTime::Civil DateTime::Date() const {
    Civil c{};
    CivilFromDays(ticks / kTicksPerDay + kEpochDays, c.year, c.month, c.day);
    return c;
}

int DateTime::Year() const { return Date().year; }
int DateTime::Month() const { return Date().month; }
int DateTime::Day() const { return Date().day; }
int DateTime::Hour() const { return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks % kTicksPerSecond / 10'000); }

DateTime DateTime::AddSeconds(double seconds) const {
    double moved = static_cast<double>(ticks) + std::round(seconds * kTicksPerSecond);
    // Both limits are tested while the value is still a double, because converting one outside the
    // int64_t range is undefined.
    if (moved <= 0) return FromTicks(0);
    if (moved >= static_cast<double>(kMaxTicks)) return FromTicks(kMaxTicks);
    return FromTicks(static_cast<int64_t>(moved));
}

double DateTime::SecondsSince(DateTime earlier) const {
    // Subtracting as integers first keeps a short gap between two large counts from being rounded
    // away.
    return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
}

std::string DateTime::ToText() const {
    Civil c = Date();
    // Every field has a fixed width, so these texts sort in order of time.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.year, c.month, c.day, Hour(), Minute(), Second(),
                       ticks % kTicksPerSecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Fixed positions: yyyy-MM-ddTHH:mm:ss[.f{1,7}]
    auto number = [&](size_t at, size_t width, int& out) {
        if (at + width > text.size()) return false;
        // Digits are checked by hand because from_chars would take a minus sign and would stop
        // quietly at a stray character.
        for (size_t i = at; i < at + width; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        std::from_chars(text.data() + at, text.data() + at + width, out);
        return true;
    };
    auto sep = [&](size_t at, char c) { return at < text.size() && text[at] == c; };
    int y, mo, d, h, mi, s;
    if (!number(0, 4, y) || !sep(4, '-') || !number(5, 2, mo) || !sep(7, '-') || !number(8, 2, d) ||
        !sep(10, 'T') || !number(11, 2, h) || !sep(13, ':') || !number(14, 2, mi) || !sep(16, ':') ||
        !number(17, 2, s))
        return std::nullopt;
    int64_t fraction = 0;
    // The text without a fraction is 19 characters long; a lone "." after it leaves zero digits
    // and is refused.
    if (text.size() > 19) {
        size_t digits = text.size() - 20;
        if (!sep(19, '.') || digits < 1 || digits > 7) return std::nullopt;
        int f = 0;
        if (!number(20, digits, f)) return std::nullopt;
        fraction = f;
        // Pads the fraction to ticks: ".25" reads as 25 and, after five more zeros, becomes
        // 2500000 ticks, a quarter of a second.
        for (size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    // Checked before the constructor runs, since that asserts on impossible fields while bad text
    // should only give no value.
    if (!IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    DateTime out(y, mo, d, h, mi, s);
    out.ticks += fraction;
    return out;
}

}  // namespace engine
