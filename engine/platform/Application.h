#pragma once
// What the game asks of the device it runs on. All of it is plain state here: nothing opens a
// browser, leaves the process or reads hardware. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
    // Set by the content settings loader; "1.3.0" and "com.example.islands" until then.
    static const std::string& GetVersion();
    static void SetVersion(std::string version);
    static const std::string& GetIdentifier();
    static void SetIdentifier(std::string identifier);

    // Frames per second the game asks for; -1 (the default) leaves it to the platform.
    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Reachable over a local network unless a test says otherwise.
    static NetworkReachability GetInternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Records and logs the address; nothing is launched.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();

    // Asks the current world to end its loop after this frame.
    static void Quit();

    // A random id made the first time it is asked for and kept in the data folder ("device_id"),
    // so it stays the same for this install and is never a hardware id.
    static const std::string& GetDeviceUniqueIdentifier();

    static const std::string& GetClipboardText();
    static void SetClipboardText(std::string text);

    // Where everything saved lives. The runner sets it from --data-dir; otherwise
    // $XDG_DATA_HOME/islands or ~/.local/share/islands, and under a test (ISLANDS_TEST set) a
    // folder of the test process's own below the temp folder, so tests never touch a player's data.
    static const std::filesystem::path& GetDataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    // The data folder, made if missing; false (with one error) when it cannot be made.
    static bool EnsureDataFolder();

    // The device sends the app to the background and back, or takes and gives back focus:
    // every behaviour hears of it through OnApplicationPause / OnApplicationFocus.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);
    static bool IsFocused();

    // Every value back to its default (tests); the data folder's contents are left alone.
    static void Reset();
};

}  // namespace engine
