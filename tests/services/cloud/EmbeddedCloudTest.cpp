// The embedded cloud keeps its tree and its users in the data folder: across a reopen and
// across a killed process.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CloudTestSupport.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/cloud/IdentityToken.h"

using namespace services;
using cloud_test::Await;
using cloud_test::TempFolder;

namespace {
// Each test has a folder of its own. Calling Open again after the first handle has left its scope
// plays a restart of the program on the same data.
class EmbeddedCloudTest : public testing_support::WorldTest {
protected:
    TempFolder folder;
    CloudApp Open() { return EmbeddedCloud::Open(folder.Path()); }
};
}  // namespace

// Seeding belongs to the creation of the file, not to the absence of the value: once Setting has
// been removed, a reopen must not bring it back.
TEST_F(EmbeddedCloudTest, ANewDataFolderIsSeededWithTheMinimumVersionOnce) {
    {
        CloudApp cloud = Open();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / EmbeddedCloud::kFileName));
        auto r = cloud_test::Read(world, cloud, "Setting/Version/AOS");
        ASSERT_TRUE(r.IsCompletedSuccessfully()) << r.error;
        EXPECT_EQ(r.value.Value(), "1.3.0");
        // Nobody may write Setting through the SDK; take it away behind its back.
        std::string error;
        cloud.Client()->Backend()->Write("Setting", nullptr, error);
    }
    CloudApp reopened = Open();
    EXPECT_FALSE(cloud_test::Read(world, reopened, "Setting/Version/AOS").value.Exists());
}

// The first scope builds an account with a linked credential and a tree with removals in it. The
// second opening must show the same user and exactly what remained of the tree, and a further
// device must reach the same account through the credential.
TEST_F(EmbeddedCloudTest, TreeUsersAndTheCurrentUserSurviveAReopen) {
    std::string uid;
    {
        CloudApp cloud = Open();
        uid = cloud_test::SignInGuest(world, cloud);
        ASSERT_FALSE(uid.empty());
        auto linked = Await<Result<CloudUser>>(world, [&](auto cb) {
            cloud.Auth().LinkWithCredentialAsync(
                GoogleAuthProvider::GetCredential(IdentityToken{"google.com", "g-9", "e@x", "Kai", {}, {}}.Encode()), cb);
        });
        ASSERT_TRUE(linked && linked->IsCompletedSuccessfully());
        const std::string user = "User/" + uid;
        ASSERT_TRUE(cloud_test::Write(world, cloud, user + "/Inventory", "[{\"Value\":20},{\"Value\":21}]").IsCompletedSuccessfully());
        ASSERT_TRUE(cloud_test::Write(world, cloud, user + "/Player", "{\"Pos\":{\"x\":0.5,\"y\":0.7,\"z\":-36.0}}").IsCompletedSuccessfully());
        // Removes one leaf of three; x and z must stay, as the JSON expected after the reopen
        // shows.
        ASSERT_TRUE(cloud_test::Write(world, cloud, user + "/Player/Pos/y", "null").IsCompletedSuccessfully());
        ASSERT_TRUE(cloud_test::Write(world, cloud, user + "/Gone", "{\"a\":{\"b\":1}}").IsCompletedSuccessfully());
        // b is the only leaf below Gone, so removing it takes a and Gone along. Gone is therefore
        // missing from the expected JSON.
        ASSERT_TRUE(cloud_test::Write(world, cloud, user + "/Gone/a/b", "null").IsCompletedSuccessfully());
    }
    CloudApp cloud = Open();
    auto current = cloud.Auth().CurrentUser();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->userId, uid);
    EXPECT_EQ(current->displayName, "Kai");
    EXPECT_EQ(current->providers, (std::vector<std::string>{"google.com"}));
    auto r = cloud_test::Read(world, cloud, "User/" + uid);
    ASSERT_TRUE(r.IsCompletedSuccessfully());
    // The array written to Inventory comes back as an object with the keys 0 and 1, and -36.0 is
    // still a floating-point number after its trip through the file.
    EXPECT_EQ(r.value.GetRawJsonValue(),
              "{\"Inventory\":{\"0\":{\"Value\":20},\"1\":{\"Value\":21}},\"Player\":{\"Pos\":{\"x\":0.5,\"z\":-36.0}}}");
    // The credential still belongs to the same account.
    CloudApp tablet = EmbeddedCloud::Open(folder.Path(), "tablet");
    // The current user is kept per device name: the tablet shares the folder but starts signed
    // out, although the other handle has a user.
    EXPECT_FALSE(tablet.Auth().CurrentUser());
    // This token carries only the provider and the id, without mail or name, so those two alone
    // must lead to the existing account.
    auto again = Await<Result<CloudUser>>(world, [&](auto cb) {
        tablet.Auth().SignInWithCredentialAsync(
            GoogleAuthProvider::GetCredential(IdentityToken{"google.com", "g-9", {}, {}, {}, {}}.Encode()), cb);
    });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value.userId, uid);
}

