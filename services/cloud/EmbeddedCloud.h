#pragma once
// The cloud that `scripts/run` uses: offline, on this machine, kept in the data folder
// (CloudSqliteStore, file "cloud.db"). The first time its file is made it is seeded with
// the minimum app version, "Setting/Version/AOS" = "1.3.0".
#include <string>

#include "services/cloud/CloudApp.h"

namespace services {

class EmbeddedCloud {
public:
    static constexpr const char* kFileName = "cloud.db";
    static constexpr const char* kSeedVersionPath = "Setting/Version/AOS";
    static constexpr const char* kSeedVersion = "1.3.0";

    // Opens (making the folder and file when missing) the cloud kept in `folder`. An empty
    // folder gives a cloud in memory only; a file that cannot be opened is logged and the
    // cloud then runs in memory for this session.
    static CloudApp Open(const std::string& folder, const std::string& device = "local");
};

}  // namespace services
