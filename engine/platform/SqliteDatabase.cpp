/*
 * Owns the SQLite connection to one file and swaps the file for a new one when it turns out to be
 * damaged. The constructor opens and checks it; corruption leads to MoveAside, while other
 * failures leave the object without a connection, and Prepare and Exec then return nullptr or
 * false. RecoverIfCorrupt takes the same path for damage met later. Prepared statements are cached
 * by their SQL and end with the connection, so a pointer from Prepare must not be used after a
 * recovery.
 */
#include "engine/platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

// ---- statement ----

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt); }

// Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the text, so the
// view need not outlive this call.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    sqlite3_bind_double(stmt, index, value);
    return *this;
}

int SqliteStatement::Step() { return sqlite3_step(stmt); }

void SqliteStatement::Reset() {
    sqlite3_reset(stmt);
    // sqlite3_reset keeps the bound values; clearing them stops a cached statement from carrying
    // them into its next use.
    sqlite3_clear_bindings(stmt);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt, column); }
int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt, column); }
double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt, column); }

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size, because fetching may convert the value and change its
    // length. Using the size keeps zero bytes inside the text.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

// ---- database ----

namespace {

// Runs one statement and hands back its first text result (for PRAGMAs that answer).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        // Copied here because finalizing the statement frees the text. A statement without rows
        // leaves the output as it was.
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file_, std::string schema_, std::string label_)
    : file(std::move(file_)), schema(std::move(schema_)), label(std::move(label_)) {
    std::string why;
    switch (TryOpen(why)) {
        case OpenResult::OK:
            break;
        case OpenResult::CORRUPT:
            // MoveAside also opens the replacement and logs the outcome, so nothing is left to do
            // here.
            MoveAside(why);
            break;
        case OpenResult::FAILED:
            Log::Error("{}: cannot open {} ({}); nothing will be saved", label, file.string(), why);
            break;
    }
}

SqliteDatabase::~SqliteDatabase() { Close(); }

bool SqliteDatabase::IsCorruption(int rc) {
    // Extended codes carry the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteDatabase::OpenResult SqliteDatabase::TryOpen(std::string& why) {
    std::error_code ec;
    // SQLite creates the file but not its folders. A bare file name has no parent path and skips
    // this.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        why = ec.message();
        return OpenResult::FAILED;
    }
    // A file this open makes holds nothing that could be damaged: it skips the check.
    const bool existed = std::filesystem::file_size(file, ec) > 0 && !ec;
    // For a missing file file_size returns its largest value and sets ec, hence the second half of
    // the test above. That is no failure, and an empty file counts as new too.
    ec.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and has to be closed.
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Close();
        return OpenResult::FAILED;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5000 ms for another connection's lock before reporting the database as busy.
    sqlite3_busy_timeout(db, 5000);
    auto fail = [&](int code) {
        // The message belongs to the connection, so it is copied before Close.
        why = sqlite3_errmsg(db);
        Close();
        return IsCorruption(code) ? OpenResult::CORRUPT : OpenResult::FAILED;
    };
    // Opening does not read the file yet; one that is not a database first shows up as an error
    // from the statements below.
    std::string answer;
    // WAL with a full sync: a commit is fsynced into the log before it is acknowledged.
    if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // Runs at every open, so the schema must tolerate tables that already exist.
    if ((rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (!existed) return OpenResult::OK;
    answer.clear();
    if ((rc = QueryText(db, "PRAGMA quick_check", answer)) != SQLITE_OK) return fail(rc);
    // The check reports damage as a row of text while the call itself succeeds, so the answer has
    // to be compared as well.
    if (answer != "ok") {
        for (char& c : answer)
            if (c == '\n') c = ' ';
        why = "quick check: " + answer;
        Close();
        return OpenResult::CORRUPT;
    }
    return OpenResult::OK;
}

void SqliteDatabase::Close() {
    // Statements go first, as sqlite3_close_v2 would keep the connection alive until the last of
    // them is finalized.
    statements.clear();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

std::filesystem::path SqliteDatabase::AsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file.string() + ".corrupt";
    // Takes the first free name, ".corrupt", then ".corrupt-2", ".corrupt-3" and so on, so earlier
    // copies are kept.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = file.string() + ".corrupt-" + std::to_string(n);
    return aside;
}

void SqliteDatabase::MoveAside(const std::string& why) {
    Close();
    std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    // If the damaged file cannot be renamed it is deleted, as the new database needs its name.
    if (ec) std::filesystem::remove(file, ec);
    // The log and index belong to the damaged file; a new database must not replay them.
    std::error_code ignored;
    // The log gets the name that matches the moved file, so the two still belong together. The
    // removal two lines down covers a rename that failed.
    std::filesystem::rename(file.string() + "-wal", aside.string() + "-wal", ignored);
    std::filesystem::remove(file.string() + "-shm", ignored);
    std::filesystem::remove(file.string() + "-wal", ignored);

    std::string again;
    // Tried just once: a second failure is logged and not moved aside again, so this cannot loop.
    OpenResult result = TryOpen(again);
    if (result == OpenResult::OK)
        Log::Error("{}: {} could not be read as a database ({}); moved it aside to {} and started a new one",
                   label, file.string(), why, aside.string());
    else
        Log::Error("{}: {} could not be read as a database ({}) and a new one cannot be made ({}); nothing will be saved",
                   label, file.string(), why, again);
}

bool SqliteDatabase::RecoverIfCorrupt(int rc, std::string_view where) {
    if (!IsCorruption(rc)) return false;
    // Built before MoveAside, which closes the connection holding the message.
    std::string why = std::string(where) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    MoveAside(why);
    // True means the file was given up, not that a new one is open; the caller learns that from
    // its next Prepare.
    return true;
}

SqliteStatement* SqliteDatabase::Prepare(const std::string& sql) {
    if (!db) return nullptr;
    auto it = statements.find(sql);
    // The same statement is shared by all callers with this SQL, so each must Reset it when done.
    if (it != statements.end()) return it->second.get();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("{}: cannot prepare \"{}\" ({})", label, sql, sqlite3_errmsg(db));
        sqlite3_finalize(s);
        return nullptr;
    }
    auto& slot = statements[sql];
    slot = std::make_unique<SqliteStatement>(s);
    return slot.get();
}

bool SqliteDatabase::Exec(const char* sql) {
    if (!db) return false;
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // sqlite3_exec allocates the message, so it is freed with sqlite3_free once logged.
        Log::Error("{}: \"{}\" failed ({})", label, sql, message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

// SQLite keeps the message of the latest call on the connection, so it should be read right after
// the failure.
std::string SqliteDatabase::ErrorText() const { return db ? sqlite3_errmsg(db) : "database not open"; }

}  // namespace engine
