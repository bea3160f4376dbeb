/*
 * Builds the tagged line for an SDK message and hands it to the engine's log; the wrappers in the
 * header have already compared levels, so nothing is filtered here.
 */
#include "game/sdk/OstranaLogger.h"

#include "engine/core/Log.h"

namespace Lumbrook {

std::string OstranaLogger::Prefix(LogLevel level) {
    // Error gives "[OSTRANA][ERROR] " with its closing blank; None adds no level tag.
    std::string p(OSTRANA_TAG);
    switch (level) {
        case LogLevel::Error: p += ERROR_TAG; break;
        case LogLevel::Warning: p += WARN_TAG; break;
        case LogLevel::Info: p += INFO_TAG; break;
        case LogLevel::Debug: p += DEBUG_TAG; break;
        case LogLevel::None: break;
    }
    p += ' ';
    return p;
}

void OstranaLogger::Write(LogLevel level, std::string_view text) {
    std::string line = Prefix(level);
    line += text;
    // Info and Debug are plain lines of the engine's log.
    switch (level) {
        case LogLevel::Error: engine::Log::Write(engine::LogLevel::Error, line); break;
        case LogLevel::Warning: engine::Log::Write(engine::LogLevel::Warning, line); break;
        default: engine::Log::Write(engine::LogLevel::Info, line); break;
    }
}

}  // namespace Lumbrook