TEST_F(EmbeddedCloudTest, OneRowPerLeafKeyedByItsPath) {
    std::string uid;
    {
        CloudApp cloud = Open();
        uid = cloud_test::SignInGuest(world, cloud);
        cloud_test::Write(world, cloud, "User/" + uid + "/World", "{\"BreakObject\":{\"17\":{\"Value\":true}},\"Day\":3}");
    }
    // The file is read with SQLite directly, after the cloud's handle has left its scope, to check
    // the stored layout and not just what the cloud reports.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((std::filesystem::path(folder.Path()) / EmbeddedCloud::kFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // The pattern leaves out the seeded Setting rows. Inner nodes such as BreakObject and 17 have
    // no rows of their own; the values are JSON text, so the two leaves read "true" and "3".
    sqlite3_prepare_v2(db, "SELECT path, value FROM node WHERE path LIKE 'User/%' ORDER BY path", -1, &s, nullptr);
    std::vector<std::string> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + "=" +
                       reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    const std::string user = "User/" + uid + "/World/";
    EXPECT_EQ(rows, (std::vector<std::string>{user + "BreakObject/17/Value=true", user + "Day=3"}));
}

// A child process writes numbered counters and reports each completed one through a pipe. The
// parent kills it in the middle of its work, reopens the folder and looks for every number that
// was reported.
TEST_F(EmbeddedCloudTest, AKilledProcessLosesNoAcknowledgedWrite) {
    std::string uid;
    {
        CloudApp cloud = Open();
        uid = cloud_test::SignInGuest(world, cloud);
        // The cloud is closed at the end of this scope, before the fork, because an SQLite
        // connection must not be carried into a child process.
        ASSERT_FALSE(uid.empty());
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer: acknowledges each write on the pipe once its completion came.
        close(pipeFds[0]);
        engine::World w;
        CloudApp cloud = EmbeddedCloud::Open(folder.Path());
        // The loop has no end of its own: the child leaves by the parent's signal or by _exit.
        // _exit runs no destructors, so the child neither deletes the shared folder through the
        // fixture nor goes on into the parent's checks.
        for (int i = 0;; ++i) {
            bool done = false, ok = false;
            cloud.Database()
                .GetReference("User/" + uid + "/Counter/" + std::to_string(i))
                .SetRawJsonValueAsync("{\"Value\":" + std::to_string(i) + "}", [&](const Completion& c) {
                    done = true;
                    ok = c.IsCompletedSuccessfully();
                });
            while (!done) w.Step(1.f / 60.f);
            // The codes 3 (the write failed) and 4 (the pipe failed) turn up in the parent's
            // message if the child stops by itself.
            if (!ok) _exit(3);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    // The parent must close its own writing end. Otherwise the read below would block forever if
    // the child died early, since the pipe would never report its end.
    close(pipeFds[1]);
    // last is the highest number acknowledged so far, -1 for none. Reading stops at 200 or when
    // the pipe ends.
    int last = -1, got = 0;
    while (last < 200 && read(pipeFds[0], &got, sizeof got) == sizeof got) last = got;
    // SIGKILL cannot be caught, so the child gets no chance to flush or close anything.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    ASSERT_GE(last, 200);

    CloudApp cloud = Open();
    auto r = cloud_test::Read(world, cloud, "User/" + uid + "/Counter");
    ASSERT_TRUE(r.IsCompletedSuccessfully()) << r.error;
    // The child may have written more between its last report read here and the signal, so the
    // count is a lower bound: with last at 200 there must be at least 201 children.
    ASSERT_GE(r.value.ChildrenCount(), size_t(last + 1));
    auto children = r.value.Children();
    for (int i = 0; i <= last; ++i) {
        // The position equals the key because integer keys are ordered by number; in text order
        // "10" would come before "2".
        EXPECT_EQ(children[i].Key(), std::to_string(i));
        EXPECT_EQ(children[i].Child("Value").Value(), i);
    }
}

TEST_F(EmbeddedCloudTest, AnUnopenableFolderFallsBackToMemoryWithAnError) {
    // A file where the folder should be: neither the folder nor the database can be made.
    std::filesystem::create_directories(folder.Path());
    const std::string blocked = folder.Path() + "/blocked";
    { std::ofstream(blocked) << "x"; }
    engine::LogCapture log;
    CloudApp cloud = EmbeddedCloud::Open(blocked);
    // Only a lower bound, as the number of messages for a failed opening is not fixed here. The
    // fallback must still be seeded, which the read below checks.
    EXPECT_GE(log.Errors(), 1);
    auto r = cloud_test::Read(world, cloud, "Setting/Version/AOS");
    EXPECT_EQ(r.value.Value(), "1.3.0");
}

// A path written with stray slashes means what the path without them means, in the file too.
TEST_F(EmbeddedCloudTest, StraySlashesInAWrittenPathChangeTheSameRowsOfTheFile) {
    {
        CloudApp cloud = Open();
        std::string error;
        // Writes through the backend, because a DatabaseReference would already drop the stray
        // slashes and the backend's own handling would go untested.
        ASSERT_TRUE(cloud.Client()->Backend()->Write("User/u/A", nlohmann::json{{"x", 1}}, error)) << error;
        ASSERT_TRUE(cloud.Client()->Backend()->Write("User//u/", nullptr, error)) << error;
        EXPECT_EQ(cloud.Client()->Backend()->Find("User/u"), nullptr);
    }
    CloudApp reopened = Open();
    // This checks the file and not the tree in memory. If the rows were matched by the raw text
    // "User//u/", the row User/u/A/x would survive and come back on reopening.
    EXPECT_EQ(reopened.Client()->Backend()->Find("User/u"), nullptr);
}

namespace {
// Reads in binary mode so that the damaged file and the one moved aside can be compared byte for
// byte.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// A file that is not a database, or one with a damaged page: one error naming the file, the
// file moved aside as it is, and a new one made (a new guest, seeded); the next start is clean.
TEST_F(EmbeddedCloudTest, ADamagedFileIsMovedAsideReportedAndReplaced) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(folder.Path()) / EmbeddedCloud::kFileName;
    struct Case {
        const char* name;
        bool damagePage;
    };
    for (const Case c : {Case{"not a database", false}, Case{"a damaged page", true}}) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder, so the .corrupt file left by the first case
        // cannot satisfy the second.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        if (c.damagePage) {
            CloudApp cloud = Open();
            const std::string uid = cloud_test::SignInGuest(world, cloud);
            std::string many = "{";
            // With a row per leaf, 3000 keys make the file long enough for the damaged page to lie
            // inside it.
            for (int i = 0; i < 3000; ++i) many += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":" + std::to_string(i);
            ASSERT_TRUE(cloud_test::Write(world, cloud, "User/" + uid + "/Many", many + "}").IsCompletedSuccessfully());
        }
        std::string damaged;
        {
            // Opening for both reading and writing does not truncate, so in the damaged-page case
            // the bytes around the overwritten page stay as they were.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            if (!c.damagePage) {
                f.close();
                std::ofstream(file, std::ios::binary) << "this is not a database, it is a shopping list";
            } else {
                ASSERT_GT(fs::file_size(file), 8u * 4096u);
                // Taking 4096 bytes as the page size, this skips four pages and writes from offset
                // 16384. The header in the first page stays intact, so the file still looks like a
                // database and the damage has to be found further in.
                f.seekp(4 * 4096);
                const std::string junk(4096, '\xA5');
                f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
            }
        }
        // The copy is taken before the cloud opens the file again, as the opening moves it away.
        damaged = ReadAll(file);
        {
            engine::LogCapture log;
            CloudApp cloud = Open();
            EXPECT_EQ(log.Errors(), 1);
            // Together with the total of one, these two counts require a single message to name
            // both the file and the place it was moved to.
            EXPECT_EQ(log.Count(engine::LogLevel::Error, file.string()), 1);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "moved it aside to " + file.string() + ".corrupt"), 1);
            EXPECT_EQ(ReadAll(file.string() + ".corrupt"), damaged);
            // In the damaged-page case a guest had signed in before. The new file knows no users,
            // so that guest must be gone.
            EXPECT_FALSE(cloud.Auth().CurrentUser());
            EXPECT_EQ(cloud_test::Read(world, cloud, "Setting/Version/AOS").value.Value(), "1.3.0");
            EXPECT_FALSE(cloud_test::SignInGuest(world, cloud).empty());
        }
        engine::LogCapture log;
        CloudApp again = Open();
        EXPECT_EQ(log.Errors(), 0);
        // The user found here is the guest signed in after the replacement, so the new file does
        // keep its data.
        EXPECT_TRUE(again.Auth().CurrentUser());
    }
}
