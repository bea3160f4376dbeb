/*
 * Converts between key codes and their text names through one table indexed by the enum value.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// Entries must stay in the order of the enum. A missing name still compiles: the rest shift down
// and the last slot is left empty.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "Space", "Escape", "Return", "Tab", "Backspace", "Delete",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};
}  // namespace

// Values outside the table, Count included, give "None".
std::string_view KeyCodeName(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

// A linear search, which input scripts pay while loading, not during playback.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
