// The start-up road from the tracker's ready to GameStart on the embedded cloud in a
// temporary folder (SQLite, kept on disk like the game's), and the Apple nonce.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/startup/StartupLinks.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/signin/EmbeddedAppleSignIn.h"
#include "services/store/SqliteLocalStore.h"

using namespace engine;

namespace {

// The step for all frames here: 600 of them make 10 seconds of game time.
constexpr float kFrame = 1.f / 60.f;

// The process id keeps parallel runs apart and the counter keeps the folders of one run apart: the
// first name ends in -0, the next in -1.
std::filesystem::path NewFolder(const char* what) {
    static int counter = 0;
    auto path = std::filesystem::temp_directory_path() /
                ("islands-bench-" + std::string(what) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder behind, and its data would turn a
    // new guest into a returning one.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// One launch of the app on the data in `folder`: its cloud, its local store, its records.
struct Launch {
    World world;
    bool started = false;

    explicit Launch(const std::filesystem::path& folder) {
        Log::SetPrintLevel(LogLevel::Error);
        // The store, cloud and sign-in are put in place before the records are registered and
        // before Road starts, so both find the services of this folder.
        services::UseLocalStore(std::make_shared<services::SqliteLocalStore>(folder / "store.sqlite"));
        services::CloudApp::SetDefaultInstance(services::EmbeddedCloud::Open(folder.string()));
        services::AppleSignIn::SetDefaultInstance(std::make_shared<services::EmbeddedAppleSignIn>(folder.string()));
        Application::SetVersion("1.3.0");
        SaveRecordHooks::RegisterAll();
        StartupLinks::Install();
    }
    ~Launch() {
        // These settings are static and outlive the launch, so they are cleared here; otherwise
        // the next Launch in the process would start with the account and services of this one.
        DatabaseManager::SetAccount({});
        DatabaseManager::SetUserIdSource({});
        services::CloudApp::SetDefaultInstance(services::CloudApp());
        services::AppleSignIn::SetDefaultInstance(nullptr);
        services::UseLocalStore(nullptr);
    }
    // The road as the loading screen runs it, up to its GameStart.
    bool Road() {
        DatabaseManager* db = DatabaseManager::Instance();
        db->CheckCloudDependenciesAndLoad(
            [db](AccountLoginType type) {
                // Only these two types log in here. With any other type nothing is started, and
                // Road can only wait for its frame limit.
                if (type == AccountLoginType::NONE || type == AccountLoginType::GUEST) db->LoginGuest();
            },
            [] {}, [this] { started = true; }, [] {}, [](float) {});
        // Ends at the first frame after GameStart was signalled, or after 600 frames, so a road
        // that hangs ends as false and not as an endless loop.
        for (int i = 0; i < 600 && !started; ++i) world.Step(kFrame);
        return started && SaveManager::Instance()->IsUserDataReady();
    }
    // The local saves of the sign-in, as the following physics steps write them.
    void Flush() {
        // Twenty frames, a third of a second of game time.
        for (int i = 0; i < 20; ++i) world.Step(kFrame);
    }
};

void BM_Startup_NewGuest(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = NewFolder("new");
        {
            // The launch is built while the clock is paused, so opening the databases isn't
            // counted; only Road is.
            auto launch = std::make_unique<Launch>(folder);
            state.ResumeTiming();
            if (!launch->Road()) state.SkipWithError("the road never reached GameStart");
            state.PauseTiming();
            // The launch goes before its folder is removed, so its files are no longer in use by
            // it when they are deleted.
            launch.reset();
        }
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup_NewGuest)->Unit(benchmark::kMillisecond);

void BM_Startup_ReturningUser(benchmark::State& state) {
    const auto folder = NewFolder("returning");
    {
        // The scope ends this launch before the loop opens the same folder again. Flush comes
        // first, so the sign-in's local saves are written for the later launches to find.
        Launch first(folder);
        if (!first.Road()) state.SkipWithError("the first launch never reached GameStart");
        first.Flush();
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Each pass starts a new launch on the same folder, which is removed only after the
            // loop, so the guest made above is there each time.
            auto launch = std::make_unique<Launch>(folder);
            state.ResumeTiming();
            if (!launch->Road()) state.SkipWithError("the road never reached GameStart");
            state.PauseTiming();
            launch.reset();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Startup_ReturningUser)->Unit(benchmark::kMillisecond);

void BM_Nonce(benchmark::State& state) {
    for (auto _ : state) {
        // A new raw text is drawn in each pass, so the time covers both the drawing and the
        // hashing.
        std::string raw = DatabaseManager::GenerateRandomString(32);
        std::string nonce = DatabaseManager::GenerateSHA256NonceFromRawNonce(raw);
        benchmark::DoNotOptimize(nonce);
    }
}
BENCHMARK(BM_Nonce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
