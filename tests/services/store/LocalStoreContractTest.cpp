// The rules every local store keeps, run against the SQLite store and the in-memory double.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "services/store/MemoryLocalStore.h"
#include "services/store/SqliteLocalStore.h"
#include "StoreTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using services::LocalStoreBase;
using services::StoreRow;

namespace {

// Opens a second connection and puts a row straight into the table, as damage would leave it.
void PlantInFile(const std::filesystem::path& file, const std::string& key, const StoreRow& row) {
    // Bypasses the store's own checks, so kind and value can disagree. The entries table must
    // already exist, which is why the store is opened first. A failed ASSERT here leaves only this
    // helper, not the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", -1, &s,
                                 nullptr),
              SQLITE_OK);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, row.kind.c_str(), -1, SQLITE_TRANSIENT);
    // The variant holds one type, so one of these three binds runs. Binding by the held type lets
    // a number be stored under the kind "object", for example.
    if (auto* i = std::get_if<int64_t>(&row.value)) sqlite3_bind_int64(s, 3, *i);
    if (auto* d = std::get_if<double>(&row.value)) sqlite3_bind_double(s, 3, *d);
    if (auto* t = std::get_if<std::string>(&row.value)) sqlite3_bind_text(s, 3, t->c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    // The statement has to be finalized first; sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Lets the same tests run on different stores: make opens one for a folder, and plant puts a raw
// row beneath its checks.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<LocalStoreBase>(const std::filesystem::path& folder)> make;
    std::function<void(LocalStoreBase&, const std::filesystem::path& folder, const std::string& key, const StoreRow&)>
        plant;
};

const Backend kBackends[] = {
    {"Sqlite",
     [](const std::filesystem::path& folder) { return std::make_unique<services::SqliteLocalStore>(folder / "store.sqlite"); },
     [](LocalStoreBase&, const std::filesystem::path& folder, const std::string& key, const StoreRow& row) {
         // Must name the same file as the make function above, or the row would land in a database
         // the store never reads.
         PlantInFile(folder / "store.sqlite", key, row);
     }},
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<services::MemoryLocalStore>(); },
     [](LocalStoreBase& store, const std::filesystem::path&, const std::string& key, const StoreRow& row) {
         // The cast holds because the make function in this same row created the store.
         static_cast<services::MemoryLocalStore&>(store).PutRaw(key, row);
     }},
};

// Test names show the backend, not its bytes.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

// Runs every TEST_P below once per backend, with a new folder and store each time.
class LocalStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store = GetParam().make(folder.Path()); }
    void Plant(const std::string& key, StoreRow row) { GetParam().plant(*store, folder.Path(), key, row); }

    // Declared before the store on purpose: members are destroyed in reverse order, so the store
    // is gone before its folder is.
    store_tests::TempFolder folder;
    std::unique_ptr<LocalStoreBase> store;
};

TEST_P(LocalStoreContract, EachKindReadsBackWhatWasWritten) {
    LogCapture log;
    ASSERT_TRUE(store->SaveObject("OPTION", std::string_view(R"({"_haptics":true,"_sounds":false})")));
    ASSERT_TRUE(store->SetBool("DoubleSpeed", true));
    // The lowest 32-bit int, written as a subtraction because 2147483648 by itself does not fit an
    // int.
    ASSERT_TRUE(store->SetInt("DoubleSpeedTime", -2147483647 - 1));
    ASSERT_TRUE(store->SetString("name", "섬 \"one\"\n"));

    EXPECT_EQ(store->LoadObject("OPTION"), R"({"_haptics":true,"_sounds":false})");
    EXPECT_EQ(store->GetBool("DoubleSpeed"), true);
    EXPECT_EQ(store->GetInt("DoubleSpeedTime"), -2147483647 - 1);
    EXPECT_EQ(store->GetString("name"), "섬 \"one\"\n");
    EXPECT_EQ(log.Errors(), 0);
}

