#pragma once
// The runner's own registrations, for every benchmark that reads shipped content: the types,
// load hooks and links of the game as the `islands` runner makes them, so a scene or template
// with a type added later still loads whole here.
#include "engine/core/World.h"
#include "game/save/SaveManager.h"
#include "game/startup/GameSetup.h"

namespace bench_setup {

inline void InstallRunnerRegistrations() {
    // A benchmark's set-up runs many times in one process: hooks listed by an earlier run
    // would run again at every first scene load.
    engine::LoadHooks::ClearRegistrations();
    SaveManager::ClearRecordHooks();
    GameSetup::Install();
}

}  // namespace bench_setup
