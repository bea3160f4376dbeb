#pragma once
// What the fuzz targets share: a scratch folder (in memory when the machine has one, so
// that SQLite's syncs cost nothing), quiet logs, and a check that stops the run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline std::filesystem::path ScratchFolder(const char* name) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                : std::filesystem::temp_directory_path();
    std::filesystem::path dir = base / (std::string("islands-fuzz-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

// Errors are what bad input should give; printing each would slow the run to a crawl.
inline void QuietLogs() { engine::Log::SetPrintLevel(engine::LogLevel::Exception); }

// A broken promise of the code under test: print it and stop, so the fuzzer keeps the input.
#define FUZZ_CHECK(cond, what)                                              \
    do {                                                                    \
        if (!(cond)) {                                                      \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #cond); \
            std::abort();                                                   \
        }                                                                   \
    } while (0)

}  // namespace fuzz
