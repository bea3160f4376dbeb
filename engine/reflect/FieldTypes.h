#pragma once
// Small value types that content fields use beside numbers, texts and vectors: a reference
// to a localised text and a local date-time. (Layer masks are engine/physics' LayerMask.)
#include <compare>
#include <optional>
#include <string>
#include <string_view>


namespace engine {

// A text in a string table: content names the table and the key, the localisation service
// turns it into the player's language.
struct LocalizedString {
    std::string table;
    std::string key;
    bool IsEmpty() const { return key.empty(); }
    bool operator==(const LocalizedString&) const = default;
};

// A wall-clock date and time in the player's zone, as content and save texts write it:
// "2024-03-01 09:30:00" (a "T" in place of the blank, or the date alone, also read).
struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    static std::optional<LocalDateTime> Parse(std::string_view text);
    std::string ToString() const;
    auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace engine
