#pragma once
// A local date and time without a time zone, counted in ticks of 100 ns from
// 0001-01-01 00:00:00. Saved entries keep it as text (ToText / Parse), which round-trips
// to the tick.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // The minimum date, 0001-01-01 00:00:00.
    DateTime() = default;
    // Fields as written on a calendar; an impossible date is programmer misuse (asserted)
    // and gives the minimum date in a build without assertions.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime FromTicks(int64_t ticks);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    // The local clock's reading (see LocalClock).
    static DateTime Now();
    static bool IsValidDate(int year, int month, int day);

    int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Clamped to the minimum and maximum dates.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    // Seconds from `earlier` to this one (negative when this one comes first).
    double SecondsSince(DateTime earlier) const;

    // "yyyy-MM-ddTHH:mm:ss.fffffff", e.g. "2026-03-01T09:05:00.0000000".
    std::string ToText() const;
    // The ToText form; fewer fraction digits (or none) are accepted too. None on bad text.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

private:
    struct Civil {
        int year, month, day;
    };
    Civil Date() const;

    int64_t ticks = 0;
};

}  // namespace engine
