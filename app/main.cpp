// islands: runs the game headless at a fixed frame time and prints one summary line.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/check/ContentCheck.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/startup/GameSetup.h"
#include "game/ui/SceneDump.h"
#include "services/cloud/CloudApp.h"
#include "services/localization/ILocalization.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/signin/EmbeddedAppleSignIn.h"
#include "services/signin/EmbeddedGoogleSignIn.h"

namespace {

struct Options {
    int frames = 0;
    double seconds = 0;
    double frameTime = 1.0 / 60.0;
    std::string content = "content";
    std::string dataDir;
    std::string input;
    std::string dump;
    std::string scene;
    double afterInput = 0;
    bool verbose = false;
    bool checkContent = false;
};

// The offline stand-ins of the outside services, keeping their data in the data folder.
void InstallEmbeddedServices(const std::string& dataFolder) {
    services::CloudApp::SetDefaultInstance(services::EmbeddedCloud::Open(dataFolder));
    services::GoogleSignIn::SetDefaultInstance(std::make_shared<services::EmbeddedGoogleSignIn>(dataFolder));
    services::AppleSignIn::SetDefaultInstance(std::make_shared<services::EmbeddedAppleSignIn>(dataFolder));
}

// How far the run got: the FOREST chain's current quest and the islands opened, from the
// records as they stand (none while no save is loaded).
std::string Progress() {
    std::string quest = "none";
    int islands = 0;
    if (SaveManager::InstanceExist()) {
        SaveManager* saves = SaveManager::Instance();
        if (saves->GetSaveData<SaveQuestData>())
            if (auto q = saves->QuestController()->GetCurrentQuest(IslandType::FOREST); q && !q->empty()) quest = *q;
        if (SaveWorldData* world = saves->GetSaveData<SaveWorldData>()) islands = world->_islandParts.list.Count();
    }
    return "quest=" + quest + " islands_opened=" + std::to_string(islands);
}

// --check-content: every asset, template and scene under the resource root, one line per
// fault; the scenes wake on a data folder of their own, removed afterwards.
int CheckContent(const Options& opt) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path data = opt.dataDir.empty() ? fs::temp_directory_path() / ("islands-check-" + std::to_string(::getpid()))
                                              : fs::path(opt.dataDir);
    engine::Resources::SetRoot(opt.content);
    engine::Application::SetDataFolder(data.string());
    if (!engine::Application::EnsureDataFolder()) {
        std::fprintf(stderr, "islands: cannot use the data folder '%s'\n", data.string().c_str());
        return 1;
    }
    InstallEmbeddedServices(data.string());
    const std::vector<std::string> lines = ContentCheck::Run();
    services::CloudApp::SetDefaultInstance(services::CloudApp());
    if (opt.dataDir.empty()) fs::remove_all(data, ec);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::printf("islands: content check of %s: %zu problem%s\n", engine::Resources::Root().c_str(), lines.size(),
                lines.size() == 1 ? "" : "s");
    return lines.empty() ? 0 : 1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App cli{"islands: the game, headless, at a fixed frame time"};
    cli.add_option("--frames", opt.frames, "frames to run");
    cli.add_option("--seconds", opt.seconds, "seconds of game time to run (default 10 when no --frames)");
    cli.add_option("--frame-time", opt.frameTime, "seconds per frame")->check(CLI::PositiveNumber);
    cli.add_option("--content", opt.content, "the resource root");
    cli.add_option("--data-dir", opt.dataDir, "where saved data lives (default: the user's data home)");
    cli.add_option("--input", opt.input, "a scripted input file to replay");
    cli.add_option("--dump", opt.dump, "write the active scene as JSON after the last frame");
    cli.add_option("--scene", opt.scene, "start with this scene instead of the project's first (e.g. OstranaTest)");
    cli.add_option("--after-input", opt.afterInput,
                   "stop this many seconds of game time after the --input script's last step (--seconds still caps the run)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--verbose", opt.verbose, "print debug log lines");
    cli.add_flag("--check-content", opt.checkContent,
                 "load every asset, template and scene of the resource root, report each fault, exit 1 on any");
    CLI11_PARSE(cli, argc, argv);

    engine::Log::SetPrintLevel(opt.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (opt.frames <= 0 && opt.seconds <= 0) opt.seconds = 10;

    GameSetup::Install();
    if (opt.checkContent) return CheckContent(opt);

    engine::World world;
    engine::Resources::SetRoot(opt.content);
    if (!opt.dataDir.empty()) engine::Application::SetDataFolder(opt.dataDir);
    if (!engine::Application::EnsureDataFolder()) {
        std::fprintf(stderr, "islands: cannot use the data folder '%s'\n", engine::Application::GetDataFolder().c_str());
        return 1;
    }
    InstallEmbeddedServices(engine::Application::GetDataFolder().string());
    const engine::ProjectSettings& settings = engine::ProjectSettings::Get();
    settings.ApplyTo(world);
    if (!settings.applicationVersion.empty()) engine::Application::SetVersion(settings.applicationVersion);
    if (!settings.applicationIdentifier.empty()) engine::Application::SetIdentifier(settings.applicationIdentifier);
    services::Localization().SetLanguage(settings.language);
    // The scene manager runs the load hooks around the first scene.
    const std::string& firstScene = opt.scene.empty() ? settings.firstScene : opt.scene;
    if (!engine::SceneManager::Get().LoadScene(firstScene)) {
        std::fprintf(stderr, "islands: the first scene '%s' could not be loaded\n", firstScene.c_str());
        return 1;
    }
    if (!opt.input.empty() && !world.GetSystem<engine::Input>().ReplayFile(opt.input)) return 1;

    using clock = std::chrono::steady_clock;  // measures our own cost, never drives the game
    std::vector<double> costs;
    const float dt = static_cast<float>(opt.frameTime);
    const int64_t target = opt.frames > 0 ? opt.frames : static_cast<int64_t>(opt.seconds / opt.frameTime + 0.5);
    // A script's steps wait on what the game shows, so a run that must stop at a known point
    // of the script counts from its end rather than from the start.
    const bool stopAfterInput = opt.afterInput > 0 && !opt.input.empty();
    double inputDoneAt = -1;
    for (int64_t i = 0; i < target && !world.QuitRequested(); ++i) {
        auto t0 = clock::now();
        world.Step(dt);
        costs.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
        if (!stopAfterInput) continue;
        const double now = world.GetTime().unscaledTime;
        if (inputDoneAt < 0 && !world.GetSystem<engine::Input>().ScriptPlaying()) inputDoneAt = now;
        if (inputDoneAt >= 0 && now - inputDoneAt >= opt.afterInput - 1e-9) break;
    }

    if (!opt.dump.empty() && !DumpScene(world, opt.dump)) return 1;

    const auto& t = world.GetTime();
    double worst = costs.empty() ? 0 : *std::max_element(costs.begin(), costs.end());
    std::printf("islands: frames=%lld game_seconds=%.2f scene=%s live_objects=%zu frame_us_median=%.1f frame_us_worst=%.1f %s\n",
                static_cast<long long>(t.frameCount), t.time, world.GetActiveScene().name.c_str(), world.ObjectCount(),
                Median(costs), worst, Progress().c_str());
    return 0;
}
