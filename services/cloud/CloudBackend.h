#pragma once
// What every client of one cloud shares: the JSON tree, the users and their linked
// credentials, which user each device is signed in as, and the value listeners. With a
// store it keeps all of that in SQLite (the embedded cloud); without, in memory (the test
// double). The access rules and the delivery of completions are the clients' business.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/cloud/CloudSqliteStore.h"
#include "services/cloud/CloudTypes.h"
#include "services/cloud/DataSnapshot.h"

namespace services {

class CloudBackend {
public:
    explicit CloudBackend(std::unique_ptr<CloudSqliteStore> store = nullptr);

    bool IsPersistent() const { return store && store->IsOpen(); }
    CloudSqliteStore* Store() { return store.get(); }

    // ---- tree ----
    DataSnapshot Read(const std::string& path) const;
    const nlohmann::json* Find(const std::string& path) const;
    // Replaces the subtree at `path` (normalised already; null removes it and any parent
    // left empty). Stored first, so a failed store changes nothing. Then tells listeners.
    bool Write(const std::string& path, const nlohmann::json& value, std::string& error);
    size_t NodeCount() const;

    // ---- listeners ----
    using ListenerFn = std::function<void(const DataSnapshot&)>;
    uint64_t AddListener(std::string path, ListenerFn fn);
    void RemoveListener(uint64_t id);
    size_t ListenerCount() const { return listeners.size(); }

    // ---- users ----
    std::optional<CloudUser> FindUser(const std::string& uid) const;
    CloudUser CreateUser(bool anonymous, std::string displayName, std::string email);
    // Owner uid of a provider's subject, or empty.
    std::string CredentialOwner(const std::string& provider, const std::string& subject) const;
    bool LinkCredential(const std::string& uid, const std::string& provider, const std::string& subject,
                        const std::string& displayName, const std::string& email, std::string& error);
    void DeleteUser(const std::string& uid);
    std::string DeviceUser(const std::string& device) const;
    void SetDeviceUser(const std::string& device, const std::string& uid);

private:
    struct Listener {
        uint64_t id;
        std::string path;
        std::shared_ptr<ListenerFn> fn;
    };
    void Notify(const std::string& path);
    // After a store call that failed: when the store replaced a damaged file meanwhile,
    // writes everything held here into the new one.
    void Restore();

    std::unique_ptr<CloudSqliteStore> store;
    int replacementsSeen = 0;
    nlohmann::json root;
    std::vector<Listener> listeners;
    uint64_t nextListener = 1;

    std::map<std::string, CloudUser> users;
    std::map<std::pair<std::string, std::string>, std::string> credentials;  // (provider, subject) -> uid
    std::map<std::string, std::string> deviceUsers;
};

// A random user id: 28 letters and digits from the secure source.
std::string MakeCloudUserId();

}  // namespace services
