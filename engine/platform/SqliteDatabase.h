#pragma once
// One SQLite file opened for durable writes: WAL journal with synchronous=FULL, so every
// statement that returns SQLITE_DONE outside a transaction is on disk when it returns.
// Shared by the preferences here and the local store in services/store.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A prepared statement owned by its SqliteDatabase; valid until the database is reopened.
class SqliteStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* s) : stmt(s) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready for the next use: resets and clears bindings.
    void Reset();

    // Column readers for the current row.
    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

    sqlite3_stmt* Raw() const { return stmt; }

private:
    sqlite3_stmt* stmt;
};

class SqliteDatabase {
public:
    // Opens (or makes) `file` and runs `schema` (CREATE ... IF NOT EXISTS statements). A file
    // that SQLite cannot read as a database, or that fails its quick check (run on files that
    // existed; a file made now has nothing to check), is moved aside and a new one is made,
    // with one error naming both files. `label` starts every log line.
    SqliteDatabase(std::filesystem::path file, std::string schema, std::string label);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool IsOpen() const { return db != nullptr; }
    const std::filesystem::path& File() const { return file; }
    const std::string& Label() const { return label; }
    sqlite3* Handle() const { return db; }

    // A statement prepared once per connection; null (with one error) when the SQL is bad
    // or the database is not open. Do not keep it across a RecoverFromCorruption.
    SqliteStatement* Prepare(const std::string& sql);
    // Runs statements without results; false (with one error) on failure.
    bool Exec(const char* sql);
    // The last error text of the connection.
    std::string ErrorText() const;

    // For a statement that failed with `rc`: on SQLITE_CORRUPT or SQLITE_NOTADB the file is
    // moved aside and a new one made (one error); returns whether that happened.
    bool RecoverIfCorrupt(int rc, std::string_view where);
    static bool IsCorruption(int rc);

    // Where a damaged file goes: <file>.corrupt, then .corrupt-2, -3, ... (the first free name).
    static std::filesystem::path AsideName(const std::filesystem::path& file);

private:
    enum class OpenResult { OK, CORRUPT, FAILED };
    OpenResult TryOpen(std::string& why);
    void Close();
    void MoveAside(const std::string& why);

    std::filesystem::path file;
    std::string schema;
    std::string label;
    sqlite3* db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements;
};

}  // namespace engine
