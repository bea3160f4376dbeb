#include "services/cloud/CloudSqliteStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "services/cloud/CloudPath.h"

namespace services {

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS node(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS user(uid TEXT PRIMARY KEY, display_name TEXT NOT NULL,"
    " email TEXT NOT NULL, anonymous INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS credential(provider TEXT NOT NULL, subject TEXT NOT NULL,"
    " uid TEXT NOT NULL, PRIMARY KEY(provider, subject)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS device(device TEXT PRIMARY KEY, uid TEXT NOT NULL) WITHOUT ROWID;";

std::string Text(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s, col)) : std::string();
}

void Bind(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

// Runs a prepared statement that returns no rows, leaving it ready for the next use.
bool Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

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
        path.resize(mark);
    }
}
}  // namespace

CloudSqliteStore::CloudSqliteStore(const std::string& f) : file(f) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        engine::Log::Error("Cloud: cannot open \"{}\": {}", file, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with NORMAL sync: a commit is in the log before COMMIT returns, so a killed
    // process loses nothing; only a power cut could drop the newest commits.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema)) {
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    sqlite3_stmt* s = Prepare("SELECT value FROM meta WHERE key='seeded'");
    if (!s) {
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    isNew = sqlite3_step(s) != SQLITE_ROW;
    sqlite3_finalize(s);
    deleteSubtree = Prepare("DELETE FROM node WHERE path = ?1 OR (path >= ?1 || '/' AND path < ?1 || '0')");
    deleteAll = Prepare("DELETE FROM node");
    deleteLeaf = Prepare("DELETE FROM node WHERE path = ?1");
    insertLeaf = Prepare("INSERT OR REPLACE INTO node(path, value) VALUES(?1, ?2)");
    if (!deleteSubtree || !deleteAll || !deleteLeaf || !insertLeaf) Close();
}

CloudSqliteStore::~CloudSqliteStore() { Close(); }

void CloudSqliteStore::Close() {
    for (sqlite3_stmt** s : {&deleteSubtree, &deleteAll, &deleteLeaf, &insertLeaf}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
}

bool CloudSqliteStore::Fail(const char* what, std::string* error) {
    std::string text = fmt::format("Cloud: {} failed in \"{}\": {}", what, file, db ? sqlite3_errmsg(db) : "closed");
    engine::Log::Error("{}", text);
    if (error) *error = text;
    return false;
}

bool CloudSqliteStore::Exec(const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        engine::Log::Error("Cloud: \"{}\": {}", file, msg ? msg : "error");
        sqlite3_free(msg);
        return false;
    }
    return true;
}

sqlite3_stmt* CloudSqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        Fail("prepare");
        return nullptr;
    }
    return s;
}

void CloudSqliteStore::MarkSeeded() {
    if (db) Exec("INSERT OR REPLACE INTO meta(key, value) VALUES('seeded', '1')");
    isNew = false;
}

