#pragma once
// The world's navigation mesh: built once from every NavMeshSource when a scene is built
// (before any of its objects wakes; inactive objects included), tiled on Detour's tile cache
// so that obstacles carve it at run time. A build from the very sources of the last one
// reuses its tiles. Moving or hiding ground afterwards does not rebuild
// it. Each frame it carves moved or switched obstacles before the behaviours' Update
// (OnBeforeUpdate: paths asked in Update see this frame's carving), carves again what Update
// moved, then advances the agents (OnUpdate). A carved box is widened by the agent radius, as
// the walkable edges are, so that an agent's body keeps clear of it.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    int tileSize = 48;  // cells per tile side
    uint32_t walkableLayers = 0xffffffffu;  // bit per layer of the objects that count
    int maxObstacles = 2048;

    bool operator==(const NavMeshBuildSettings&) const = default;
};

class NavMeshSystem final : public WorldSystem {
public:
    explicit NavMeshSystem(World& w);
    ~NavMeshSystem() override;

    NavMeshBuildSettings settings;

    // Builds the mesh from every source in the world (inactive objects included), replacing
    // the old one. False, with an error, when nothing could be built.
    bool Build();
    bool IsBuilt() const;
    // Tiles and polygons in the mesh (for tests and tools).
    int TileCount() const;
    int PolygonCount() const;
    // Bumped whenever the mesh changes (build, carving); agents re-plan when it moves on.
    uint32_t MeshVersion() const { return meshVersion; }

    bool SamplePosition(const Vector3& source, float maxDistance, int areaMask, NavMeshHit& hit);
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    // Applies pending obstacle changes to the mesh now (queries do this on their own).
    void UpdateObstacles();
    // Advances every enabled agent by `dt` seconds (the frame does this in OnUpdate).
    void AdvanceAgents(float dt);

    // The backend, for benchmarks and tools that compare against bare Detour.
    const dtNavMesh* DetourMesh() const;

    void OnSceneBuilt(Scene& scene) override;
    void OnBeforeUpdate() override;
    void OnUpdate() override;
    void OnWorldShutdown() override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    struct Backend;
    struct BuiltTiles;

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);
    void SyncObstacles(float dt);
    void FlushTileCache();

    // Agent helpers.
    bool PlaceAgent(NavMeshAgent& a, const Vector3& at);
    void StepAgent(NavMeshAgent& a, float dt);
    bool MoveAgent(NavMeshAgent& a, const Vector3& offset);
    // MoveAgent's walk along the mesh without writing the body.
    bool MoveOnMesh(NavMeshAgent& a, const Vector3& offset);
    // endReach > 0: a target farther off the mesh than a path's ends may lie is looked for
    // within that distance (an agent heads for the nearest point it can stand on).
    bool PathFrom(uint64_t startPoly, const Vector3& start, const Vector3& target, int areaMask,
                  NavMeshPath& path, float endReach = 0);

    std::unique_ptr<Backend> backend;
    // The sources and tiles of the last build: the same ground again (the scene loaded once
    // more) takes its tiles from here instead of rasterising them anew.
    std::unique_ptr<BuiltTiles> lastBuild;
    std::vector<Ref<NavMeshAgent>> agents;
    std::vector<Ref<NavMeshObstacle>> obstacles;
    uint32_t meshVersion = 0;
    bool obstaclesDirty = false;
    bool shutDown = false;
};

// Registers the navigation components by name.
void RegisterNavTypes();

}  // namespace engine
