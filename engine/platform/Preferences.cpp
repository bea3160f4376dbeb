/*
 * Stores each value as a row of one SQLite table and uses SQLite's own type of the stored value to
 * tell ints, floats and strings apart. Changes to single keys go through Write and lookups through
 * Get. Both call Open every time, so they pick up a new data folder, and both reset the statement
 * after use because the database caches it.
 */
#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SqliteDatabase.h"

namespace engine {

namespace {

// The value column has no declared type on purpose: SQLite then keeps what was bound. With a
// numeric type 1.0 would be stored as an integer and GetFloat would refuse it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";

std::unique_ptr<SqliteDatabase>& Database() {
    static std::unique_ptr<SqliteDatabase> db;
    return db;
}

SqliteDatabase* Open() {
    auto& db = Database();
    std::filesystem::path file = Application::GetDataFolder() / "preferences.sqlite";
    // A database that failed to open is kept as well, so later calls give nullptr without another
    // try until Close or a change of folder.
    if (!db || db->File() != file) db = std::make_unique<SqliteDatabase>(file, kSchema, "Preferences");
    return db->IsOpen() ? db.get() : nullptr;
}

// Runs `bind` on a fresh statement and steps it to its end; a damaged file is replaced and the
// write tried once more on the new one.
template <class Bind> void Write(const char* sql, std::string_view key, Bind&& bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Fetched anew on each attempt, as recovery destroys the prepared statements and may leave
        // no open database.
        SqliteDatabase* db = Open();
        if (!db) return;
        SqliteStatement* s = db->Prepare(sql);
        if (!s) return;
        s->Bind(1, key);
        bind(*s);
        int rc = s->Step();
        s->Reset();
        if (rc == SQLITE_DONE) return;
        if (!db->RecoverIfCorrupt(rc, "write")) {
            Log::Error("Preferences: cannot write \"{}\" ({})", key, db->ErrorText());
            return;
        }
    }
}

// The type of the value chooses the Bind overload and so the stored type. Writing an existing key
// replaces its value together with its type.
void Put(std::string_view key, auto value) {
    Write("INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
          key, [&](SqliteStatement& s) { s.Bind(2, value); });
}

// Reads the row of `key`: calls `read` with the statement on a row and returns whether one was.
template <class Read> bool Get(std::string_view key, Read&& read) {
    SqliteDatabase* db = Open();
    if (!db) return false;
    SqliteStatement* s = db->Prepare("SELECT value FROM preferences WHERE key = ?1");
    if (!s) return false;
    s->Bind(1, key);
    int rc = s->Step();
    bool found = rc == SQLITE_ROW;
    // The callback must run before Reset, since the column values are gone after it.
    if (found) read(*s);
    s->Reset();
    // After a recovery the new file is empty, so the read is not repeated and the caller gets its
    // fallback.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !db->RecoverIfCorrupt(rc, "read"))
        Log::Error("Preferences: cannot read \"{}\" ({})", key, db->ErrorText());
    return found;
}

void WrongKind(std::string_view key, const char* wanted) {
    Log::Warning("Preferences: \"{}\" does not hold {}; using the default", key, wanted);
}

}  // namespace

// The cast is needed: a plain int would be ambiguous between the int64_t and double overloads of
// Bind.
void Preferences::SetInt(std::string_view key, int value) { Put(key, static_cast<int64_t>(value)); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, static_cast<double>(value)); }
void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, value); }

// The fallback stays in place when there is no row, no usable database or a value of another kind.
int Preferences::GetInt(std::string_view key, int fallback) {
    int out = fallback;
    Get(key, [&](SqliteStatement& s) {
        if (s.ColumnType(0) == SQLITE_INTEGER) out = static_cast<int>(s.ColumnInt(0));
        else WrongKind(key, "an int");
    });
    return out;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    float out = fallback;
    Get(key, [&](SqliteStatement& s) {
        if (s.ColumnType(0) == SQLITE_FLOAT) out = static_cast<float>(s.ColumnDouble(0));
        else WrongKind(key, "a float");
    });
    return out;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    std::string out(fallback);
    Get(key, [&](SqliteStatement& s) {
        if (s.ColumnType(0) == SQLITE_TEXT) out = s.ColumnText(0);
        else WrongKind(key, "a string");
    });
    return out;
}

// True for a value of any kind, so the typed getters may still return their fallback.
bool Preferences::HasKey(std::string_view key) {
    return Get(key, [](SqliteStatement&) {});
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting a missing key also ends in SQLITE_DONE and is no error.
    Write("DELETE FROM preferences WHERE key = ?1", key, [](SqliteStatement&) {});
}

void Preferences::DeleteAll() {
    if (SqliteDatabase* db = Open()) db->Exec("DELETE FROM preferences");
}

void Preferences::Close() { Database().reset(); }

}  // namespace engine
