#pragma once
// The embedded default: one SQLite file (WAL, synchronous=FULL), table "entries". See
// docs/data.md for its columns.
#include <filesystem>

#include "engine/platform/SqliteDatabase.h"
#include "services/store/LocalStoreBase.h"

namespace services {

class SqliteLocalStore : public LocalStoreBase {
public:
    // A damaged file is moved aside and a new one made, with one error.
    explicit SqliteLocalStore(std::filesystem::path file);
    const std::filesystem::path& File() const { return db.File(); }
    bool IsOpen() const { return db.IsOpen(); }

protected:
    bool WriteRow(std::string_view key, const StoreRowView& row) override;
    std::optional<StoreRow> ReadRow(std::string_view key) override;
    bool EraseRow(std::string_view key) override;
    bool RenameRow(std::string_view from, std::string_view to) override;
    bool HasRow(std::string_view key) override;

private:
    // Steps a write once, and once more on a fresh file if the first met a damaged one.
    template <class Bind> bool Run(const char* sql, std::string_view key, const char* what, Bind&& bind);
    engine::SqliteDatabase db;
};

}  // namespace services
