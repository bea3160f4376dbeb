/*
 * Builds a cloud kept in a file, or in memory alone when there is no folder or the file does not
 * open. Open hands the store to a backend, seeds it if needed, then wraps it in a client for the
 * returned app.
 */
#include "services/cloud/EmbeddedCloud.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "services/cloud/CloudClient.h"

namespace services {

CloudApp EmbeddedCloud::Open(const std::string& folder, const std::string& device) {
    std::unique_ptr<CloudSqliteStore> store;
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // Not fatal here: opening the file below decides whether the session gets a store.
        if (ec) engine::Log::Error("Cloud: cannot make the data folder \"{}\": {}", folder, ec.message());
        store = std::make_unique<CloudSqliteStore>((std::filesystem::path(folder) / kFileName).string());
        if (!store->IsOpen()) {
            engine::Log::Error("Cloud: \"{}\" could not be opened; this session's cloud lives in memory", folder);
            store.reset();
        }
    }
    // Loaded first: a damaged file is replaced by a new one while it is read.
    auto backend = std::make_shared<CloudBackend>(std::move(store));
    // Without a store nothing persists, so a memory cloud is seeded on every Open.
    if (!backend->Store() || backend->Store()->IsNew()) {
        std::string error;
        backend->Write(kSeedVersionPath, kSeedVersion, error);
        if (backend->Store()) backend->Store()->MarkSeeded();
    }
    return CloudApp(std::make_shared<CloudClient>(std::move(backend), nullptr, device, 0));
}

}  // namespace services
