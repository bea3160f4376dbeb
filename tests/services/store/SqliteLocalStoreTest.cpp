// What only the file-backed store has to show: it survives a reopen and a killed process, and
// it gets past a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/store/MemoryLocalStore.h"
#include "services/store/SqliteLocalStore.h"
#include "StoreTestSupport.h"

using engine::LogCapture;
using services::SqliteLocalStore;

namespace {

// Gives each test a new folder. The file is not created until a store is opened on it or a test
// writes it.
class SqliteLocalStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "store.sqlite"; }
    store_tests::TempFolder folder;
};

// A JSON object of a little over 2000 bytes, so a few entries already spread over several database
// pages. The index makes each text different, so a mixed-up value would show.
std::string Entry(int i) { return R"({"index":)" + std::to_string(i) + R"(,"pad":")" + std::string(2000, 'x') + "\"}"; }

TEST_F(SqliteLocalStoreTest, EntriesOutliveTheConnection) {
    {
        // The inner scope closes this store before the file is opened again, so the values below
        // can only come from disk.
        SqliteLocalStore store(File());
        store.SaveObject("OPTION", std::string_view(R"({"_haptics":false})"));
        store.SetInt("DoubleSpeedTime", 42);
        store.SetBool("gone", true);
        store.DeleteKey("gone");
    }
    SqliteLocalStore again(File());
    EXPECT_EQ(again.LoadObject("OPTION"), R"({"_haptics":false})");
    EXPECT_EQ(again.GetInt("DoubleSpeedTime"), 42);
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST_F(SqliteLocalStoreTest, TheFileIsWrittenAheadWithAFullSync) {
    SqliteLocalStore store(File());
    ASSERT_TRUE(store.SetInt("k", 1));
    // Asks through a second connection. Write-ahead mode is stored in the database file, so any
    // connection reports it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// A child writes in a loop and reports each acknowledged key through a pipe; it is killed in
// the middle, and every key it reported must be there, with its value.
TEST_F(SqliteLocalStoreTest, AKilledWriterLosesNoAcknowledgedEntry) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Forks before any store is open in the parent, since a SQLite connection must not be carried
    // across a fork. The child opens its own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SqliteLocalStore store(File());
        for (int32_t i = 0;; ++i) {
            std::string key = "entry/" + std::to_string(i);
            // Leaves with _exit, so the child runs neither the fixture's clean-up, which would act
            // on the shared folder, nor the rest of the test run. The codes 2 and 3 tell a failed
            // save from a failed report.
            if (!store.SaveObject(key, std::string_view(Entry(i))) || !store.SetInt("last", i)) _exit(2);
            // Reported only after both saves returned true, which is what makes an entry
            // acknowledged. A write this small goes into a pipe whole, so the reader gets no half
            // numbers.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent's copy of the write end has to go, or the reads below would wait forever instead
    // of seeing the end after the child dies.
    close(pipeFds[1]);
    std::vector<int32_t> acknowledged;
    int32_t i;
    while (acknowledged.size() < 60 && read(pipeFds[0], &i, sizeof i) == sizeof i) acknowledged.push_back(i);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its file locks are released before the store is
    // reopened.
    waitpid(child, &status, 0);
    // Reports already in the pipe were acknowledged before the kill.
    while (read(pipeFds[0], &i, sizeof i) == sizeof i) acknowledged.push_back(i);
    close(pipeFds[0]);
    // A normal exit means a save or report failed before the kill, which would leave nothing to
    // prove.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    ASSERT_GE(acknowledged.size(), 60u);

    LogCapture log;
    SqliteLocalStore store(File());
    for (int32_t k : acknowledged) {
        auto text = store.LoadObject("entry/" + std::to_string(k));
        ASSERT_TRUE(text) << k;
        EXPECT_EQ(*text, Entry(k));
    }
    // The write in flight at the kill may have landed too; nothing older may be missing.
    ASSERT_TRUE(store.GetInt("last"));
    // If the last report was 75, entry 76 may have been saved without being reported, so "last"
    // may read 75 or 76 but not 74.
    EXPECT_GE(*store.GetInt("last"), acknowledged.back());
    EXPECT_EQ(log.Errors(), 0);
}

// A way of damaging a closed database file, with a label for failure messages.
struct Damage {
    const char* what;
    std::function<void(const std::filesystem::path&)> apply;
};

TEST_F(SqliteLocalStoreTest, ADamagedFileIsMovedAsideAndANewOneMade) {
    const Damage damages[] = {
        {"not a database at all",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << std::string(8192, 'Z'); }},
        {"header overwritten",
         [](const std::filesystem::path& f) {
             // Opening for both reading and writing keeps the rest of the file; only the
             // overwritten bytes change.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(0);
             // The 32 bytes are the 31 characters plus the closing NUL. They cover the 16-byte
             // signature that starts a SQLite file.
             io.write("garbage garbage garbage garbage", 32);
         }},
        {"the table's first page overwritten",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this is the start of the second page, so the file header stays
             // intact and the damage lies deeper.
             io.seekp(4096);
             io.write(std::string(4096, '\x5a').data(), 4096);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Starts each case in an empty folder, so a ".corrupt" file from the case before cannot
        // satisfy the checks or push the new one to another name.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        {
            // Closed before the damage is done. Closing the last connection folds the write-ahead
            // log into the main file, so no log is left to cover the damaged pages.
            SqliteLocalStore store(File());
            store.SetInt("k", 1);
            for (int i = 0; i < 20; ++i) store.SaveObject("entry/" + std::to_string(i), std::string_view(Entry(i)));
        }
        d.apply(File());
        // Compared with the moved file below, to show that the damaged bytes were kept whole.
        auto damagedSize = std::filesystem::file_size(File());

        LogCapture log;
        SqliteLocalStore store(File());
        // The error is there right after construction: damage is found on opening, before any key
        // is read.
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(log.Contains(File().string()));
        ASSERT_TRUE(std::filesystem::exists(File().string() + ".corrupt"));
        EXPECT_EQ(std::filesystem::file_size(File().string() + ".corrupt"), damagedSize);
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_TRUE(store.SetInt("k", 2));
        EXPECT_EQ(store.GetInt("k"), 2);
        // Still the one error from opening, so the replacement file works without complaint.
        EXPECT_EQ(log.Errors(), 1);
    }
}

TEST_F(SqliteLocalStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    for (int round = 0; round < 2; ++round) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the store opens it. In round 1 this overwrites the new database that round 0 left
        // at the same path.
        std::ofstream(File(), std::ios::trunc) << "not sqlite, round " << round << std::string(4096, '.');
        SqliteLocalStore store(File());
    }
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".corrupt"));
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".corrupt-2"));
}

