#pragma once
// Where the characters' and gathering benchmarks stand, for a returning account (the intro
// seen, so the hero can walk) on an in-memory local store:
//
// - Ground::Test, the characters' test ground: the shipped "Game" cut down to the roots the
//   hero and the creatures need (the pool and the sound manager, the cameras, the ground with
//   its navigation mesh, the hero, the game canvas with the joystick and the HUD). The roots
//   are read from "Game" as it ships, so the ground follows the content, while the islands,
//   their creatures, quests and stations stay out of the timings.
// - Ground::Game, the whole shipped "Game", to show what the island chain adds.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/SaveManager.h"
#include "services/store/MemoryLocalStore.h"
#include "RunnerRegistrations.h"

namespace bench_ground {

enum class Ground { Test, Game };

inline const char* const kTestGroundRoots[] = {"persistentManagers", "managers", "ground", "heroSpawn", "uiCanvas"};

// A content root beside the shipped one that holds every shipped entry but whose "Game" is
// the test ground; made once a process and removed when it ends. Empty (one error) when a
// root the ground needs is no longer in "Game".
class TestGroundContent {
public:
    static const std::string& Root() {
        static TestGroundContent content;
        return content.root;
    }
    ~TestGroundContent() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

private:
    TestGroundContent() {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(ISLANDS_SOURCE_DIR) / "content";
        nlohmann::json game;
        std::ifstream(shipped / "Scenes" / "Game.scene.json") >> game;
        nlohmann::json roots = nlohmann::json::array();
        for (const char* id : kTestGroundRoots) {
            bool found = false;
            for (const auto& r : game["roots"])
                if (r.value("id", "") == id) {
                    roots.push_back(r);
                    found = true;
                }
            if (!found) {
                engine::Log::Error("test ground: \"Game\" holds no root \"{}\"", id);
                return;
            }
        }
        dir = fs::temp_directory_path() / ("islands-test-ground-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Scenes");
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "Scenes") fs::create_symlink(e.path(), dir / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "Scenes"))
            if (e.path().filename() != "Game.scene.json") fs::create_symlink(e.path(), dir / "Scenes" / e.path().filename());
        std::ofstream(dir / "Scenes" / "Game.scene.json") << nlohmann::json{{"roots", roots}}.dump(1);
        root = dir.string();
    }
    std::filesystem::path dir;
    std::string root;
};

// The chosen ground loaded through the game's own registrations and stepped past its
// opening fade; `ok` is false when it could not be loaded.
struct CharacterGround {
    engine::World world;
    std::shared_ptr<services::MemoryLocalStore> store = std::make_shared<services::MemoryLocalStore>();
    bool ok = false;

    explicit CharacterGround(Ground ground) {
        engine::Log::SetPrintLevel(engine::LogLevel::Exception);
        services::UseLocalStore(store);
        bench_setup::InstallRunnerRegistrations();
        const std::string root =
            ground == Ground::Test ? TestGroundContent::Root() : std::string(ISLANDS_SOURCE_DIR) + "/content";
        if (root.empty()) return;
        engine::Resources::SetRoot(root);
        engine::ProjectSettings::Get().ApplyTo(world);
        SaveRecordHooks::RegisterAll();
        SaveManager::Instance()->PlayerController()->SetIntro(true);
        ok = engine::SceneManager::Get().LoadScene("Game");
        world.StepSeconds(2.f, 1.f / 60.f);
    }
    ~CharacterGround() {
        engine::Resources::UnloadAll();
        services::UseLocalStore(nullptr);
    }
};

}  // namespace bench_ground
