#pragma once
// The game's number and text formats, in one place. They follow the managed platform the
// game was designed on, so texts shown to players and stored in saves read the same:
//   Fixed(1.25, 1) == "1.3"   ties away from zero, on the exact binary value
//   Fixed(1.15f, 1) == "1.1"  (1.15f is 1.1499999...)
//   Padded(-5, 3) == "-005"   zero padding after the sign ("{1:000}")
//   Thousands(1234567) == "1,234,567", Thousands(0) == ""   ("#,###")
//   FloatText(5.f) == "5", FloatText(2.5f) == "2.5"          (plain float display)
//   FloatJson(-36.f) == "-36.0", FloatJson(0.7f) == "0.7"    (save texts)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine::text {

std::string Fixed(double value, int decimals);
std::string Padded(int64_t value, int width);
std::string Thousands(int64_t value);
// Shortest text that reads back as the same float; no exponent for ordinary magnitudes.
std::string FloatText(float value);
// As FloatText, with ".0" on whole numbers: the float form of save JSON.
std::string FloatJson(float value);
std::string IntText(int64_t value);

// A composite format such as "{0} {1:000}" or "{0:F1}": indices, and the specifiers
// F<n>, N<n>, D<n>, 000 (zero pad), 0.00 (fixed), #,### (thousands). Braces double to escape.
using FormatArg = std::variant<int64_t, double, float, std::string>;
std::string Composite(std::string_view format, const std::vector<FormatArg>& args);

// "#rgb", "#rrggbb", "#rgba", "#rrggbbaa" and the common colour names ("red", "white" ...).
std::optional<Color> ParseHtmlColor(std::string_view text);
// "RRGGBB" upper-case hex of a colour (alpha left out).
std::string ToHtmlRGB(const Color& c);

// A new GUID text: 8-4-4-4-12 lower-case hex digits (a random version-4 id).
std::string NewGuid();

// Ordinal comparisons and case-insensitive boolean parsing ("True", "false").
std::optional<bool> ParseBool(std::string_view text);
std::optional<int64_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace engine::text
