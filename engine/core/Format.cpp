/*
 * Turns numbers, colours and ids into text and reads such text back. Composite walks a format
 * string and hands each braced item to ApplySpec, which picks a rounding, padding or grouping
 * helper by the item's specifier. Decimal places go through Fixed, which has the C library print
 * many more digits than asked for and then rounds the digit string itself. The parsers report bad
 * input with an empty optional instead of a default value.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>

namespace engine::text {

namespace {

// Rounds a digit string (no sign, with '.') to `decimals` places, away from zero when the
// first dropped digit is 5 or more. The string holds the exact binary value's expansion
// well past the places kept, so a 5 there means "at least half".
std::string RoundDigits(std::string s, int decimals) {
    size_t dot = s.find('.');
    if (dot == std::string::npos) {
        s += '.';
        dot = s.size() - 1;
    }
    // Index of the first digit to drop: "1.25" to one place has dot 1 and keep 3, so s[3] is '5'
    // and "1.2" becomes "1.3".
    size_t keep = dot + 1 + decimals;
    while (s.size() <= keep) s += '0';
    bool up = s[keep] >= '5';
    s.resize(keep);
    if (up) {
        int i = static_cast<int>(s.size()) - 1;
        for (; i >= 0; --i) {
            if (s[i] == '.') continue;
            if (s[i] == '9') {
                s[i] = '0';
            } else {
                ++s[i];
                break;
            }
        }
        // The carry ran off the front because each kept digit was a 9: "9.96" to one place goes
        // from "9.9" to "0.0", then "10.0".
        if (i < 0) s.insert(s.begin(), '1');
    }
    if (decimals == 0) s.pop_back();  // the bare '.'
    return s;
}

// Lets Fixed drop the sign of a value that rounds to zero: -0.04 to one place is "0.0", not
// "-0.0".
bool AllZero(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == '.'; });
}

std::string ShortestFixed(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, end);
}

std::string ShortestScientific(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string s(buf, end);
    // "1e+15" -> "1E+15": the platform's exponent form.
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace

std::string Fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = std::clamp(decimals, 0, 15);
    char buf[512];
    // Printing the magnitude makes negative ties round away from zero too. The largest double has
    // 309 whole digits; with the point and at most 55 places, thanks to the clamp, it fits the
    // buffer.
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 40, std::abs(value));
    std::string digits = RoundDigits(buf, decimals);
    if (value < 0 && !AllZero(digits)) digits.insert(digits.begin(), '-');
    return digits;
}

std::string Padded(int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // The width counts digits without the sign; longer numbers are never cut.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Thousands(int64_t value) {
    if (value == 0) return "";
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        // The digits still to come decide the commas: in 1234567 they follow the 1 (6 left) and
        // the 4 (3 left).
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return value < 0 ? "-" + out : out;
}

std::string IntText(int64_t value) { return std::to_string(value); }

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    float a = std::abs(value);
    // Zero is kept out of the small range so that it prints as "0" and not as "0E+00".
    if (a >= 1e15f || (a != 0 && a < 1e-5f)) return ShortestScientific(value);
    return ShortestFixed(value);
}

std::string FloatJson(float value) {
    std::string s = FloatText(value);
    // Exponent forms and "NaN" are caught by their capitals; "Infinity" has neither a capital E
    // nor a capital N, hence its own test.
    if (s.find_first_of(".EN") == std::string::npos && s.find("Infinity") == std::string::npos) s += ".0";
    return s;
}

// ---- composite formats ----

namespace {
double AsDouble(const FormatArg& a) {
    if (auto* i = std::get_if<int64_t>(&a)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&a)) return *d;
    if (auto* f = std::get_if<float>(&a)) return *f;
    return 0;
}

std::string Plain(const FormatArg& a) {
    if (auto* i = std::get_if<int64_t>(&a)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&a)) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d, std::chars_format::fixed);
        return std::string(buf, end);
    }
    // Not widened to double first, which would show 0.1f as 0.10000000149011612.
    if (auto* f = std::get_if<float>(&a)) return FloatText(*f);
    return std::get<std::string>(a);
}

// Letter specifiers are tried first, in either case, then the digit patterns; one that matches
// none gives the plain text. Strings ignore their specifier, so AsDouble is not asked to convert
// one.
std::string ApplySpec(const FormatArg& a, std::string_view spec) {
    if (spec.empty() || std::holds_alternative<std::string>(a)) return Plain(a);
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    // The number after the letter, or the default when it is absent or unreadable: "F" and "Fx"
    // both mean two places.
    auto count = [&](int def) {
        if (spec.size() == 1) return def;
        auto v = ParseInt(spec.substr(1));
        return v ? static_cast<int>(*v) : def;
    };
    if (kind == 'F') return Fixed(AsDouble(a), count(2));
    // D cuts the fraction off, while the zero pattern below rounds: 2.7 gives "002" with D3 and
    // "003" with 000.
    if (kind == 'D') return Padded(static_cast<int64_t>(AsDouble(a)), count(1));
    if (kind == 'N') {
        std::string fixed = Fixed(AsDouble(a), count(2));
        bool neg = !fixed.empty() && fixed[0] == '-';
        // The sign comes off so that only whole digits are grouped, and goes back last: -1234.5
        // with N2 runs through "1234.50" and "1,234" to "-1,234.50".
        if (neg) fixed.erase(0, 1);
        size_t dot = fixed.find('.');
        std::string whole = fixed.substr(0, dot);
        // Thousands turns zero into an empty string, so 0.5 would otherwise print as ".50".
        std::string grouped = whole == "0" ? "0" : Thousands(std::stoll(whole));
        return (neg ? "-" : "") + grouped + (dot == std::string::npos ? "" : fixed.substr(dot));
    }
    if (spec == "#,###" || spec == "#,##0") {
        int64_t v = static_cast<int64_t>(std::llround(AsDouble(a)));
        std::string s = Thousands(v);
        return s.empty() && spec == "#,##0" ? "0" : s;
    }
    if (std::all_of(spec.begin(), spec.end(), [](char c) { return c == '0'; })) {
        return Padded(static_cast<int64_t>(std::llround(AsDouble(a))), static_cast<int>(spec.size()));
    }
    if (spec.size() > 2 && spec[0] == '0' && spec[1] == '.') {
        int decimals = static_cast<int>(spec.size()) - 2;
        return Fixed(AsDouble(a), decimals);
    }
    return Plain(a);
}
}  // namespace

std::string Composite(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            // An item that is never closed is copied out as it stands.
            out += format.substr(i);
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        size_t colon = item.find(':');
        auto index = ParseInt(item.substr(0, colon));
        std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        // A bad or out-of-range index adds nothing to the output and is not reported. With 7 and 5
        // as arguments, "{0} {1:000}" gives "7 005".
        if (index && *index >= 0 && *index < static_cast<int64_t>(args.size())) out += ApplySpec(args[*index], spec);
        i = close;
    }
    return out;
}

// ---- colours ----

namespace {
struct NamedColor {
    const char* name;
    Color color;
};
// Names must be in lower case, since the lookup lowers the caller's text and compares exactly.
// "lime" is full green and "green" about half.
const NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},         {"cyan", {0, 1, 1, 1}},       {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.f, 1}}, {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"purple", {128 / 255.f, 0, 128 / 255.f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},     {"magenta", {1, 0, 1, 1}},    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}}, {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}}, {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.f, 0, 1}}, {"brown", {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
    {"maroon", {128 / 255.f, 0, 0, 1}}, {"green", {0, 128 / 255.f, 0, 1}}, {"olive", {128 / 255.f, 128 / 255.f, 0, 1}},
    {"navy", {0, 0, 128 / 255.f, 1}}, {"teal", {0, 128 / 255.f, 128 / 255.f, 1}}, {"aqua", {0, 1, 1, 1}},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& n : kNamedColors)
            if (lower == n.name) return n.color;
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    std::vector<int> v;
    for (char c : hex) {
        int h = Hex(c);
        if (h < 0) return std::nullopt;
        v.push_back(h);
    }
    // Short forms pass the same digit twice: "#f80" reads as ff, 88 and 00, so f reaches exactly
    // 1.
    auto channel = [](int hi, int lo) { return static_cast<float>(hi * 16 + lo) / 255.f; };
    switch (v.size()) {
        case 3: return Color(channel(v[0], v[0]), channel(v[1], v[1]), channel(v[2], v[2]), 1);
        case 4: return Color(channel(v[0], v[0]), channel(v[1], v[1]), channel(v[2], v[2]), channel(v[3], v[3]));
        case 6: return Color(channel(v[0], v[1]), channel(v[2], v[3]), channel(v[4], v[5]), 1);
        case 8: return Color(channel(v[0], v[1]), channel(v[2], v[3]), channel(v[4], v[5]), channel(v[6], v[7]));
        default: return std::nullopt;
    }
}

std::string ToHtmlRGB(const Color& c) {
    // The clamp keeps each channel to two hex digits, which the 8-byte buffer relies on; 0.5
    // becomes 127.5, then 128, then "80".
    auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", b(c.r), b(c.g), b(c.b));
    return buf;
}

std::string NewGuid() {
    static std::mt19937_64 gen{std::random_device{}()};
    uint64_t hi = gen(), lo = gen();
    // Bits 12 to 15 of hi open the third group, so it starts with 4; the top two bits of lo make
    // the fourth start with 8, 9, a or b.
    hi = (hi & ~0xF000ull) | 0x4000ull;                       // version 4
    lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);       // variant 10
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return buf;
}

// ---- parsing ----

std::optional<bool> ParseBool(std::string_view t) {
    std::string lower(t);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<int64_t> ParseInt(std::string_view t) {
    if (t.empty()) return std::nullopt;
    // from_chars refuses a leading plus, so it is stripped here; a lone "+" then leaves nothing to
    // read and fails.
    if (t[0] == '+') t.remove_prefix(1);
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // A trailing character or a value beyond 64 bits fails: "12a" does not become 12.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view t) {
    if (t.empty()) return std::nullopt;
    if (t[0] == '+') t.remove_prefix(1);
    float v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(sep, start);
        // Empty pieces are kept: "a,,b" gives three, and empty text gives one.
        out.emplace_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches at each position, so the loop would never end.
    if (from.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Moves past the inserted text, so replacing "a" with "aa" ends.
        pos += to.size();
    }
    return text;
}

}  // namespace engine::text
