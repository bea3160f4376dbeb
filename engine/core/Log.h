#pragma once
// Log lines go to one sink: stderr by default, and to every active LogCapture (tests read
// those). Errors never throw: a failing step logs and returns a safe value.
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }
    // A caught exception: `where` names the boundary that caught it (an Update, a listener...).
    static void Exception(std::string_view where, const std::exception& e);
    static void Exception(std::string_view where);  // for catch (...)

    // Lines below this level are not printed to stderr (they still reach captures).
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();
};

// Collects every line written while it lives. Nested captures all receive the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    // Number of lines at `level` (exactly) whose text contains `needle`.
    int Count(LogLevel level, std::string_view needle = {}) const;
    int Errors() const { return Count(LogLevel::Error) + Count(LogLevel::Exception); }
    bool Contains(std::string_view needle) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
};

}  // namespace engine
