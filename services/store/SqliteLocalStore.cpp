/*
 * Carries out the row operations as prepared statements on one database. Writes, deletes and
 * renames go through Run, which takes SQLITE_DONE as success and tries again after a recovery; the
 * two lookups step their own statement once. In both paths the statement is reset before the
 * step's result code goes to RecoverIfCorrupt, and an error is logged here only if that call
 * declines.
 */
#include "services/store/SqliteLocalStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace services {

namespace {

// The value column has no declared type, so SQLite keeps the storage class that was bound: the
// integer 5 comes back as an integer, not as '5', and ReadRow can choose the variant by column
// type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);";

constexpr const char* kUpsert =
    "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

}  // namespace

SqliteLocalStore::SqliteLocalStore(std::filesystem::path file) : db(std::move(file), kSchema, "Local store") {}

// Run binds the key as ?1 itself; `bind` fills whatever parameters follow, from ?2 on.
template <class Bind>
bool SqliteLocalStore::Run(const char* sql, std::string_view key, const char* what, Bind&& bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Prepared again on each pass, since a recovery replaces the file the earlier statement
        // was made for.
        engine::SqliteStatement* s = db.Prepare(sql);
        if (!s) {
            engine::Log::Error("Local store: cannot {} \"{}\": the store is not open", what, key);
            return false;
        }
        s->Bind(1, key);
        bind(*s);
        int rc = s->Step();
        s->Reset();
        if (rc == SQLITE_DONE) return true;
        if (!db.RecoverIfCorrupt(rc, what)) {
            engine::Log::Error("Local store: cannot {} \"{}\" ({})", what, key, db.ErrorText());
            return false;
        }
    }
    return false;
}

bool SqliteLocalStore::WriteRow(std::string_view key, const StoreRowView& row) {
    return Run(kUpsert, key, "write", [&](engine::SqliteStatement& s) {
        s.Bind(2, row.kind);
        std::visit([&](auto v) { s.Bind(3, v); }, row.value);
    });
}

std::optional<StoreRow> SqliteLocalStore::ReadRow(std::string_view key) {
    engine::SqliteStatement* s = db.Prepare("SELECT kind, value FROM entries WHERE key = ?1");
    if (!s) return std::nullopt;
    s->Bind(1, key);
    int rc = s->Step();
    std::optional<StoreRow> row;
    if (rc == SQLITE_ROW) {
        row.emplace();
        row->kind = s->ColumnText(0);
        switch (s->ColumnType(1)) {
            case SQLITE_INTEGER: row->value = s->ColumnInt(1); break;
            case SQLITE_FLOAT: row->value = s->ColumnDouble(1); break;
            case SQLITE_TEXT: row->value = s->ColumnText(1); break;
            default: break;  // blobs and nulls fit no kind: the entry reads as corrupt
        }
    }
    s->Reset();
    // A recovered read is not repeated: `row` is still empty, so the entry reads as absent.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !db.RecoverIfCorrupt(rc, "read"))
        engine::Log::Error("Local store: cannot read \"{}\" ({})", key, db.ErrorText());
    return row;
}

bool SqliteLocalStore::EraseRow(std::string_view key) {
    // A delete that matches no row also ends in SQLITE_DONE, so an absent key gives true.
    return Run("DELETE FROM entries WHERE key = ?1", key, "delete", [](engine::SqliteStatement&) {});
}

bool SqliteLocalStore::RenameRow(std::string_view from, std::string_view to) {
    // `key` is the primary key, so a row already stored under `to` makes the update fail instead
    // of being overwritten.
    return Run("UPDATE entries SET key = ?2 WHERE key = ?1", from, "set aside",
               [&](engine::SqliteStatement& s) { s.Bind(2, to); });
}

bool SqliteLocalStore::HasRow(std::string_view key) {
    engine::SqliteStatement* s = db.Prepare("SELECT 1 FROM entries WHERE key = ?1");
    if (!s) return false;
    s->Bind(1, key);
    int rc = s->Step();
    s->Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !db.RecoverIfCorrupt(rc, "read"))
        engine::Log::Error("Local store: cannot read \"{}\" ({})", key, db.ErrorText());
    return rc == SQLITE_ROW;
}

}  // namespace services
