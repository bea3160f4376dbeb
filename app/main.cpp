// islands: runs the game headless at a fixed frame time and prints one summary line.
#include <CLI/CLI.hpp>

#include "app/RunnerSession.h"

int main(int argc, char** argv) {
    RunnerOptions opt;
    CLI::App cli{"islands: the game, headless, at a fixed frame time"};
    opt.AddTo(cli);
    CLI11_PARSE(cli, argc, argv);

    RunnerSession session(opt);
    int code = 0;
    if (!session.Start(code)) return code;
    while (session.Running()) session.Step();
    return session.Finish();
}
