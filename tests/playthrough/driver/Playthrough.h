#pragma once
// A player of the shipped game for the playthrough test: run before each of the runner's
// frames, it waits for the guest sign-in and the cut-scene (the shipped newcomer script
// plays them), then, quest by quest, drags the joystick along the navigation mesh toward
// what the current quest needs: a resource or creature that pays a missing item, the quest's
// creature, the build site it opens or the anvil it upgrades at. The hero's own automatic
// actions do the gathering and fighting; the driver stands still beside the target and taps
// a station's button when the quest asks for it. Only the game's input is touched.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

class Player;

class Playthrough {
public:
    // Game seconds the hero rests at home after the chain's last quest, so that the records
    // reach the device and the cloud and the hero's place is saved.
    static constexpr double kSettleSeconds = 8.0;
    // Game seconds the walk home and the rest after the chain may take at most.
    static constexpr double kHomeLimitSeconds = 300.0;
    // Game seconds a single quest may take before the driver gives up on the run.
    static constexpr double kQuestLimitSeconds = 900.0;

    // Called before each frame; false once the run is over.
    bool BeforeFrame(engine::World& world);

    bool ChainEnded() const { return chainEnded; }
    bool GaveUp() const { return !failure.empty(); }
    // What the run did: the quests in the order they were cleared with the game time of each,
    // the end and, if the driver gave up, why.
    nlohmann::json Report() const;

private:
    struct Goal {
        engine::Vector3 position{0.f};
        float arrive = 1.f;  // close enough when within this (horizontal) distance
        engine::Ref<engine::SceneObject> object;
        std::string what;  // for the report when it gives up
        std::string tapPath;  // a station's button to tap once there
    };

    bool Ready(engine::World& world) const;
    bool Settle(engine::World& world, Player& hero);
    bool ChooseGoal(engine::World& world, Goal& goal);
    bool GatherGoal(engine::World& world, int itemId, Goal& goal, int depth = 0);
    bool KillGoal(engine::World& world, int npcId, Goal& goal);
    void Steer(engine::World& world, const Goal& goal);
    void Push(engine::World& world, engine::Vector2 dir);
    void Release(engine::World& world);
    void Tap(engine::World& world, const std::string& path);
    // A way across water: a built teleport, a raft dock. Standing on `entry` ends at `exit`.
    struct Link {
        engine::Vector3 entry{0.f};
        engine::Vector3 exit{0.f};
    };
    std::vector<Link> Links(engine::World& world) const;
    // The walk's length on the mesh from a to b; negative when the mesh does not get there.
    // What a walk past must keep off: a portal, a teleport or raft dock, a build site not
    // walked to (it would take the items the quest needs).
    struct Pad {
        engine::Vector3 at{0.f};
        float radius = 2.f;
    };
    std::vector<Pad> Pads(engine::World& world) const;
    engine::Vector2 AroundPads(engine::World& world, const Goal& goal, const engine::Vector3& target, engine::Vector2 hero,
                               engine::Vector2 dir);
    static float PathLength(const engine::Vector3& a, const engine::Vector3& b);
    // Where to walk first on the way to `to`: `to` itself, or the entry of the link (or of the
    // first of two) that gets there. False when there is no way.
    bool Route(engine::World& world, const engine::Vector3& to, engine::Vector3* step = nullptr, float* cost = nullptr);
    bool Reachable(engine::World& world, const engine::Vector3& to) { return Route(world, to); }
    void NoteQuest(engine::World& world);

    // Joystick.
    bool fingerDown = false;
    bool fingerMoved = false;
    engine::Vector2 lastDrag{0.f};
    // Path toward the current goal, re-planned as the goal moves or every little while.
    engine::NavMeshPath path;
    engine::Vector3 pathGoal{1e9f};
    int pathAge = 0;
    size_t corner = 1;
    int unheard = 0;  // frames the finger has been down with the joystick not pressed
    // Stuck detection: objects given up on until a game time.
    std::map<const engine::SceneObject*, double> skipUntil;
    const engine::SceneObject* trackedObject = nullptr;
    // The goal is chosen afresh every few frames; a creature's place is followed each frame.
    Goal goal;
    bool haveGoal = false;
    int goalAge = 0;
    std::vector<Link> links;
    std::vector<Pad> pads;
    engine::Vector3 routeStep{0.f};
    engine::Vector3 progressAt{0.f};
    double progressTime = 0;
    double tappedAt = -1e9;
    std::string tappedPath;

    // Progress.
    std::string currentQuest;
    double questSince = 0;
    std::vector<std::pair<std::string, double>> cleared;
    bool chainEnded = false;
    double endedAt = 0;
    double restingSince = -1;
    std::string failure;
    double playStartedAt = -1;
    int deaths = 0;
    engine::Ref<Player> lastHero;
    // PLAYTHROUGH_TRACE set: a line on stderr every 5 s of game time of where the driver goes.
    bool trace = std::getenv("PLAYTHROUGH_TRACE") != nullptr;
    double tracedAt = -1e9;
    double traceEvery = trace ? std::atof(std::getenv("PLAYTHROUGH_TRACE")) : 0;
    bool heroDown = false;
};
