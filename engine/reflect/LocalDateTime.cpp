/*
 * Converts between date-time text and its six numbers. Parse moves one position through the text
 * with ReadInt and Expect, then checks the numbers against the calendar. ToString writes the long
 * form with seconds, which Parse accepts again for years of up to four digits.
 */
#include "engine/reflect/LocalDateTime.h"

#include <charconv>
#include <fmt/format.h>

namespace engine {

namespace {
// Takes exactly `digits` characters and moves `pos` only on success. The end pointer check refuses
// a number that stops early: in "2024-3-01" the month would be read from "3-", which ends after
// one character.
bool ReadInt(std::string_view s, size_t& pos, size_t digits, int& out) {
    if (pos + digits > s.size()) return false;
    auto r = std::from_chars(s.data() + pos, s.data() + pos + digits, out);
    if (r.ec != std::errc() || r.ptr != s.data() + pos + digits) return false;
    pos += digits;
    return true;
}
bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view s) {
    LocalDateTime t;
    size_t p = 0;
    if (!ReadInt(s, p, 4, t.year) || !Expect(s, p, '-') || !ReadInt(s, p, 2, t.month) || !Expect(s, p, '-') ||
        !ReadInt(s, p, 2, t.day))
        return std::nullopt;
    if (p < s.size()) {
        if (s[p] != ' ' && s[p] != 'T') return std::nullopt;
        ++p;
        if (!ReadInt(s, p, 2, t.hour) || !Expect(s, p, ':') || !ReadInt(s, p, 2, t.minute)) return std::nullopt;
        // Seconds may be left out, but a started part must be complete: "09:30" passes, "09:30:"
        // does not.
        if (p < s.size() && (!Expect(s, p, ':') || !ReadInt(s, p, 2, t.second))) return std::nullopt;
        if (p != s.size()) return std::nullopt;
    }
    // The month is checked before DaysIn uses it as an array index, so this order must stay.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace engine