bool CloudSqliteStore::WriteTree(const std::string& path, const nlohmann::json& value, std::string& error) {
    if (!db) {
        error = "Cloud: the database file is not open";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> leaves;
    if (!value.is_null()) {
        std::string p = path;
        CollectLeaves(value, p, leaves);
    }
    if (!Exec("BEGIN IMMEDIATE")) return Fail("begin", &error);
    bool ok = true;
    if (path.empty()) {
        ok = Run(deleteAll);
    } else {
        Bind(deleteSubtree, 1, path);
        ok = Run(deleteSubtree);
        // A leaf standing where a parent of the new value goes is replaced by it.
        if (!value.is_null()) {
            for (size_t i = path.find('/'); ok && i != std::string::npos; i = path.find('/', i + 1)) {
                Bind(deleteLeaf, 1, path.substr(0, i));
                ok = Run(deleteLeaf);
            }
        }
    }
    for (size_t i = 0; ok && i < leaves.size(); ++i) {
        Bind(insertLeaf, 1, leaves[i].first);
        Bind(insertLeaf, 2, leaves[i].second);
        ok = Run(insertLeaf);
    }
    if (!ok) {
        Fail("write", &error);
        Exec("ROLLBACK");
        return false;
    }
    if (!Exec("COMMIT")) {
        Fail("commit", &error);
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

nlohmann::json CloudSqliteStore::LoadTree(size_t* leafCount) {
    nlohmann::json root;
    if (leafCount) *leafCount = 0;
    if (!db) return root;
    sqlite3_stmt* s = Prepare("SELECT path, value FROM node");
    if (!s) return root;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string path = Text(s, 0);
        nlohmann::json v = nlohmann::json::parse(Text(s, 1), nullptr, false);
        if (v.is_discarded() || v.is_null() || v.is_object() || v.is_array()) {
            engine::Log::Error("Cloud: unreadable value at \"{}\" in \"{}\"; skipped", path, file);
            continue;
        }
        nlohmann::json* at = &root;
        for (const std::string& k : cloudpath::Split(path)) {
            if (!at->is_object()) *at = nlohmann::json::object();
            at = &(*at)[k];
        }
        *at = std::move(v);
        if (leafCount) ++*leafCount;
    }
    sqlite3_finalize(s);
    return root;
}

bool CloudSqliteStore::SaveUser(const CloudUser& u) {
    if (!db) return false;
    sqlite3_stmt* s = Prepare("INSERT OR REPLACE INTO user(uid, display_name, email, anonymous) VALUES(?1, ?2, ?3, ?4)");
    if (!s) return false;
    Bind(s, 1, u.userId);
    Bind(s, 2, u.displayName);
    Bind(s, 3, u.email);
    sqlite3_bind_int(s, 4, u.isAnonymous ? 1 : 0);
    bool ok = Run(s);
    sqlite3_finalize(s);
    return ok || Fail("saving a user");
}

bool CloudSqliteStore::DeleteUser(const std::string& uid) {
    if (!db) return false;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const char* sql : {"DELETE FROM user WHERE uid = ?1", "DELETE FROM credential WHERE uid = ?1",
                            "DELETE FROM device WHERE uid = ?1"}) {
        sqlite3_stmt* s = Prepare(sql);
        if (!s) {
            ok = false;
            break;
        }
        Bind(s, 1, uid);
        ok = Run(s) && ok;
        sqlite3_finalize(s);
    }
    if (!ok || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return Fail("deleting a user");
    }
    return true;
}

bool CloudSqliteStore::SaveCredential(const StoredCredential& c) {
    if (!db) return false;
    sqlite3_stmt* s = Prepare("INSERT OR REPLACE INTO credential(provider, subject, uid) VALUES(?1, ?2, ?3)");
    if (!s) return false;
    Bind(s, 1, c.provider);
    Bind(s, 2, c.subject);
    Bind(s, 3, c.uid);
    bool ok = Run(s);
    sqlite3_finalize(s);
    return ok || Fail("saving a credential");
}

bool CloudSqliteStore::SetDeviceUser(const std::string& device, const std::string& uid) {
    if (!db) return false;
    sqlite3_stmt* s = uid.empty() ? Prepare("DELETE FROM device WHERE device = ?1")
                                  : Prepare("INSERT OR REPLACE INTO device(device, uid) VALUES(?1, ?2)");
    if (!s) return false;
    Bind(s, 1, device);
    if (!uid.empty()) Bind(s, 2, uid);
    bool ok = Run(s);
    sqlite3_finalize(s);
    return ok || Fail("saving the current user");
}

std::vector<CloudUser> CloudSqliteStore::LoadUsers() {
    std::vector<CloudUser> out;
    if (!db) return out;
    sqlite3_stmt* s = Prepare("SELECT uid, display_name, email, anonymous FROM user");
    if (!s) return out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        CloudUser u;
        u.userId = Text(s, 0);
        u.displayName = Text(s, 1);
        u.email = Text(s, 2);
        u.isAnonymous = sqlite3_column_int(s, 3) != 0;
        out.push_back(std::move(u));
    }
    sqlite3_finalize(s);
    return out;
}

std::vector<StoredCredential> CloudSqliteStore::LoadCredentials() {
    std::vector<StoredCredential> out;
    if (!db) return out;
    sqlite3_stmt* s = Prepare("SELECT provider, subject, uid FROM credential");
    if (!s) return out;
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back({Text(s, 0), Text(s, 1), Text(s, 2)});
    sqlite3_finalize(s);
    return out;
}

std::vector<std::pair<std::string, std::string>> CloudSqliteStore::LoadDeviceUsers() {
    std::vector<std::pair<std::string, std::string>> out;
    if (!db) return out;
    sqlite3_stmt* s = Prepare("SELECT device, uid FROM device");
    if (!s) return out;
    while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(Text(s, 0), Text(s, 1));
    sqlite3_finalize(s);
    return out;
}

}  // namespace services
