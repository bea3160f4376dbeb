#pragma once
// The shipped "Game" loaded through the runner's own registrations, on an in-memory local
// store, stepped past its opening: the start of the benchmarks that measure it.
#include <memory>
#include <string>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/records/SaveRecordHooks.h"
#include "RunnerRegistrations.h"
#include "services/store/MemoryLocalStore.h"

struct ShippedGameSetup {
    engine::World world;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    ShippedGameSetup() {
        engine::Log::SetPrintLevel(engine::LogLevel::Exception);
        services::UseLocalStore(store);
        bench_setup::InstallRunnerRegistrations();
        engine::Resources::SetRoot(std::string(ISLANDS_SOURCE_DIR) + "/content");
        engine::ProjectSettings::Get().ApplyTo(world);
        SaveRecordHooks::RegisterAll();
        engine::SceneManager::Get().LoadScene("Game");
        world.StepSeconds(2.f, 1.f / 60.f);
    }
    ~ShippedGameSetup() {
        engine::Resources::UnloadAll();
        services::UseLocalStore(nullptr);
    }
};
