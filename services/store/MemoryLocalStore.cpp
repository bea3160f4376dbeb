/*
 * Keeps the rows in an ordered map and stands in for a real table: the three mutating methods
 * first ask Refused, and the write counter moves only once the call has succeeded.
 */
#include "services/store/MemoryLocalStore.h"

#include "engine/core/Log.h"

namespace services {

bool MemoryLocalStore::Refused(std::string_view key) {
    if (!failWrites) return false;
    engine::Log::Error("Local store: cannot write \"{}\" (writes are set to fail)", key);
    return true;
}

bool MemoryLocalStore::WriteRow(std::string_view key, const StoreRowView& row) {
    if (Refused(key)) return false;
    StoreRow& r = rows[std::string(key)];
    r.kind = std::string(row.kind);
    // Text arrives as a view, so it is copied into an owned string; the row outlives the call that
    // wrote it.
    std::visit([&](auto v) {
        if constexpr (std::is_same_v<decltype(v), std::string_view>) r.value = std::string(v);
        else r.value = v;
    }, row.value);
    ++writes;
    return true;
}

std::optional<StoreRow> MemoryLocalStore::ReadRow(std::string_view key) {
    auto it = rows.find(key);
    if (it == rows.end()) return std::nullopt;
    return it->second;
}

bool MemoryLocalStore::EraseRow(std::string_view key) {
    if (Refused(key)) return false;
    // Erasing an absent key still succeeds and still counts as a write.
    if (auto it = rows.find(key); it != rows.end()) rows.erase(it);
    ++writes;
    return true;
}

bool MemoryLocalStore::RenameRow(std::string_view from, std::string_view to) {
    if (Refused(from)) return false;
    auto it = rows.find(from);
    if (it == rows.end()) return false;
    // The row is moved out first, because the erase would destroy it.
    StoreRow row = std::move(it->second);
    rows.erase(it);
    rows[std::string(to)] = std::move(row);
    ++writes;
    return true;
}

bool MemoryLocalStore::HasRow(std::string_view key) { return rows.find(key) != rows.end(); }

}  // namespace services