TEST_P(LocalStoreContract, JsonHelpersRoundTripAnObject) {
    nlohmann::json fields = {{"_loginType", 2}, {"_userID", "uid-1"}, {"_lastDate", "2026-03-01T09:05:00.0000000"}};
    ASSERT_TRUE(store->SaveObject("DATABASE", fields));
    EXPECT_EQ(store->LoadObjectJson("DATABASE"), fields);
}

TEST_P(LocalStoreContract, AWriteReplacesTheEntryWhateverItsKind) {
    store->SetInt("k", 5);
    store->SetString("k", "text");
    // The kind is replaced together with the value. Had the old int kind stayed, this read would
    // fail as a mismatch.
    EXPECT_EQ(store->GetString("k"), "text");
    store->SaveObject("k", std::string_view("{}"));
    EXPECT_EQ(store->LoadObject("k"), "{}");
}

TEST_P(LocalStoreContract, MissingKeysReadAsAbsentQuietly) {
    LogCapture log;
    EXPECT_FALSE(store->HasKey("tentacledeco"));
    // The getters return optionals, so this checks that there is no value at all, not that a
    // stored bool is false.
    EXPECT_FALSE(store->GetBool("tentacledeco"));
    EXPECT_FALSE(store->GetInt("tentacledeco"));
    EXPECT_FALSE(store->GetString("tentacledeco"));
    EXPECT_FALSE(store->LoadObject("tentacledeco"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_P(LocalStoreContract, DeleteRemovesAndIsIdempotent) {
    store->SetBool("tentacledeco", true);
    EXPECT_TRUE(store->HasKey("tentacledeco"));
    EXPECT_TRUE(store->DeleteKey("tentacledeco"));
    EXPECT_FALSE(store->HasKey("tentacledeco"));
    LogCapture log;
    // Deleting a key that is already gone, or that never existed, succeeds and logs no error.
    EXPECT_TRUE(store->DeleteKey("tentacledeco"));
    EXPECT_TRUE(store->DeleteKey("never-there"));
    EXPECT_EQ(log.Errors(), 0);
}

TEST_P(LocalStoreContract, ReadingAsAnotherKindIsOneErrorAndKeepsTheEntry) {
    store->SetInt("DoubleSpeedTime", 30);
    LogCapture log;
    EXPECT_FALSE(store->GetBool("DoubleSpeedTime"));
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("\"DoubleSpeedTime\" holds an int, not a bool"));
    // A mismatch is the caller's mistake, not damage, so the entry is left in place and is not set
    // aside.
    EXPECT_EQ(store->GetInt("DoubleSpeedTime"), 30);
}

TEST_P(LocalStoreContract, ObjectsMustBeJsonObjects) {
    store->SaveObject("PLAYER", std::string_view(R"({"a":1})"));
    // Covers empty and blank text, valid JSON of other types, cut-off text, and an object followed
    // by more text.
    for (const char* bad : {"", "   ", "[]", "[1,2]", "3", "\"text\"", "null", "{", R"({"a":})", "{} {}", "{}x"}) {
        LogCapture log;
        EXPECT_FALSE(store->SaveObject("PLAYER", std::string_view(bad))) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error, "\"PLAYER\""), 1) << bad;
    }
    // The refused saves left the earlier object untouched.
    EXPECT_EQ(store->LoadObject("PLAYER"), R"({"a":1})");
    EXPECT_FALSE(store->SaveObject("PLAYER", nlohmann::json::array()));
}

TEST_P(LocalStoreContract, EmptyKeysAreRefused) {
    LogCapture log;
    EXPECT_FALSE(store->SetBool("", true));
    EXPECT_FALSE(store->GetBool(""));
    EXPECT_FALSE(store->DeleteKey(""));
    EXPECT_FALSE(store->HasKey(""));
    // Four calls give three errors, so not all of them complain about an empty key.
    EXPECT_EQ(log.Errors(), 3);
}

// One damaged row, with the read that should discover it.
struct CorruptCase {
    const char* what;
    StoreRow row;
    // read the key the way a caller expecting that kind would
    std::function<bool(LocalStoreBase&)> readsSomething;
};

