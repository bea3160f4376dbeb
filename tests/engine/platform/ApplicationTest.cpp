/*
 * Covers the application-wide state: plain settings, opened URLs, quitting, pause and focus, the
 * device id and the data folder. This state is static and shared by all tests in the process, so
 * the fixture resets it before and after each one. Reset also plays the part of a new run: values
 * held in memory go back to their defaults, while the device id survives because it is stored in a
 * file in the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "PlatformTestSupport.h"

using engine::Application;
using engine::LogCapture;
using engine::NetworkReachability;

namespace {

class ApplicationTest : public platform_tests::PlatformTest {};

TEST_F(ApplicationTest, PlainValuesStartAtTheirDefaultsAndTakeWhatIsSet) {
    EXPECT_EQ(Application::GetVersion(), "1.3.0");
    EXPECT_EQ(Application::GetIdentifier(), "com.example.islands");
    EXPECT_EQ(Application::GetTargetFrameRate(), -1);
    EXPECT_EQ(Application::GetInternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::GetClipboardText(), "");

    Application::SetVersion("1.2.9");
    Application::SetIdentifier("com.example.other");
    Application::SetTargetFrameRate(60);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetClipboardText("uid-123");
    EXPECT_EQ(Application::GetVersion(), "1.2.9");
    EXPECT_EQ(Application::GetIdentifier(), "com.example.other");
    EXPECT_EQ(Application::GetTargetFrameRate(), 60);
    EXPECT_EQ(Application::GetInternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::GetClipboardText(), "uid-123");

    // Brings back the defaults, so values set by one test do not reach the next.
    Application::Reset();
    EXPECT_EQ(Application::GetVersion(), "1.3.0");
    EXPECT_EQ(Application::GetInternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, OpenUrlIsRecordedAndLoggedOnly) {
    LogCapture log;
    Application::OpenURL("market://details?id=com.example.islands");
    Application::OpenURL("https://example.com/survey");
    // Stops here if the count is wrong, before the list is indexed.
    ASSERT_EQ(Application::OpenedURLs().size(), 2u);
    EXPECT_EQ(Application::OpenedURLs()[0], "market://details?id=com.example.islands");
    EXPECT_TRUE(log.Contains("https://example.com/survey"));
}

TEST_F(ApplicationTest, QuitEndsTheWorldLoopAfterTheFrame) {
    struct Quitter : engine::Behaviour {
        int updates = 0;
        void Update() override {
            // Asks to quit in the third of ten frames. That frame is finished and no further one
            // starts, so the counter stays at 3.
            if (++updates == 3) Application::Quit();
        }
    };
    auto* q = world.CreateObject("quitter")->AddComponent<Quitter>();
    Frames(10);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_EQ(q->updates, 3);
}

TEST_F(ApplicationTest, PauseAndFocusReachEveryBehaviour) {
    struct Listener : engine::Behaviour {
        std::vector<std::string> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    };
    auto* a = world.CreateObject("a")->AddComponent<Listener>();
    auto* b = world.CreateObject("b")->AddComponent<Listener>();
    // No frame runs between these calls and the checks, so the callbacks are delivered directly
    // from the setters, in call order.
    Application::SetPaused(true);
    Application::SetFocused(false);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    Application::SetFocused(true);
    Application::SetPaused(false);
    std::vector<std::string> expected = {"pause", "blur", "focus", "resume"};
    EXPECT_EQ(a->heard, expected);
    EXPECT_EQ(b->heard, expected);
}

// Accepts exactly 32 lowercase hex digits; an empty id, capitals or dashes fail.
bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(ApplicationTest, TheDeviceIdIsMadeOncePerInstallAndKept) {
    std::string id = Application::GetDeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(Application::GetDeviceUniqueIdentifier(), id);

    // A new run on the same install reads it back.
    Application::Reset();
    // Reset forgets the folder as well, so it must be set again before the id is asked for, or the
    // id would be looked up somewhere else.
    Application::SetDataFolder(folder);
    EXPECT_EQ(Application::GetDeviceUniqueIdentifier(), id);

    // Another install (another data folder) has its own.
    Application::SetDataFolder(folder / "other");
    // Nothing has created this folder yet; asking for the id makes both the folder and the file.
    std::string other = Application::GetDeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(other));
    EXPECT_NE(other, id);
    EXPECT_TRUE(std::filesystem::exists(folder / "other" / "device_id"));
}

TEST_F(ApplicationTest, ADamagedDeviceIdFileIsReplacedWithOneError) {
    std::ofstream(folder / "device_id") << "not an id";
    LogCapture log;
    std::string id = Application::GetDeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id));
    EXPECT_EQ(log.Errors(), 1);
    Application::Reset();
    Application::SetDataFolder(folder);
    // The new id was written over the damaged file, so the next run reads the same one.
    EXPECT_EQ(Application::GetDeviceUniqueIdentifier(), id);
}

// Restores the variables the default data folder is made from.
class EnvironmentGuard {
public:
    // Keeps the pointers, not copies of the names, so pass string literals or other strings that
    // outlive the guard.
    explicit EnvironmentGuard(std::vector<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            // An unset variable is kept apart from an empty one, so that it can be unset again
            // later.
            saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    ~EnvironmentGuard() {
        for (auto& [n, v] : saved) v ? setenv(n, v->c_str(), 1) : unsetenv(n);
        // Comes after the variables are back, so that no folder worked out from the test's values
        // lingers.
        engine::Application::Reset();
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(ApplicationTest, TheDefaultDataFolderFollowsTheUsersDataHome) {
    // Must stand before the first change, since it saves the values it finds.
    EnvironmentGuard guard({"ISLANDS_TEST", "XDG_DATA_HOME", "HOME"});
    unsetenv("ISLANDS_TEST");
    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    setenv("HOME", "/home/player", 1);
    // The folder is worked out anew after a Reset, so each change of a variable needs one.
    Application::Reset();
    EXPECT_EQ(Application::GetDataFolder(), std::filesystem::path("/srv/xdg/islands"));
    // Without XDG_DATA_HOME the folder falls back to .local/share below HOME.
    unsetenv("XDG_DATA_HOME");
    Application::Reset();
    EXPECT_EQ(Application::GetDataFolder(), std::filesystem::path("/home/player/.local/share/islands"));
    // Under a test nothing defaults into a player's folder.
    setenv("ISLANDS_TEST", "1", 1);
    Application::Reset();
    EXPECT_EQ(Application::GetDataFolder().parent_path(), std::filesystem::temp_directory_path());
}

TEST_F(ApplicationTest, ADataFolderThatCannotBeMadeIsOneError) {
    std::ofstream(folder / "file") << "x";
    // The path leads through a regular file, so no directory can be created there. The failure
    // comes back as false with one logged error, not as an exception.
    Application::SetDataFolder(folder / "file" / "data");
    LogCapture log;
    EXPECT_FALSE(Application::EnsureDataFolder());
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
