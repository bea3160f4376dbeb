#pragma once
// One run of the game headless, as the `islands` runner makes it: the options, the world with
// the embedded services on the data folder and the first scene, then one frame at a time
// until the frames, the seconds or the input script's end say stop, then the dump and the
// closing line. The runner's main and the test drivers that play the game share it, so a
// driver plays exactly what the runner plays, with a hook of its own before each frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace engine {
class World;
}

struct RunnerOptions {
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
    // The world's random source; unset, its default seed.
    int64_t seed = -1;

    // The runner's options on a command line.
    void AddTo(CLI::App& cli);
};

class RunnerSession {
public:
    explicit RunnerSession(RunnerOptions options);
    ~RunnerSession();

    // The log level, the registrations and, for --check-content, the check (Start returns its
    // exit code through `exitCode`). False with `exitCode` set when the run ends here.
    bool Start(int& exitCode);
    // Another frame is due: the frames or seconds are not used up, no quit was asked for and
    // the input script (with --after-input) has not ended long enough ago.
    bool Running() const;
    // One frame: the hook, then the world's step.
    void Step();
    // The dump (when asked for) and the closing line on stdout; the process's exit code.
    int Finish();

    engine::World& World();
    const RunnerOptions& Options() const { return options; }
    // How far the run got: the FOREST chain's current quest and the islands opened.
    static std::string Progress();
    std::string SummaryLine() const;

    // Run before each frame's step (a driver's input); may end the run early by returning false.
    std::function<bool(engine::World&)> beforeFrame;

private:
    RunnerOptions options;
    std::unique_ptr<engine::World> world;
    std::vector<double> costs;
    int64_t target = 0;
    int64_t stepped = 0;
    double inputDoneAt = -1;
    bool stopped = false;
};
