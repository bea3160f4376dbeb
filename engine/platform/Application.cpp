/*
 * Keeps the app's settings and device state in one AppState, made on first use, which the static
 * methods read and change. The data folder links this state to what is on disk: changing it or
 * resetting closes Preferences, whose next call then opens the file in the folder now set. The
 * device id is cached together with its folder, so it follows such a change too. Pause, focus and
 * quit go on to the current world when there is one.
 */
#include "engine/platform/Application.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"

namespace engine {

namespace {

// The first variable that is set and not empty decides, so ISLANDS_TEST wins even where
// XDG_DATA_HOME or HOME is set. The process id keeps test processes running side by side apart.
std::filesystem::path DefaultDataFolder() {
    if (const char* test = std::getenv("ISLANDS_TEST"); test && *test)
        return std::filesystem::temp_directory_path() / ("islands-test-" + std::to_string(getpid()));
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "islands";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "islands";
    return std::filesystem::current_path() / "data";
}

// These initializers are also what Reset goes back to. The one for dataFolder reads the
// environment each time an AppState is built.
struct AppState {
    std::string version = "1.3.0";
    std::string identifier = "com.example.islands";
    int targetFrameRate = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedUrls;
    std::string clipboard;
    std::filesystem::path dataFolder = DefaultDataFolder();
    std::string deviceId;
    std::filesystem::path deviceIdFolder;  // the folder deviceId was read from
    bool paused = false;
    bool focused = true;
};

AppState& State() {
    static AppState state;
    return state;
}

constexpr const char* kDeviceIdFile = "device_id";

// Accepts just the form NewDeviceId makes: 32 hex digits in lower case. Empty or cut text fails on
// its length.
bool IsDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device device;
    std::string id;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {  // 128 bits
        // Each word gives four bytes, lowest first and each with its high digit first: 0x12345678
        // becomes "78563412".
        uint32_t word = device();
        for (int k = 0; k < 4; ++k) {
            id += hex[(word >> 4) & 0xf];
            id += hex[word & 0xf];
            word >>= 8;
        }
    }
    return id;
}

// Written beside and renamed over, so a reader never sees half an id.
bool WriteFileDurably(const std::filesystem::path& file, const std::string& text) {
    // The temporary file lies in the same folder, because a rename replaces its target in one step
    // only within one file system.
    std::filesystem::path temp = file.string() + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // The order matters: fflush hands the buffer to the system and fsync puts it on the disk, both
    // before the rename gives the data its final name.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    // fclose stands first in the condition so that the file is closed even when the write has
    // failed.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    // On failure the target keeps its earlier content and only the temporary file goes.
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

const std::string& Application::GetVersion() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& Application::GetIdentifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

int Application::GetTargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

NetworkReachability Application::GetInternetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { State().reachability = r; }

void Application::OpenURL(std::string_view url) {
    State().openedUrls.emplace_back(url);
    Log::Info("Application: open URL {}", url);
}

const std::vector<std::string>& Application::OpenedURLs() { return State().openedUrls; }

void Application::Quit() {
    if (!World::HasCurrent()) {
        Log::Error("Application: Quit without a world to end");
        return;
    }
    Log::Info("Application: quit requested");
    World::Current().RequestQuit();
}

const std::string& Application::GetDeviceUniqueIdentifier() {
    AppState& s = State();
    // The cached id counts only for the folder it belongs to; after SetDataFolder the new folder's
    // own id is read or made.
    if (!s.deviceId.empty() && s.deviceIdFolder == s.dataFolder) return s.deviceId;
    s.deviceIdFolder = s.dataFolder;
    std::filesystem::path file = s.dataFolder / kDeviceIdFile;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        std::string text;
        // getline drops the line end, so an id followed by a newline is still accepted.
        std::getline(in, text);
        if (IsDeviceId(text)) return s.deviceId = text;
        Log::Error("Application: {} does not hold a device id; making a new one", file.string());
    }
    // Cached before it is saved: if saving fails, later calls return this same id without another
    // try while the folder stays the same.
    s.deviceId = NewDeviceId();
    // Without a folder the id still holds for this run; the next run makes another.
    if (!EnsureDataFolder() || !WriteFileDurably(file, s.deviceId))
        Log::Error("Application: cannot keep the device id in {}", file.string());
    return s.deviceId;
}

const std::string& Application::GetClipboardText() { return State().clipboard; }
void Application::SetClipboardText(std::string text) { State().clipboard = std::move(text); }

const std::filesystem::path& Application::GetDataFolder() { return State().dataFolder; }

void Application::SetDataFolder(std::filesystem::path folder) {
    // An unchanged path keeps the preferences database open.
    if (folder == State().dataFolder) return;
    State().dataFolder = std::move(folder);
    Preferences::Close();
}

bool Application::EnsureDataFolder() {
    std::error_code ec;
    std::filesystem::create_directories(State().dataFolder, ec);
    if (ec) {
        Log::Error("Application: cannot make the data folder {} ({})", State().dataFolder.string(), ec.message());
        return false;
    }
    return true;
}

void Application::SetPaused(bool paused) {
    // Stored before the world is told, so a handler that asks IsPaused gets the new value. A
    // repeated value is sent again.
    State().paused = paused;
    if (World::HasCurrent()) World::Current().SendApplicationPause(paused);
}

bool Application::IsPaused() { return State().paused; }

void Application::SetFocused(bool focused) {
    State().focused = focused;
    if (World::HasCurrent()) World::Current().SendApplicationFocus(focused);
}

bool Application::IsFocused() { return State().focused; }

void Application::Reset() {
    Preferences::Close();
    // Forgets the cached device id as well; the next request reads it back from the file in the
    // default folder, if one is there.
    State() = AppState{};
}

}  // namespace engine