TEST_P(LocalStoreContract, ACorruptEntryIsSetAsideReportedOnceAndReadAsAbsent) {
    // Shared by the rows whose damage should show when the key is read as an object.
    auto object = [](LocalStoreBase& s) { return s.LoadObject("QUEST").has_value(); };
    // Several rows are well-formed but still count as corrupt. 1 << 40 is 1099511627776, far
    // beyond a 32-bit int; 1e999 and 400 nines exceed the largest double, about 1.8e308; 600
    // nested arrays go past the allowed depth.
    const CorruptCase cases[] = {
        {"broken json", {"object", std::string(R"({"_quest":)")}, object},
         {"json that is no object", {"object", std::string("[1,2]")}, object},
         {"object stored as a number", {"object", int64_t{3}}, object},
         {"bool out of range", {"bool", int64_t{7}}, [](LocalStoreBase& s) { return s.GetBool("QUEST").has_value(); }},
         {"int out of range", {"int", int64_t{1} << 40}, [](LocalStoreBase& s) { return s.GetInt("QUEST").has_value(); }},
         {"string stored as a float", {"string", 1.5}, [](LocalStoreBase& s) { return s.GetString("QUEST").has_value(); }},
         {"unknown kind", {"blob", std::string("x")}, object},
         {"a number no double holds", {"object", std::string(R"({"Count":1e999})")}, object},
         {"a long number no double holds", {"object", "{\"Count\":" + std::string(400, '9') + "}"}, object},
         {"nested deeper than any record", {"object", "{\"a\":" + std::string(600, '[') + std::string(600, ']') + "}"}, object},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so the entry and its set-aside copy from the previous case
        // are removed. Otherwise the check for "QUEST.corrupt" could pass on the old copy.
        store->DeleteKey("QUEST");
        store->DeleteKey("QUEST.corrupt");
        Plant("QUEST", c.row);
        LogCapture log;
        // This read does the work: it finds the damage, logs it and moves the row to the aside
        // key. The checks below see the result.
        EXPECT_FALSE(c.readsSomething(*store));
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"QUEST\""), 1);
        EXPECT_FALSE(store->HasKey("QUEST"));
        EXPECT_TRUE(store->HasKey("QUEST.corrupt"));
        // The key is free again: the next save goes in as new.
        EXPECT_TRUE(store->SetBool("QUEST", true));
        // A working bool under the old name shows that nothing of the damaged row's kind remains.
        EXPECT_EQ(store->GetBool("QUEST"), true);
    }
}

TEST_P(LocalStoreContract, SetAsideNamesDoNotOverwriteEarlierOnes) {
    Plant("WORLD_COLLECT", {"object", std::string("first{")});
    store->LoadObject("WORLD_COLLECT");
    Plant("WORLD_COLLECT", {"object", std::string("second{")});
    store->LoadObject("WORLD_COLLECT");
    EXPECT_TRUE(store->HasKey("WORLD_COLLECT.corrupt"));
    EXPECT_TRUE(store->HasKey("WORLD_COLLECT.corrupt-2"));
    // Gives the next free name without moving anything: with ".corrupt" and ".corrupt-2" taken, it
    // is ".corrupt-3".
    EXPECT_EQ(store->AsideKey("WORLD_COLLECT"), "WORLD_COLLECT.corrupt-3");
}

// Uses the backend's name as the suffix, as in EmptyKeysAreRefused/Sqlite. GoogleTest needs such
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, LocalStoreContract, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the double's own controls ----

TEST(MemoryLocalStore, FailingWritesChangeNothingAndSayWhy) {
    services::MemoryLocalStore store;
    store.SetInt("k", 1);
    store.SetFailWrites(true);
    LogCapture log;
    EXPECT_FALSE(store.SetInt("k", 2));
    EXPECT_FALSE(store.DeleteKey("k"));
    // One error for each refused write; the delete counts as a write here.
    EXPECT_EQ(log.Errors(), 2);
    store.SetFailWrites(false);
    EXPECT_EQ(store.GetInt("k"), 1);
    // Only the first SetInt is counted, as the refused calls changed nothing.
    EXPECT_EQ(store.WriteCount(), 1);
}

}  // namespace
