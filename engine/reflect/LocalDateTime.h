#pragma once
// A wall-clock date and time in the player's zone, as content and save texts write it:
// "2024-03-01 09:30:00" (a "T" in place of the blank, or the date alone, also read).
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // nullopt unless the text is a real calendar date and time.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    std::string ToString() const;
    auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace engine
