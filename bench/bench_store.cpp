// The local store's write against the same durable upsert on SQLite alone: what the store
// adds (key and JSON checks, statement lookup) must stay small next to the sync itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/store/SqliteLocalStore.h"

namespace {

// About 2 KB of a record's local fields: inventory-like slots. Successive writes must differ:
// SQLite skips rewriting a cell whose bytes did not change, and then nothing is synced at all.
std::string Entry2KB(int version) {
    std::string json = R"({"_version":)" + std::to_string(version) + R"(,"_currentIsland":1,"_headQuest":true,"slots":[)";
    for (int i = 0; json.size() < 2000; ++i) {
        if (i) json += ',';
        json += R"({"ID":)" + std::to_string(100 + i) + R"(,"Count":)" + std::to_string(i * 37 % 9999) +
                R"(,"Index":)" + std::to_string(i) + "}";
    }
    json += "]}";
    return json;
}

// Beside the benchmark program, on the build's disk, not the temp folder: a temp folder in
// memory would sync for free and leave nothing to measure. Nothing goes into the sources.
class Folder {
public:
    Folder() {
        std::string pattern = ISLANDS_BENCH_BINARY_DIR "/bench-store-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_Baseline_SQLiteUpsert_2KB_FullSync(benchmark::State& state) {
    Folder folder;
    std::string file = (folder.path / "store.sqlite").string();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    const std::string entries[2] = {Entry2KB(1), Entry2KB(2)};
    size_t n = 0;
    for (auto _ : state) {
        const std::string& entry = entries[n++ & 1];
        sqlite3_bind_text(upsert, 1, "INVENTORY", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 2, "object", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 3, entry.data(), static_cast<int>(entry.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * entries[0].size()));
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_Baseline_SQLiteUpsert_2KB_FullSync)->Unit(benchmark::kMicrosecond);

void BM_Store_Write_2KB_FullSync(benchmark::State& state) {
    Folder folder;
    services::SqliteLocalStore store(folder.path / "store.sqlite");
    const std::string entries[2] = {Entry2KB(1), Entry2KB(2)};
    size_t n = 0;
    for (auto _ : state)
        if (!store.SaveObject("INVENTORY", std::string_view(entries[n++ & 1]))) state.SkipWithError("write failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * entries[0].size()));
}
BENCHMARK(BM_Store_Write_2KB_FullSync)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