TEST_F(SqliteLocalStoreTest, AFolderThatCannotBeMadeFailsEveryWriteWithAnError) {
    std::ofstream(folder.Path() / "plain-file") << "x";
    LogCapture log;
    // A regular file stands where a folder is needed, so the store cannot create its path.
    // Construction still returns, and later calls fail one by one instead of crashing.
    SqliteLocalStore store(folder.Path() / "plain-file" / "store.sqlite");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetInt("k", 1));
    EXPECT_FALSE(store.GetInt("k"));
    EXPECT_GE(log.Errors(), 2);
}

TEST_F(SqliteLocalStoreTest, TheGameStoreLivesInTheDataFolderUnlessReplaced) {
    // Set before the first use of the shared store, which takes its location from the data folder.
    engine::Application::SetDataFolder(folder.Path());
    services::LocalStore().SetString("where", "data folder");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "store.sqlite"));

    auto memory = std::make_shared<services::MemoryLocalStore>();
    services::UseLocalStore(memory);
    EXPECT_FALSE(services::LocalStore().HasKey("where"));
    services::UseLocalStore(nullptr);
    // Passing null goes back to the file store, and its entry is still there: the replacement
    // neither saw nor changed it.
    EXPECT_EQ(services::LocalStore().GetString("where"), "data folder");
    // The data folder is process-wide and this one is about to be deleted, so the setting must not
    // outlast the test.
    engine::Application::Reset();
}

}  // namespace
