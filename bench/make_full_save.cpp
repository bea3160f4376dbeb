// make_full_save DIR: a returning guest in the data folder DIR whose last scene is "Game",
// with every island, bridge and teleport built (scripts/memory-figure plays it).
#include <cstdio>

#include "RunnerLaunch.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_full_save DATA_DIR\n");
        return 2;
    }
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const int opened = bench_launch::MakeReturningFullSave(argv[1]);
    if (opened < 0) {
        std::fprintf(stderr, "make_full_save: the first launch never reached Game\n");
        return 1;
    }
    std::printf("make_full_save: %s: %d islands opened\n", argv[1], opened);
    return 0;
}
