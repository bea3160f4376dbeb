#pragma once
// The SDK's leveled logger. Each call reads the settings' level and writes only at or above
// its own: Error from 1, Warn from 2, Info from 3, Debug from 4. Below the level a call costs
// a compare and allocates nothing.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "game/sdk/OstranaSettings.h"

namespace Lumbrook {

class OstranaLogger {
public:
    static constexpr std::string_view OSTRANA_TAG = "[OSTRANA]";
    static constexpr std::string_view ERROR_TAG = "[ERROR]";
    static constexpr std::string_view WARN_TAG = "[WARN]";
    static constexpr std::string_view INFO_TAG = "[INFO]";
    static constexpr std::string_view DEBUG_TAG = "[DEBUG]";

    static bool Enabled(LogLevel level) { return OstranaSettings::GetLogLevel() >= level; }

    static void Error(std::string_view text) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, text);
    }
    static void Error(const std::exception& e) { Error(std::string_view(e.what())); }
    // Anything with a text form.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_base_of_v<std::exception, T>)
    static void Error(const T& object) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, fmt::format("{}", object));
    }
    static void Warn(std::string_view text) {
        if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, text);
    }
    static void Info(std::string_view text) {
        if (Enabled(LogLevel::Info)) Write(LogLevel::Info, text);
    }
    static void Debug(std::string_view text) {
        if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, text);
    }

    // The line's prefix: the SDK tag, the level tag, one blank.
    static std::string Prefix(LogLevel level);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace Lumbrook
