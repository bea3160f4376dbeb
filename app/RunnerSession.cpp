/*
 * Carries a headless run from its parsed options to an exit code. Start sets up the process-wide
 * state and the world, loads the first scene and turns the limits into a target number of frames;
 * Step advances the counters that Running compares with it, and Finish reports from the world and
 * the collected frame costs. Step, Finish and SummaryLine dereference the world, so they need a
 * Start that returned true. A content check ends inside Start and makes no session world.
 */
#include "app/RunnerSession.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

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
#include "services/cloud/EmbeddedCloud.h"
#include "services/localization/ILocalization.h"
#include "services/signin/EmbeddedAppleSignIn.h"
#include "services/signin/EmbeddedGoogleSignIn.h"

namespace {

// The offline stand-ins of the outside services, keeping their data in the data folder.
void InstallEmbeddedServices(const std::string& dataFolder) {
    services::CloudApp::SetDefaultInstance(services::EmbeddedCloud::Open(dataFolder));
    services::GoogleSignIn::SetDefaultInstance(std::make_shared<services::EmbeddedGoogleSignIn>(dataFolder));
    services::AppleSignIn::SetDefaultInstance(std::make_shared<services::EmbeddedAppleSignIn>(dataFolder));
}

// --check-content: every asset, template and scene under the resource root, one line per
// fault; the scenes wake on a data folder of their own, removed afterwards.
int CheckContent(const RunnerOptions& opt) {
    namespace fs = std::filesystem;
    // Takes the error of the cleanup below, so a folder that cannot be removed neither throws nor
    // changes the exit code.
    std::error_code ec;
    // The process id in the name keeps two checks running at once out of each other's data. A
    // folder given with --data-dir is used as it is and left in place.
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
    // The embedded cloud stops being the default before the folder it was opened on is deleted.
    services::CloudApp::SetDefaultInstance(services::CloudApp());
    if (opt.dataDir.empty()) fs::remove_all(data, ec);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::printf("islands: content check of %s: %zu problem%s\n", engine::Resources::Root().c_str(), lines.size(),
                lines.size() == 1 ? "" : "s");
    return lines.empty() ? 0 : 1;
}

// Works on its own copy, so the caller's costs stay in frame order. An even count takes the upper
// of the two middle values: 1, 2, 3, 4 gives index 2, which is 3. Without frames the result is 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

// The parser holds references to these fields, so this object must stay in place until parsing is
// done. An option that is not given leaves its field's default.
void RunnerOptions::AddTo(CLI::App& cli) {
    cli.add_option("--frames", frames, "frames to run");
    cli.add_option("--seconds", seconds, "seconds of game time to run (default 10 when no --frames)");
    // Start divides by this value, so zero and negative times are refused at parsing.
    cli.add_option("--frame-time", frameTime, "seconds per frame")->check(CLI::PositiveNumber);
    cli.add_option("--content", content, "the resource root");
    cli.add_option("--data-dir", dataDir, "where saved data lives (default: the user's data home)");
    cli.add_option("--input", input, "a scripted input file to replay");
    cli.add_option("--dump", dump, "write the active scene as JSON after the last frame");
    cli.add_option("--scene", scene, "start with this scene instead of the project's first (e.g. OstranaTest)");
    cli.add_option("--after-input", afterInput,
                   "stop this many seconds of game time after the --input script's last step (--seconds still caps the run)")
        ->check(CLI::PositiveNumber);
    // Refusing negative seeds keeps -1 free to mean that no seed was given.
    cli.add_option("--seed", seed, "seed of the game's random source (default: its fixed default)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--verbose", verbose, "print debug log lines");
    cli.add_flag("--check-content", checkContent,
                 "load every asset, template and scene of the resource root, report each fault, exit 1 on any");
}

RunnerSession::RunnerSession(RunnerOptions o) : options(std::move(o)) {}
// Defined here, where World is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
RunnerSession::~RunnerSession() = default;

engine::World& RunnerSession::World() { return *world; }

bool RunnerSession::Start(int& exitCode) {
    RunnerOptions& opt = options;
    engine::Log::SetPrintLevel(opt.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    // The default is applied after parsing, because a run given only --frames must not look as if
    // it had been given seconds too.
    if (opt.frames <= 0 && opt.seconds <= 0) opt.seconds = 10;

    // Comes before both paths, since the content check loads scenes just as a normal run does.
    GameSetup::Install();
    if (opt.checkContent) {
        exitCode = CheckContent(opt);
        return false;
    }

    world = std::make_unique<engine::World>();
    if (opt.seed >= 0) world->GetRandom().Seed(static_cast<uint32_t>(opt.seed));
    engine::Resources::SetRoot(opt.content);
    if (!opt.dataDir.empty()) engine::Application::SetDataFolder(opt.dataDir);
    if (!engine::Application::EnsureDataFolder()) {
        std::fprintf(stderr, "islands: cannot use the data folder '%s'\n", engine::Application::GetDataFolder().c_str());
        exitCode = 1;
        return false;
    }
    // The folder is read back from Application, so the services follow the default data home as
    // well as one given by --data-dir.
    InstallEmbeddedServices(engine::Application::GetDataFolder().string());
    const engine::ProjectSettings& settings = engine::ProjectSettings::Get();
    settings.ApplyTo(*world);
    if (!settings.applicationVersion.empty()) engine::Application::SetVersion(settings.applicationVersion);
    if (!settings.applicationIdentifier.empty()) engine::Application::SetIdentifier(settings.applicationIdentifier);
    services::Localization().SetLanguage(settings.language);
    // The scene manager runs the load hooks around the first scene.
    const std::string& firstScene = opt.scene.empty() ? settings.firstScene : opt.scene;
    if (!engine::SceneManager::Get().LoadScene(firstScene)) {
        std::fprintf(stderr, "islands: the first scene '%s' could not be loaded\n", firstScene.c_str());
        exitCode = 1;
        return false;
    }
    if (!opt.input.empty() && !world->GetSystem<engine::Input>().ReplayFile(opt.input)) {
        exitCode = 1;
        return false;
    }
    // A frame count wins over seconds. Otherwise the half rounds to the nearest frame: 10 seconds
    // at 1/60 is about 600, plus 0.5, cut to 600.
    target = opt.frames > 0 ? opt.frames : static_cast<int64_t>(opt.seconds / opt.frameTime + 0.5);
    exitCode = 0;
    return true;
}

bool RunnerSession::Running() const {
    // A Start that failed after making the world leaves the target at 0, so this is false then
    // too.
    if (!world || stopped || stepped >= target || world->QuitRequested()) return false;
    // A script's steps wait on what the game shows, so a run that must stop at a known point
    // of the script counts from its end rather than from the start.
    if (options.afterInput > 0 && !options.input.empty() && inputDoneAt >= 0 &&
        world->GetTime().unscaledTime - inputDoneAt >= options.afterInput - 1e-9)
        return false;
    return true;
}

void RunnerSession::Step() {
    using clock = std::chrono::steady_clock;  // measures our own cost, never drives the game
    // A hook that returns false ends the run before the frame: nothing is stepped, counted or
    // timed.
    if (beforeFrame && !beforeFrame(*world)) {
        stopped = true;
        return;
    }
    // Taken after the hook, so a driver's own work stays out of the frame costs.
    auto t0 = clock::now();
    world->Step(static_cast<float>(options.frameTime));
    costs.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
    ++stepped;
    // Notes the end of the script once, on the first frame after which it no longer plays; the
    // negative start value marks it as not yet seen.
    if (options.afterInput > 0 && !options.input.empty() && inputDoneAt < 0 &&
        !world->GetSystem<engine::Input>().ScriptPlaying())
        inputDoneAt = world->GetTime().unscaledTime;
}

std::string RunnerSession::Progress() {
    std::string quest = "none";
    int islands = 0;
    // Asks whether the manager exists before fetching it, so that reporting works without one and
    // gives "none" and 0.
    if (SaveManager::InstanceExist()) {
        SaveManager* saves = SaveManager::Instance();
        if (saves->GetSaveData<SaveQuestData>())
            if (auto q = saves->QuestController()->GetCurrentQuest(IslandType::FOREST); q && !q->empty()) quest = *q;
        if (SaveWorldData* w = saves->GetSaveData<SaveWorldData>()) islands = w->_islandParts.list.Count();
    }
    return "quest=" + quest + " islands_opened=" + std::to_string(islands);
}

std::string RunnerSession::SummaryLine() const {
    const auto& t = world->GetTime();
    const double worst = costs.empty() ? 0 : *std::max_element(costs.begin(), costs.end());
    // A very long scene name can cut only this part short; the progress is appended as a string
    // and stays whole.
    char head[512];
    std::snprintf(head, sizeof head,
                  "islands: frames=%lld game_seconds=%.2f scene=%s live_objects=%zu frame_us_median=%.1f frame_us_worst=%.1f ",
                  static_cast<long long>(t.frameCount), t.time, world->GetActiveScene().name.c_str(), world->ObjectCount(),
                  Median(costs), worst);
    return head + Progress();
}

int RunnerSession::Finish() {
    // A dump that fails ends with 1 before the closing line is printed.
    if (!options.dump.empty() && !DumpScene(*world, options.dump)) return 1;
    std::printf("%s\n", SummaryLine().c_str());
    std::fflush(stdout);
    return 0;
}
