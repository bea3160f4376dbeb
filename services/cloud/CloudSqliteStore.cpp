/*
 * Keeps the tree, users, credentials and signed-in devices in an SQLite file. The tree is stored
 * flat, one row per leaf under its full path; WriteTree and WriteAll flatten it and Load rebuilds
 * the nesting. Run, Query and Exec pass a failed step to Fail, which may have a damaged file
 * replaced and counts that. Load compares the count before and after to tell a replaced file from
 * a plain failure. Changes that span several rows run in one transaction, rolled back if a step
 * fails.
 */
#include "services/cloud/CloudSqliteStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "services/cloud/CloudPath.h"

namespace services {

namespace {
// IF NOT EXISTS lets the same text run on a new or an existing file. WITHOUT ROWID stores rows in
// primary key order, so a subtree's paths lie together. The credential key is provider plus
// subject, so one such pair leads to one uid at most.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS node(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS user(uid TEXT PRIMARY KEY, display_name TEXT NOT NULL,"
    " email TEXT NOT NULL, anonymous INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS credential(provider TEXT NOT NULL, subject TEXT NOT NULL,"
    " uid TEXT NOT NULL, PRIMARY KEY(provider, subject)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS device(device TEXT PRIMARY KEY, uid TEXT NOT NULL) WITHOUT ROWID;";

// OR REPLACE makes these statements serve for both a new row and a changed one.
constexpr const char* kInsertLeaf = "INSERT OR REPLACE INTO node(path, value) VALUES(?1, ?2)";
constexpr const char* kSaveUser = "INSERT OR REPLACE INTO user(uid, display_name, email, anonymous) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kSaveCredential = "INSERT OR REPLACE INTO credential(provider, subject, uid) VALUES(?1, ?2, ?3)";
constexpr const char* kSaveDevice = "INSERT OR REPLACE INTO device(device, uid) VALUES(?1, ?2)";

// Appends one (path, JSON text) pair per leaf: {"a": {"b": 1, "c": "x"}} under "p" gives p/a/b
// with 1 and p/a/c with "x", quotes included. An empty object adds nothing. Nulls are not filtered
// here, and Load skips a stored null, so values should be normalised before they come in.
void CollectLeaves(const nlohmann::json& v, std::string& path,
                   std::vector<std::pair<std::string, std::string>>& out) {
    if (!v.is_object()) {
        out.emplace_back(path, v.dump());
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const size_t mark = path.size();
        if (!path.empty()) path += '/';
        path += it.key();
        CollectLeaves(it.value(), path, out);
        // One buffer serves the whole recursion; cutting it back removes this key before the next
        // sibling's is added.
        path.resize(mark);
    }
}
}  // namespace

CloudSqliteStore::CloudSqliteStore(const std::string& f) : file(f), db(f, kSchema, "Cloud") {}

// Returns false in each case, so callers can end with `ok || Fail(...)`. The error text is read
// first because recovery replaces the database it comes from.
bool CloudSqliteStore::Fail(int rc, const char* what, std::string* error) {
    std::string text = fmt::format("Cloud: {} failed in \"{}\": {}", what, file, db.ErrorText());
    if (db.RecoverIfCorrupt(rc, what)) {
        // Load watches this count to notice a replacement during its queries.
        ++replacements;
        text += " (the file was damaged and is replaced)";
    } else {
        engine::Log::Error("{}", text);
    }
    if (error) *error = text;
    return false;
}

bool CloudSqliteStore::Exec(const char* sql, const char* what, std::string* error) {
    if (!db.IsOpen()) {
        if (error) *error = "Cloud: the database file is not open";
        return false;
    }
    int rc = sqlite3_exec(db.Handle(), sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Fail(rc, what, error);
}

// For statements that return no rows: anything but SQLITE_DONE counts as failure, a result row
// included.
template <class Bind>
bool CloudSqliteStore::Run(const char* sql, const char* what, Bind&& bind, std::string* error) {
    engine::SqliteStatement* s = db.Prepare(sql);
    if (!s) {
        if (error) *error = fmt::format("Cloud: {} failed in \"{}\": {}", what, file, db.ErrorText());
        return false;
    }
    bind(*s);
    int rc = s->Step();
    // Step's code is already saved, so the statement can be reset before Fail possibly replaces
    // the file beneath it.
    s->Reset();
    return rc == SQLITE_DONE || Fail(rc, what, error);
}

// Calls `row` for each result as it is read. An error halfway therefore leaves the caller with the
// rows seen so far, and the false return is the only sign of that.
template <class Row>
bool CloudSqliteStore::Query(const char* sql, const char* step, Row&& row) {
    engine::SqliteStatement* s = db.Prepare(sql);
    if (!s) return false;  // reported by Prepare
    int rc;
    while ((rc = s->Step()) == SQLITE_ROW) row(*s);
    s->Reset();
    return rc == SQLITE_DONE || Fail(rc, step, nullptr);
}

bool CloudSqliteStore::IsNew() {
    bool seeded = false;
    // Only the row's presence counts; its value is not looked at.
    Query("SELECT value FROM meta WHERE key='seeded'", "reading the seed mark",
          [&](engine::SqliteStatement&) { seeded = true; });
    return !seeded;
}

void CloudSqliteStore::MarkSeeded() {
    Run("INSERT OR REPLACE INTO meta(key, value) VALUES('seeded', '1')", "marking the seed",
        [](engine::SqliteStatement&) {});
}

// A row that cannot be used is logged and skipped, and the result can still be OK. After Failed,
// `out` may hold part of the data, so it should be used only with OK.
CloudSqliteStore::LoadResult CloudSqliteStore::Load(Contents& out) {
    out = Contents{};
    if (!db.IsOpen()) return LoadResult::Failed;
    const int before = replacements;
    bool ok = Query("SELECT path, value FROM node", "reading the tree", [&](engine::SqliteStatement& s) {
        std::string path = s.ColumnText(0);
        engine::JsonTextError bad;
        std::optional<nlohmann::json> v = engine::ParseJsonText(s.ColumnText(1), bad);
        // Rows hold single leaves, so an object or array here cannot have come from flattening a
        // value.
        if (!v || v->is_null() || v->is_object() || v->is_array()) {
            engine::Log::Error("Cloud: unreadable value at \"{}\" in \"{}\"; skipped", path, file);
            return;
        }
        nlohmann::json* at = &out.tree;
        // Walks down from the root, adding levels as needed: "a/b" with 1 builds {"a": {"b": 1}}.
        // An empty path has no keys, so its value becomes the whole tree.
        for (const std::string& k : cloudpath::Split(path)) {
            // A new level starts as null, and a leaf may stand in the way; indexing a string or
            // number by key would throw, so it becomes an object first.
            if (!at->is_object()) *at = nlohmann::json::object();
            at = &(*at)[k];
        }
        *at = std::move(*v);
        ++out.leafCount;
    });
    // Each query runs only if the ones before it succeeded, so a replaced file is not read on as
    // if it were the old one.
    ok = ok && Query("SELECT uid, display_name, email, anonymous FROM user", "reading the users",
                     [&](engine::SqliteStatement& s) {
                         CloudUser u;
                         u.userId = s.ColumnText(0);
                         u.displayName = s.ColumnText(1);
                         u.email = s.ColumnText(2);
                         u.isAnonymous = s.ColumnInt(3) != 0;
                         out.users.push_back(std::move(u));
                     });
    ok = ok && Query("SELECT provider, subject, uid FROM credential", "reading the credentials",
                     [&](engine::SqliteStatement& s) {
                         out.credentials.push_back({s.ColumnText(0), s.ColumnText(1), s.ColumnText(2)});
                     });
    ok = ok && Query("SELECT device, uid FROM device", "reading the signed-in devices",
                     [&](engine::SqliteStatement& s) { out.deviceUsers.emplace_back(s.ColumnText(0), s.ColumnText(1)); });
    if (ok) return LoadResult::OK;
    // The file changed during the load, so rows already read belong to the old one and are
    // dropped.
    if (replacements != before) {
        out = Contents{};
        return LoadResult::Replaced;
    }
    return LoadResult::Failed;
}

nlohmann::json CloudSqliteStore::LoadTree() {
    Contents c;
    // Null stands for a failed load as well as an empty tree; callers that must tell them apart
    // need Load.
    if (Load(c) != LoadResult::OK) return nlohmann::json();
    return std::move(c.tree);
}

// Replaces everything at and below `path` with `value`; null only deletes. The path must be
// normalised, since rows are matched by its exact text.
bool CloudSqliteStore::WriteTree(const std::string& path, const nlohmann::json& value, std::string& error) {
    if (!db.IsOpen()) {
        error = "Cloud: the database file is not open";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> leaves;
    if (!value.is_null()) {
        // A copy, because CollectLeaves extends and trims the string it is given.
        std::string p = path;
        CollectLeaves(value, p, leaves);
    }
    // IMMEDIATE takes the write lock at once, so a busy file fails here and not after some rows
    // have changed.
    if (!Exec("BEGIN IMMEDIATE", "begin", &error)) return false;
    // The inner lambda keeps a reference to the string, which must therefore live until Run
    // returns.
    auto bindPath = [](const std::string& p) { return [&p](engine::SqliteStatement& s) { s.Bind(1, p); }; };
    bool ok = true;
    if (path.empty()) {
        // The root needs its own statement: with an empty path the range below would run from "/"
        // to "0" and miss ordinary keys.
        ok = Run("DELETE FROM node", "write", [](engine::SqliteStatement&) {}, &error);
    } else {
        // '0' is the character right after '/', so the range holds just the paths that start with
        // "path/". For "a/b" it covers "a/b/c" but not "a/bc" or "a/b-c". Unlike LIKE, it gives
        // '%' and '_' in keys no special meaning.
        ok = Run("DELETE FROM node WHERE path = ?1 OR (path >= ?1 || '/' AND path < ?1 || '0')", "write",
                 bindPath(path), &error);
        // A leaf standing where a parent of the new value goes is replaced by it.
        if (!value.is_null()) {
            // For "a/b/c" this removes rows stored exactly at "a" and "a/b". A null write skips
            // it: deleting "a/b" must not remove a plain value held at "a".
            for (size_t i = path.find('/'); ok && i != std::string::npos; i = path.find('/', i + 1)) {
                const std::string parent = path.substr(0, i);
                ok = Run("DELETE FROM node WHERE path = ?1", "write", bindPath(parent), &error);
            }
        }
    }
    for (size_t i = 0; ok && i < leaves.size(); ++i)
        ok = Run(kInsertLeaf, "write",
                 [&](engine::SqliteStatement& s) { s.Bind(1, leaves[i].first).Bind(2, leaves[i].second); }, &error);
    // A failed COMMIT can leave the transaction open, so it clears `ok` and goes through the same
    // rollback check as a failed write.
    if (ok) ok = Exec("COMMIT", "commit", &error);
    // After a replaced file there is no transaction left to roll back.
    if (!ok && db.IsOpen() && !sqlite3_get_autocommit(db.Handle())) sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// Nothing is deleted first: rows with the same key are overwritten and others stay, so the file
// equals `c` afterwards only if it was empty.
bool CloudSqliteStore::WriteAll(const Contents& c) {
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", "begin")) return false;
    std::vector<std::pair<std::string, std::string>> leaves;
    if (!c.tree.is_null()) {
        std::string p;
        CollectLeaves(c.tree, p, leaves);
    }
    bool ok = true;
    for (size_t i = 0; ok && i < leaves.size(); ++i)
        ok = Run(kInsertLeaf, "write",
                 [&](engine::SqliteStatement& s) { s.Bind(1, leaves[i].first).Bind(2, leaves[i].second); });
    for (size_t i = 0; ok && i < c.users.size(); ++i) {
        const CloudUser& u = c.users[i];
        ok = Run(kSaveUser, "saving a user", [&](engine::SqliteStatement& s) {
            s.Bind(1, u.userId).Bind(2, u.displayName).Bind(3, u.email).Bind(4, int64_t{u.isAnonymous ? 1 : 0});
        });
    }
    for (size_t i = 0; ok && i < c.credentials.size(); ++i) {
        const StoredCredential& cr = c.credentials[i];
        ok = Run(kSaveCredential, "saving a credential",
                 [&](engine::SqliteStatement& s) { s.Bind(1, cr.provider).Bind(2, cr.subject).Bind(3, cr.uid); });
    }
    for (size_t i = 0; ok && i < c.deviceUsers.size(); ++i) {
        const auto& entry = c.deviceUsers[i];
        ok = Run(kSaveDevice, "saving the current user",
                 [&](engine::SqliteStatement& s) { s.Bind(1, entry.first).Bind(2, entry.second); });
    }
    // Part of the same transaction, so if the writing is cut short the mark is missing too and
    // IsNew still answers true.
    ok = ok && Run("INSERT OR REPLACE INTO meta(key, value) VALUES('seeded', '1')", "marking the seed",
                   [](engine::SqliteStatement&) {});
    if (ok) ok = Exec("COMMIT", "commit");
    // Autocommit is off only while a transaction is open. If SQLite has already rolled back by
    // itself, a second ROLLBACK would be an error.
    if (!ok && db.IsOpen() && !sqlite3_get_autocommit(db.Handle())) sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool CloudSqliteStore::SaveUser(const CloudUser& u) {
    if (!db.IsOpen()) return false;
    return Run(kSaveUser, "saving a user", [&](engine::SqliteStatement& s) {
        s.Bind(1, u.userId).Bind(2, u.displayName).Bind(3, u.email).Bind(4, int64_t{u.isAnonymous ? 1 : 0});
    });
}

// The three deletes share a transaction so that no credential or device row is left pointing at a
// user who is gone. The user's data in the tree is not touched.
bool CloudSqliteStore::DeleteUser(const std::string& uid) {
    if (!db.IsOpen() || !Exec("BEGIN IMMEDIATE", "deleting a user")) return false;
    bool ok = true;
    for (const char* sql : {"DELETE FROM user WHERE uid = ?1", "DELETE FROM credential WHERE uid = ?1",
                            "DELETE FROM device WHERE uid = ?1"})
        ok = ok && Run(sql, "deleting a user", [&](engine::SqliteStatement& s) { s.Bind(1, uid); });
    if (ok) ok = Exec("COMMIT", "deleting a user");
    if (!ok && db.IsOpen() && !sqlite3_get_autocommit(db.Handle())) sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// Saving a known provider and subject with another uid moves the credential to that user.
bool CloudSqliteStore::SaveCredential(const StoredCredential& c) {
    if (!db.IsOpen()) return false;
    return Run(kSaveCredential, "saving a credential",
               [&](engine::SqliteStatement& s) { s.Bind(1, c.provider).Bind(2, c.subject).Bind(3, c.uid); });
}

bool CloudSqliteStore::SetDeviceUser(const std::string& device, const std::string& uid) {
    if (!db.IsOpen()) return false;
    // An empty uid means signed out. The row is removed, not stored blank, so Load lists only
    // devices that have a user.
    if (uid.empty())
        return Run("DELETE FROM device WHERE device = ?1", "saving the current user",
                   [&](engine::SqliteStatement& s) { s.Bind(1, device); });
    return Run(kSaveDevice, "saving the current user",
               [&](engine::SqliteStatement& s) { s.Bind(1, device).Bind(2, uid); });
}

}  // namespace services
