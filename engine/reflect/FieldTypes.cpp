/*
 * Keeps the process-wide table of layer names, turns names into layer indices and bit masks, and
 * converts local date-times to and from text. Lookups and setters share the one table behind
 * LayerNames(), so renaming a layer changes later lookups but not masks already computed. Date
 * parsing moves a single position through the text with helpers that advance it only on success,
 * then checks the calendar ranges at the end.
 */
#include "engine/reflect/FieldTypes.h"

#include "engine/core/Log.h"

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
// Built on first use, so a lookup made during static initialisation elsewhere still finds the
// built-in names.
std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInLayers();
    return names;
}

// Takes exactly `digits` characters. For "3-" with two digits from_chars stops after the 3, and
// the pointer check refuses it.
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
// `month` must already be 1 to 12, because it indexes the table. 2000 counts as a leap year, 1900
// does not.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty text, so without this test an empty name would match the first of
    // them, layer 3 in the built-in table.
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

namespace {
template <class Names>
int MaskOf(const Names& names) {
    int mask = 0;
    for (const auto& n : names) {
        int l = LayerMask::NameToLayer(n);
        if (l < 0) {
            Log::Error("LayerMask.GetMask: no layer named '{}'", n);
            continue;
        }
        // {"Default", "UI"} sets bits 0 and 5: 1 | 32 = 33.
        mask |= 1 << l;
    }
    return mask;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }

void LayerMask::SetLayerNames(const std::array<std::string, kLayerCount>& names) { LayerNames() = names; }
void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer {} is out of range 0..31; name '{}' not set", layer, name);
        return;
    }
    LayerNames()[layer] = std::move(name);
}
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
        // Seconds may be left out: "2024-03-01 09:30" keeps second at 0.
        if (p < s.size() && (!Expect(s, p, ':') || !ReadInt(s, p, 2, t.second))) return std::nullopt;
        if (p != s.size()) return std::nullopt;
    }
    // The month is tested first so that DaysIn never gets a bad index. 2024-02-29 passes,
    // 2023-02-29 is refused.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace engine
