/*
 * Sends each log line to every live capture and, from a set level up, to stderr. The template
 * loggers and both Exception forms end in Write, which holds one lock over the list of captures
 * and the printing, so lines from worker threads do not mix. A capture adds itself to that list
 * when built and takes itself off when destroyed, under the same lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>

namespace engine {

namespace {
std::vector<LogCapture*>& Captures() {
    // Built on first use, so a static object elsewhere may log or capture before main.
    static std::vector<LogCapture*> captures;
    return captures;
}
LogLevel printLevel = LogLevel::Info;
// A few services log from their worker threads.
std::mutex& WriteLock() {
    static std::mutex m;
    return m;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Not recursive, so nothing run under it may log.
    std::lock_guard<std::mutex> lock(WriteLock());
    for (LogCapture* c : Captures()) c->entries.push_back({level, std::string(text)});
    if (level >= printLevel) {
        // The precision is needed because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::Exception(std::string_view where, const std::exception& e) {
    Write(LogLevel::Exception, fmt::format("{}: {}", where, e.what()));
}

void Log::Exception(std::string_view where) { Write(LogLevel::Exception, fmt::format("{}: unknown exception", where)); }

void Log::SetPrintLevel(LogLevel level) { printLevel = level; }
LogLevel Log::PrintLevel() { return printLevel; }

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(WriteLock());
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(WriteLock());
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(LogLevel level, std::string_view needle) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && (needle.empty() || e.text.find(needle) != std::string::npos);
    }));
}

bool LogCapture::Contains(std::string_view needle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.text.find(needle) != std::string::npos; });
}

}  // namespace engine
