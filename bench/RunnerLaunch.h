#pragma once
// One launch of the game as the `islands` runner makes it, in this process: the runner's own
// session on a data folder, stepped frame by frame. The world is made with the launch, so
// the whole start-up is inside it. A full save (every island, bridge and teleport of "Game"
// built) is made through the game's own records, so the benchmarks and the memory figure
// start from one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/save/DatabaseManager.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/EventTracker.h"
#include "game/sdk/Keys.h"
#include "game/sdk/Ostrana.h"
#include "game/sdk/OstranaSettings.h"
#include "app/RunnerSession.h"
#include "game/world/WorldBridge.h"
#include "game/world/WorldIsland.h"
#include "game/world/WorldTeleport.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "services/ads/MediationSdk.h"
#include "services/analytics/AnalyticsService.h"
#include "services/attribution/AttributionSdk.h"
#include "services/cloud/CloudApp.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/localization/ILocalization.h"
#include "services/signin/EmbeddedAppleSignIn.h"
#include "services/signin/EmbeddedGoogleSignIn.h"
#include "services/social/SocialSdk.h"
#include "services/store/SqliteLocalStore.h"

namespace bench_launch {

// What a new process starts with: no registrations of an earlier launch (the session makes
// them afresh) and the SDK's state of an earlier launch forgotten.
inline void FreshProcess() {
    engine::LoadHooks::ClearRegistrations();
    SaveManager::ClearRecordHooks();
    Lumbrook::OstranaSettings::ResetCache();
    Lumbrook::Keys::Reload();
    Lumbrook::Ostrana::ResetState();
    Lumbrook::EventTracker::ResetState();
    Lumbrook::AdsManager::ResetState();
    services::IMediationSdk::SetCurrent(nullptr);
    services::IHeaderBiddingSdk::SetCurrent(nullptr);
    services::IAnalyticsService::SetCurrent(nullptr);
    services::ISocialSdk::SetCurrent(nullptr);
    services::IAttributionBackend::SetCurrent(nullptr);
}

struct RunnerLaunch {
    static constexpr float kFrame = 1.f / 60.f;
    std::unique_ptr<RunnerSession> session;
    engine::World* world = nullptr;

    explicit RunnerLaunch(const std::filesystem::path& data) {
        FreshProcess();
        // Opened with the launch, as a new process opens it.
        services::UseLocalStore(std::make_shared<services::SqliteLocalStore>(data / "store.sqlite"));
        RunnerOptions options;
        options.content = std::string(ISLANDS_SOURCE_DIR) + "/content";
        options.dataDir = data.string();
        session = std::make_unique<RunnerSession>(std::move(options));
        int exitCode = 0;
        if (session->Start(exitCode)) world = &session->World();
    }
    ~RunnerLaunch() {
        Lumbrook::AdsManager::ResetState();  // its objects unhook while the world stands
        session.reset();
        engine::Resources::UnloadAll();
        DatabaseManager::SetAccount({});
        DatabaseManager::SetUserIdSource({});
        services::CloudApp::SetDefaultInstance(services::CloudApp());
        services::GoogleSignIn::SetDefaultInstance(nullptr);
        services::AppleSignIn::SetDefaultInstance(nullptr);
        services::UseLocalStore(nullptr);
    }
    RunnerLaunch(const RunnerLaunch&) = delete;
    RunnerLaunch& operator=(const RunnerLaunch&) = delete;

    bool InGame() { return world->GetActiveScene().name == "Game"; }
    // Frames until "Game" is the active scene, at most `maxSeconds` of game time.
    bool StepUntilGame(float maxSeconds) {
        for (int i = 0; !InGame() && i < static_cast<int>(maxSeconds / kFrame); ++i) world->Step(kFrame);
        return InGame();
    }
};

// The build sites of every island entry, bridge and teleport of a loaded scene.
struct BuildSites {
    std::vector<std::string> islands, bridges, teleports;

    static BuildSites Of(engine::World& world) {
        BuildSites sites;
        for (WorldIsland* island : world.FindObjectsOfType<WorldIsland>(true))
            for (const WorldIsland::IslandData& entry : island->islandDatas)
                if (WorldCollector* site = entry.Collector.Get()) sites.islands.push_back(site->collectGuid);
        for (WorldBridge* bridge : world.FindObjectsOfType<WorldBridge>(true))
            if (WorldCollector* site = bridge->collector.Get()) sites.bridges.push_back(site->collectGuid);
        for (WorldTeleport* teleport : world.FindObjectsOfType<WorldTeleport>(true))
            if (WorldCollector* site = teleport->collector.Get()) sites.teleports.push_back(site->collectGuid);
        return sites;
    }
    // Every one of them recorded as built in the world record; the islands opened.
    int RecordBuilt() const {
        if (!SaveManager::InstanceExist()) return 0;
        SaveWorldData::Controller* record = SaveManager::Instance()->WorldController();
        if (!record) return 0;
        for (const std::string& guid : islands) record->AddIsland(guid);
        for (const std::string& guid : bridges) record->AddBridge(guid);
        for (const std::string& guid : teleports) record->AddTeleport(guid);
        return static_cast<int>(islands.size());
    }
};

// Every island, bridge and teleport of the active scene recorded as built; how many islands.
inline int OpenEverything(engine::World& world) { return BuildSites::Of(world).RecordBuilt(); }

// A returning guest in `data` whose last scene is "Game", with everything built: the first
// launch signs in as a guest and skips the cut-scene (the shipped newcomer script), then the
// world record is filled and given time to reach the cloud. The number of islands opened, or
// -1 when the launch never reached "Game".
inline int MakeReturningFullSave(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    RunnerLaunch first(data);
    first.world->GetSystem<engine::Input>().ReplayFile(std::string(ISLANDS_SOURCE_DIR) +
                                                        "/content/Input/NewcomerGuest.json");
    if (!first.StepUntilGame(120.f)) return -1;
    // The rest of the script: the intro's touch-to-start, after which the hero may move.
    for (int i = 0; i < 1200 && first.world->GetSystem<engine::Input>().ScriptPlaying(); ++i) first.world->Step(RunnerLaunch::kFrame);
    const int opened = OpenEverything(*first.world);
    first.world->StepSeconds(3.f, RunnerLaunch::kFrame);
    return opened;
}

}  // namespace bench_launch
