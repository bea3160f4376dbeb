#include "engine/reflect/FieldTypes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount> BuiltInLayers() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInLayers();
    return names;
}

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
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& n = LayerNames();
    for (int i = 0; i < kLayerCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return LayerNames()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void LayerMask::SetLayerNames(const std::array<std::string, kLayerCount>& names) { LayerNames() = names; }
void LayerMask::ResetLayerNames() { LayerNames() = BuiltInLayers(); }
std::array<std::string, LayerMask::kLayerCount> LayerMask::BuiltInLayerNames() { return BuiltInLayers(); }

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
        if (p < s.size() && (!Expect(s, p, ':') || !ReadInt(s, p, 2, t.second))) return std::nullopt;
        if (p != s.size()) return std::nullopt;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<Color> ParseHexColor(std::string_view s) {
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned v = 0;
        auto r = std::from_chars(s.data() + 2 * i, s.data() + 2 * i + 2, v, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + 2 * i + 2) return std::nullopt;
        c[i] = static_cast<float>(v) / 255.f;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

std::string ToHexColor(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    if (b(c.a) == 255) return fmt::format("#{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b));
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b), b(c.a));
}

}  // namespace engine
