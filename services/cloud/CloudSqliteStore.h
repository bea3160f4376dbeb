#pragma once
// The embedded cloud's file: the JSON tree as one row per leaf keyed by its full path, and
// the users with their linked credentials. Every change is one transaction in WAL mode, so
// a killed process keeps every change that returned true. The file is an
// engine::SqliteDatabase: one that cannot be read as a database (on opening, or when a
// statement meets a damaged page) is moved aside, kept for a person, and a new one is made,
// with one error naming both files.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/SqliteDatabase.h"
#include "services/cloud/CloudTypes.h"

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

    bool IsOpen() const { return db.IsOpen(); }
    const std::string& File() const { return file; }
    // True while nothing was ever seeded into the file (a new file, or one made in place of a
    // damaged one).
    bool IsNew();
    void MarkSeeded();

    // Everything the file holds.
    struct Contents {
        nlohmann::json tree;
        size_t leafCount = 0;
        std::vector<CloudUser> users;
        std::vector<StoredCredential> credentials;
        std::vector<std::pair<std::string, std::string>> deviceUsers;
    };
    enum class LoadResult { OK, Replaced, Failed };
    // Reads the whole file. A step that fails is one error naming the file and the step:
    // Replaced when the file was damaged (moved aside; the new one is empty, and so is `out`),
    // Failed when it could not be read for another reason (`out` holds what was read).
    LoadResult Load(Contents& out);
    // The tree alone (tools and tests read it so); null when the file could not be read.
    nlohmann::json LoadTree();

    // Replaces the subtree at `path` by `value` (already normalised; null removes it).
    bool WriteTree(const std::string& path, const nlohmann::json& value, std::string& error);
    // How many times a damaged file was replaced since it was opened: whoever keeps a copy of
    // the contents writes it all again (WriteAll) when this grows.
    int Replacements() const { return replacements; }
    // Writes every part of `c` into the (new) file, in one transaction.
    bool WriteAll(const Contents& c);

    bool SaveUser(const CloudUser& user);
    bool DeleteUser(const std::string& uid);
    bool SaveCredential(const StoredCredential& c);
    bool SetDeviceUser(const std::string& device, const std::string& uid);

private:
    // Runs `sql` once per row of `bind`'s statement set-up; false (one error) on failure.
    template <class Bind>
    bool Run(const char* sql, const char* what, Bind&& bind, std::string* error = nullptr);
    template <class Row>
    bool Query(const char* sql, const char* step, Row&& row);
    bool Fail(int rc, const char* what, std::string* error);
    bool Exec(const char* sql, const char* what, std::string* error = nullptr);

    std::string file;
    engine::SqliteDatabase db;
    int replacements = 0;
};

}  // namespace services
