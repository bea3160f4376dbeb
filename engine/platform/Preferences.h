#pragma once
// Small durable values by key (int, float, string), as SDKs keep their settings. Each write is
// committed to "preferences.sqlite" in the data folder before it returns. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // The stored value, or `fallback` when the key is missing or holds another kind of value.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are durable already; kept for callers that ask for it.
    static void Save() {}
    // Closes the file (the next call opens the data folder's again); for tests and folder changes.
    static void Close();
};

}  // namespace engine
