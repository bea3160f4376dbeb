#pragma once
// Test double: the same rules in memory. A test may plant any raw row (a corrupt one, say),
// make writes fail, and count what was written.
#include <map>
#include <string>
#include <vector>

#include "services/store/LocalStoreBase.h"

namespace services {

class MemoryLocalStore : public LocalStoreBase {
public:
    // Puts a row as it would lie in the table, bypassing every check.
    void PutRaw(std::string key, StoreRow row) { rows[std::move(key)] = std::move(row); }
    const std::map<std::string, StoreRow, std::less<>>& Rows() const { return rows; }
    // While set, every write fails with one error and changes nothing.
    void SetFailWrites(bool fail) { failWrites = fail; }
    // Writes (saves, sets, deletes, set-asides) that went through.
    int WriteCount() const { return writes; }

protected:
    bool WriteRow(std::string_view key, const StoreRowView& row) override;
    std::optional<StoreRow> ReadRow(std::string_view key) override;
    bool EraseRow(std::string_view key) override;
    bool RenameRow(std::string_view from, std::string_view to) override;
    bool HasRow(std::string_view key) override;

private:
    bool Refused(std::string_view key);
    std::map<std::string, StoreRow, std::less<>> rows;
    bool failWrites = false;
    int writes = 0;
};

}  // namespace services
