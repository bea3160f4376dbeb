#pragma once
// The embedded cloud's file: the JSON tree as one row per leaf keyed by its full path, and
// the users with their linked credentials. Every change is one transaction in WAL mode, so
// a killed process keeps every change that returned true (a power cut may lose the last few;
// the embedded cloud does not promise more).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/cloud/CloudTypes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace services {

struct StoredCredential {
    std::string provider;
    std::string subject;
    std::string uid;
};

class CloudSqliteStore {
public:
    // Opens (or makes) `file`. IsOpen() tells whether it worked; the error was logged.
    explicit CloudSqliteStore(const std::string& file);
    ~CloudSqliteStore();
    CloudSqliteStore(const CloudSqliteStore&) = delete;
    CloudSqliteStore& operator=(const CloudSqliteStore&) = delete;

    bool IsOpen() const { return db != nullptr; }
    // True the first time this file is opened (nothing was ever seeded into it).
    bool IsNew() const { return isNew; }
    void MarkSeeded();

    // Replaces the subtree at `path` by `value` (already normalised; null removes it).
    bool WriteTree(const std::string& path, const nlohmann::json& value, std::string& error);
    nlohmann::json LoadTree(size_t* leafCount = nullptr);

    bool SaveUser(const CloudUser& user);
    bool DeleteUser(const std::string& uid);
    bool SaveCredential(const StoredCredential& c);
    bool SetDeviceUser(const std::string& device, const std::string& uid);
    std::vector<CloudUser> LoadUsers();
    std::vector<StoredCredential> LoadCredentials();
    std::vector<std::pair<std::string, std::string>> LoadDeviceUsers();

private:
    void Close();
    bool Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    bool Fail(const char* what, std::string* error = nullptr);

    sqlite3* db = nullptr;
    std::string file;
    bool isNew = false;
    sqlite3_stmt* deleteSubtree = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* deleteLeaf = nullptr;
    sqlite3_stmt* insertLeaf = nullptr;
};

}  // namespace services
