// islands_playthrough: the runner with a player at the joystick. Takes the runner's options
// and writes what the player did (--report) beside the runner's closing line.
#include <CLI/CLI.hpp>

#include <fstream>

#include "app/RunnerSession.h"
#include "engine/core/World.h"
#include "tests/playthrough/driver/Playthrough.h"

int main(int argc, char** argv) {
    RunnerOptions opt;
    std::string report;
    CLI::App cli{"islands_playthrough: the game played through its quest chain"};
    opt.AddTo(cli);
    cli.add_option("--report", report, "write what the player did as JSON");
    CLI11_PARSE(cli, argc, argv);

    RunnerSession session(opt);
    Playthrough player;
    session.beforeFrame = [&player](engine::World& world) { return player.BeforeFrame(world); };
    int code = 0;
    if (!session.Start(code)) return code;
    while (session.Running()) session.Step();

    if (!report.empty()) {
        nlohmann::json r = player.Report();
        const auto& t = session.World().GetTime();
        r["frames"] = t.frameCount;
        r["gameSeconds"] = t.unscaledTime;
        r["frameTime"] = opt.frameTime;
        r["summary"] = session.SummaryLine();
        std::ofstream(report) << r.dump(2) << "\n";
    }
    return session.Finish();
}
