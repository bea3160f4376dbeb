#pragma once
// Small value types that content fields use beside numbers, texts and vectors: a reference
// to a localised text, a layer mask and a local date-time.
#include <array>
#include <compare>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text in a string table: content names the table and the key, the localisation service
// turns it into the player's language.
struct LocalizedString {
    std::string table;
    std::string key;
    bool IsEmpty() const { return key.empty(); }
    bool operator==(const LocalizedString&) const = default;
};

// A set of layers (bit i = layer i). Layer names come from the project settings.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    int value = 0;

    LayerMask() = default;
    LayerMask(int v) : value(v) {}
    // Queries take plain int masks.
    operator int() const { return value; }

    bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1; }
    bool operator==(const LayerMask&) const = default;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty when the layer has no name.
    static std::string LayerToName(int layer);
    // Mask of the named layers; names that no layer has are left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // Installed by the project settings when they load.
    static void SetLayerNames(const std::array<std::string, kLayerCount>& names);
    // One layer's name (code and tests); out of range is one error.
    static void SetLayerName(int layer, std::string name);
    static void ResetLayerNames();  // back to the built-in names
    static std::array<std::string, kLayerCount> BuiltInLayerNames();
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
