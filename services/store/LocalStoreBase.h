#pragma once
// The rules of ILocalStore written once over raw rows (kind text + value), so the SQLite store
// and the in-memory double cannot drift apart: validation on write, kind checks on read, and
// corrupt entries set aside.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "services/store/ILocalStore.h"

namespace services {

// A stored entry as it lies in its table. `kind` is "object", "bool", "int" or "string";
// anything else, or a value that does not fit its kind, makes the entry corrupt.
struct StoreRow {
    std::string kind;
    std::variant<std::monostate, int64_t, double, std::string> value;
};

// What a write hands to the backing table.
struct StoreRowView {
    std::string_view kind;
    std::variant<int64_t, std::string_view> value;
};

class LocalStoreBase : public ILocalStore {
public:
    using ILocalStore::SaveObject;
    bool SaveObject(std::string_view key, std::string_view json) override;
    bool SetBool(std::string_view key, bool value) override;
    bool SetInt(std::string_view key, int value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    std::optional<std::string> LoadObject(std::string_view key) override;
    std::optional<bool> GetBool(std::string_view key) override;
    std::optional<int> GetInt(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;

    // Where a corrupt entry of `key` goes: "<key>.corrupt", then "<key>.corrupt-2", ...
    std::string AsideKey(std::string_view key);

protected:
    // Each returns false (having logged one error) when the table cannot be used.
    virtual bool WriteRow(std::string_view key, const StoreRowView& row) = 0;
    // None when absent or unreadable (unreadable is logged by the implementation).
    virtual std::optional<StoreRow> ReadRow(std::string_view key) = 0;
    virtual bool EraseRow(std::string_view key) = 0;
    virtual bool RenameRow(std::string_view from, std::string_view to) = 0;
    virtual bool HasRow(std::string_view key) = 0;

private:
    bool Write(std::string_view key, const StoreRowView& row);
    // The row of `key` if it holds `kind`; logs and sets aside as the rules say.
    std::optional<StoreRow> Read(std::string_view key, std::string_view kind);
    void SetAside(std::string_view key, std::string_view why);
};

}  // namespace services
