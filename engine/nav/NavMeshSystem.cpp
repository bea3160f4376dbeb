/*
 * Builds a tiled Detour navigation mesh from the scene's sources, carves obstacles into it,
 * answers point and path queries and walks the agents. Build turns triangles into tile cache
 * layers and the layers into mesh tiles. Obstacle changes are queued by SyncObstacles and applied
 * by FlushTileCache, which raises meshVersion; an agent that sees a new version places itself
 * again and replans. The per-frame hooks sync obstacles before and after Update, and the second
 * one then steps the agents. Queries made in between carve first when obstaclesDirty is set.
 */
#include "engine/nav/NavMeshSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

namespace {

constexpr int kMaxLayersPerTile = 8;
// At most this many threads build the tiles of a mesh (the calling one among them).
constexpr int kBuildThreads = 8;
// Sizes the polygon buffer in PathFrom. A longer route is cut at this many polygons, so its last
// one is not the goal's and the path is reported as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
// How far from the mesh a path's ends may lie.
constexpr float kPathExtents[3] = {1.f, 2.f, 1.f};

// Recast area 0 is "not walkable", so content area i is stored as i + 1.
unsigned char RecastArea(int area) { return static_cast<unsigned char>(std::clamp(area, 0, 15) + 1); }
// Undoes the shift and gives each area its own bit: content area 0 is stored as 1 and gets bit 0,
// area 15 is stored as 16 and gets 0x8000. Recast area 0 gets no bit, so no include mask can match
// it.
unsigned short AreaFlag(unsigned char recastArea) {
    return recastArea == 0 ? 0 : static_cast<unsigned short>(1u << (recastArea - 1));
}
// Detour polygon flags are 16 bits wide, one for each content area, so the higher bits of the mask
// are dropped.
unsigned short IncludeFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }

// Tiles are small and rebuilt rarely: storing them raw costs less than compressing them.
struct RawCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// The tile cache calls this whenever it makes a mesh tile, also after carving. Without it the
// polygons would carry no flags and the query filter would reject them.
struct AreaFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = AreaFlag(polyAreas[i]);
    }
};

// Height is left out because steering is horizontal: a corner's height may differ from the surface
// the agent stands on.
float Dist2D(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down: 64 gives 6, and so would 100. Build passes a power of two, for which the result is
// exact.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

// Owns the Detour objects of one build. The cache keeps pointers to alloc, compressor and process,
// so a Backend must stay at one address, and the destructor body frees the cache before those
// members go.
struct NavMeshSystem::Backend {
    dtTileCacheAlloc alloc;
    RawCompressor compressor;
    AreaFlagsProcess process;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCache* cache = nullptr;
    dtQueryFilter filter;
    // Set when the cache accepts an obstacle request, cleared by FlushTileCache.
    bool pendingRequests = false;

    // The Detour free functions accept null, so a Backend abandoned halfway through Build is
    // released here too.
    ~Backend() {
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
    }
    // Returns the one shared filter, so the pointer is good until the next call with another mask.
    // Fetch it right before the query that uses it.
    const dtQueryFilter* Filter(int areaMask) {
        filter.setIncludeFlags(IncludeFlags(areaMask));
        return &filter;
    }
};

// The input and the finished layers of the last tile build. When a later Build has the same input,
// it copies these layers and skips Recast. They are stored before any carving, so obstacles do not
// affect the match.
struct NavMeshSystem::BuiltTiles {
    NavMeshBuildSettings settings;
    std::vector<Vector3> tris;
    std::vector<unsigned char> areas;
    struct Tile {
        bool any = false;
        std::vector<std::vector<unsigned char>> layers;
    };
    std::vector<Tile> tiles;
    int dropped = 0;
};

NavMeshSystem::NavMeshSystem(World& w) : WorldSystem(w) {}
NavMeshSystem::~NavMeshSystem() = default;

bool NavMeshSystem::IsBuilt() const { return backend && backend->query; }

const dtNavMesh* NavMeshSystem::DetourMesh() const { return backend ? backend->mesh : nullptr; }

// Counts the slots that hold data. Each floor layer is a mesh tile of its own, so one grid cell
// with two stacked floors counts as 2.
int NavMeshSystem::TileCount() const {
    if (!IsBuilt()) return 0;
    const dtNavMesh* m = backend->mesh;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

int NavMeshSystem::PolygonCount() const {
    if (!IsBuilt()) return 0;
    const dtNavMesh* m = backend->mesh;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

// ---- build ----

bool NavMeshSystem::Build() {
    const NavMeshBuildSettings& s = settings;
    // Tile size is capped because layer sizes go into single bytes of the tile header. A refusal
    // here returns before the old mesh is dropped, so that one stays in use.
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 8 || s.tileSize > 200) {
        Log::Error("NavMeshSystem.Build: bad settings (cell size {}, cell height {}, tile size {})", s.cellSize,
                   s.cellHeight, s.tileSize);
        return false;
    }

    // Triangles in world space with their Recast area (0: blocks, never walkable).
    std::vector<Vector3> tris;
    std::vector<unsigned char> areas;
    // A face is flat enough when the vertical part of its unit normal reaches this: a maximum
    // slope of 45 degrees gives about 0.707, and level ground has 1.
    const float minUp = std::cos(s.agentMaxSlope * math::kDeg2Rad);
    std::vector<Vector3> scratch;
    world.ForEachObject([&](SceneObject* o) {
        int layer = o->GetLayer();
        // The range test comes first because shifting a 32-bit value by a negative amount or by 32
        // and more is undefined.
        if (layer < 0 || layer > 31 || !(s.walkableLayers & (1u << layer))) return;
        for (NavMeshSource* src : o->GetComponents<NavMeshSource>()) {
            scratch.clear();
            src->AppendWorldTriangles(scratch);
            for (size_t i = 0; i + 2 < scratch.size(); i += 3) {
                Vector3 n = glm::cross(scratch[i + 1] - scratch[i], scratch[i + 2] - scratch[i]);
                float len = glm::length(n);
                // A triangle without area has no normal, and the slope test below divides by this
                // length.
                if (len < 1e-8f) continue;
                // Either winding: a face's top is what Recast walks on.
                bool flat = std::abs(n.y) / len >= minUp;
                // Steep and blocking faces are kept with the null area instead of being left out:
                // they still fill space, so they cut the walkable ground around them.
                areas.push_back(src->walkable && flat ? RecastArea(src->area) : RC_NULL_AREA);
                tris.insert(tris.end(), scratch.begin() + i, scratch.begin() + i + 3);
            }
        }
    }, true);

    // From here the old mesh is gone, and a failure further down leaves the system without one.
    // The obstacle ids belonged to the old cache, so they are zeroed, and the dirty flag has the
    // obstacles carved again.
    backend.reset();
    ++meshVersion;
    for (auto& r : obstacles)
        if (NavMeshObstacle* ob = r.Get()) ob->obstacleRef = 0;
    obstaclesDirty = !obstacles.empty();

    if (tris.empty()) {
        Log::Info("NavMeshSystem.Build: no walkable geometry, no navigation mesh");
        return false;
    }

    Vector3 bmin(std::numeric_limits<float>::max()), bmax(-std::numeric_limits<float>::max());
    for (const Vector3& v : tris) {
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
    // Heights snap up to the next cell: with the floor just under a whole number of cells,
    // ground at a multiple of the cell height (y = 0 above all) comes out at its true height.
    bmin.y = std::floor((bmin.y - 1.f) / settings.cellHeight) * settings.cellHeight + 1e-3f;
    bmax.y += s.agentHeight + 1.f;

    const float cs = s.cellSize, ch = s.cellHeight;
    const float tileWorld = s.tileSize * cs;
    // With 64 cells of 0.25 a tile is 16 units wide, so ground 40 units wide takes ceil(2.5) = 3
    // tiles. The lower limit of 1 covers geometry with no extent along an axis, such as a single
    // upright wall.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the agent measured in cells is no
    // smaller and climbs no higher than the real one. A height of 2 with cells of 0.3 gives 7, a
    // climb of 0.4 gives 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.tileSize = s.tileSize;
    // A tile is built with a rim of its neighbours' geometry, so that eroding by the agent radius
    // at its edge sees walls just outside. With a radius of 3 cells the rim is 6, and a 64-cell
    // tile is rasterized at 76 by 76. The layer builder cuts the rim off again.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    auto b = std::make_unique<Backend>();

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, &bmin.x);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    // The tile cache takes the agent's sizes in world units, where rcConfig above takes cells.
    // SyncObstacles reads walkableRadius back to pad the obstacles.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = tilesX * tilesZ * kMaxLayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    b->cache = dtAllocTileCache();
    if (!b->cache || dtStatusFailed(b->cache->init(&tcp, &b->alloc, &b->compressor, &b->process))) {
        Log::Error("NavMeshSystem.Build: could not set up the tile cache ({} x {} tiles)", tilesX, tilesZ);
        return false;
    }

    // Tile and polygon indices share 22 bits of a polygon reference, which leaves 10 of 32 for the
    // salt, the least Detour accepts. A 3 by 2 grid needs 48 tiles, rounded up to 64: 6 bits for
    // tiles and 16 for polygons, 65536 in each tile. The cap of 14 leaves at least 8 bits, or 256
    // polygons.
    const int tileBits = std::min(Log2(NextPow2(tilesX * tilesZ * kMaxLayersPerTile)), 14);
    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, &bmin.x);
    nmp.tileWidth = tileWorld;
    nmp.tileHeight = tileWorld;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << (22 - tileBits);
    b->mesh = dtAllocNavMesh();
    if (!b->mesh || dtStatusFailed(b->mesh->init(&nmp))) {
        Log::Error("NavMeshSystem.Build: could not set up the mesh ({} x {} tiles)", tilesX, tilesZ);
        return false;
    }
    b->query = dtAllocNavMeshQuery();
    if (!b->query || dtStatusFailed(b->query->init(b->mesh, kQueryNodes))) {
        Log::Error("NavMeshSystem.Build: could not set up the mesh queries");
        return false;
    }

    // Each triangle's footprint, to hand a tile only the triangles that reach it.
    const size_t triCount = areas.size();
    // Four floats per triangle: smallest x, smallest z, largest x, largest z.
    std::vector<float> footprint(triCount * 4);
    for (size_t t = 0; t < triCount; ++t) {
        const Vector3* v = &tris[t * 3];
        footprint[t * 4 + 0] = std::min({v[0].x, v[1].x, v[2].x});
        footprint[t * 4 + 1] = std::min({v[0].z, v[1].z, v[2].z});
        footprint[t * 4 + 2] = std::max({v[0].x, v[1].x, v[2].x});
        footprint[t * 4 + 3] = std::max({v[0].z, v[1].z, v[2].z});
    }

    // Tiles are independent until they join the cache: Recast builds them on a few threads,
    // then they are added in tile order, so the mesh is the same however many threads ran.
    struct TileLayers {
        bool any = false;
        int dropped = 0;
        // Buffers from Detour's allocator. They belong to this list until addTile takes them over.
        std::vector<std::pair<unsigned char*, int>> data;
    };
    const int tileCount = tilesX * tilesZ;
    std::vector<TileLayers> built(tileCount);
    // Runs on several threads at once. It writes to built[index] alone, takes its own context and
    // otherwise reads data that stays fixed during the build; the shared compressor has no state.
    // Keep it so when adding to it, as there is no lock.
    auto buildTile = [&](int index, rcContext& ctx) {
        // Tiles are numbered row by row along x: with 3 tiles in x, index 5 is tx 2, tz 1.
        const int tx = index % tilesX, tz = index / tilesX;
        TileLayers& out = built[index];
        float tmin[3] = {bmin.x + tx * tileWorld - cfg.borderSize * cs, bmin.y, bmin.z + tz * tileWorld - cfg.borderSize * cs};
        float tmax[3] = {bmin.x + (tx + 1) * tileWorld + cfg.borderSize * cs, bmax.y,
                         bmin.z + (tz + 1) * tileWorld + cfg.borderSize * cs};
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
        if (solid && chf && lset && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, tmin, tmax, cs, ch)) {
            for (size_t t = 0; t < triCount; ++t) {
                const float* f = &footprint[t * 4];
                // The box includes the rim, so a triangle near a border goes to more than one
                // tile.
                if (f[2] < tmin[0] || f[0] > tmax[0] || f[3] < tmin[2] || f[1] > tmax[2]) continue;
                const Vector3* v = &tris[t * 3];
                rcRasterizeTriangle(&ctx, &v[0].x, &v[1].x, &v[2].x, areas[t], *solid, cfg.walkableClimb);
                out.any = true;
            }
        }
        if (out.any) {
            // The order matters: this pass can make low obstacles walkable again, and the two
            // after it take walkability away at ledges and under low ceilings. Run last, it could
            // bring back what they removed.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
            // Each step needs the result of the one before, so the chain ends at the first failure
            // and the tile gets no layers. Eroding by the radius lets queries treat the agent as a
            // point.
            if (rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
                rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
                rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) {
                for (int i = 0; i < lset->nlayers; ++i) {
                    if (i >= kMaxLayersPerTile) {
                        ++out.dropped;
                        continue;
                    }
                    const rcHeightfieldLayer& layer = lset->layers[i];
                    dtTileCacheLayerHeader header{};
                    header.magic = DT_TILECACHE_MAGIC;
                    header.version = DT_TILECACHE_VERSION;
                    // Detour names the second grid axis y; here it is the world's z.
                    header.tx = tx;
                    header.ty = tz;
                    header.tlayer = i;
                    dtVcopy(header.bmin, layer.bmin);
                    dtVcopy(header.bmax, layer.bmax);
                    header.width = static_cast<unsigned char>(layer.width);
                    header.height = static_cast<unsigned char>(layer.height);
                    header.minx = static_cast<unsigned char>(layer.minx);
                    header.maxx = static_cast<unsigned char>(layer.maxx);
                    header.miny = static_cast<unsigned char>(layer.miny);
                    header.maxy = static_cast<unsigned char>(layer.maxy);
                    header.hmin = static_cast<unsigned short>(layer.hmin);
                    header.hmax = static_cast<unsigned short>(layer.hmax);
                    unsigned char* data = nullptr;
                    int size = 0;
                    if (dtStatusFailed(dtBuildTileCacheLayer(&b->compressor, &header, layer.heights, layer.areas,
                                                             layer.cons, &data, &size)))
                        continue;
                    out.data.emplace_back(data, size);
                }
            }
        }
        // These also run when an allocation above failed, as the Recast free functions accept
        // null.
        rcFreeHeightfieldLayerSet(lset);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightField(solid);
    };
    int layersDropped = 0;
    // Equal settings and triangles give equal bounds and so the same grid, which is why
    // lastBuild->tiles can be indexed with this build's tile numbers. The two cheaper comparisons
    // come before the triangles.
    const bool same = lastBuild && lastBuild->settings == s && lastBuild->areas == areas && lastBuild->tris == tris;
    if (same) {
        // The cache frees what it is given: each tile gets copies of the kept layers.
        for (int index = 0; index < tileCount; ++index) {
            const BuiltTiles::Tile& kept = lastBuild->tiles[index];
            built[index].any = kept.any;
            for (const std::vector<unsigned char>& layer : kept.layers) {
                auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.size()), DT_ALLOC_PERM));
                if (!data) continue;
                std::memcpy(data, layer.data(), layer.size());
                built[index].data.emplace_back(data, static_cast<int>(layer.size()));
            }
        }
        layersDropped = lastBuild->dropped;
    } else {
        // No more threads than tiles: 16 cores and 5 tiles give 5, the caller and four helpers.
        // hardware_concurrency may return 0, which the lower limit turns into 1.
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                       std::max(1, std::min(kBuildThreads, tileCount)));
        // Each fetch hands out a tile number once, so no two threads build the same tile, and a
        // thread that finishes early takes the next.
        std::atomic<int> next{0};
        auto work = [&] {
            rcContext ctx(false);
            for (int i = next++; i < tileCount; i = next++) buildTile(i, ctx);
        };
        {
            std::vector<std::thread> helpers;
            for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
            work();
            // Joining ends all writes to built before it is read below.
            for (std::thread& h : helpers) h.join();
        }
        auto keep = std::make_unique<BuiltTiles>();
        keep->settings = s;
        keep->tris = tris;
        keep->areas = areas;
        keep->tiles.resize(tileCount);
        for (int index = 0; index < tileCount; ++index) {
            keep->tiles[index].any = built[index].any;
            // The copy has to be made before addTile, which hands the buffers to the cache.
            for (const auto& [data, size] : built[index].data) keep->tiles[index].layers.emplace_back(data, data + size);
            keep->dropped += built[index].dropped;
        }
        layersDropped = keep->dropped;
        lastBuild = std::move(keep);
    }
    // Once addTile succeeds, the cache owns the buffer and frees it; on failure it is still ours
    // and is freed here. The mesh tiles of a grid cell are made after all its layers are in.
    for (int index = 0; index < tileCount; ++index) {
        TileLayers& tile = built[index];
        for (auto& [data, size] : tile.data)
            if (dtStatusFailed(b->cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(data);
        if (tile.any) b->cache->buildNavMeshTilesAt(index % tilesX, index / tilesX, b->mesh);
    }
    if (layersDropped > 0)
        Log::Warning("NavMeshSystem.Build: {} stacked floor layers beyond {} per tile left out", layersDropped,
                     kMaxLayersPerTile);

    // The new backend is installed once it is complete, so the queries do not meet a half-built
    // one. It must be in place before UpdateObstacles, which does nothing without a built mesh.
    backend = std::move(b);
    ++meshVersion;
    if (obstaclesDirty) UpdateObstacles();
    return true;
}

void NavMeshSystem::OnSceneBuilt(Scene& scene) {
    if (shutDown) return;
    Build();
}

void NavMeshSystem::OnWorldShutdown() {
    // The flag turns the later scene and frame hooks into no-ops. An obstacle disabled after this
    // finds no backend, so RemoveObstacle leaves the freed cache alone.
    shutDown = true;
    backend.reset();
    agents.clear();
    obstacles.clear();
}

// ---- obstacles ----

void NavMeshSystem::AddObstacle(NavMeshObstacle* o) {
    Ref<NavMeshObstacle> r(o);
    if (std::find(obstacles.begin(), obstacles.end(), r) == obstacles.end()) obstacles.push_back(r);
    // Starting from the current pose with no rest time makes a carveOnlyStationary obstacle wait
    // its full half second after being enabled.
    o->poseSeen = o->GetTransform()->PoseVersion();
    o->stillTime = 0;
    obstaclesDirty = true;
}

void NavMeshSystem::RemoveObstacle(NavMeshObstacle* o) {
    if (o->obstacleRef && backend && backend->cache) {
        // The cache's request queue has a fixed length. When it is full, flushing applies what is
        // waiting and makes room for a second try.
        if (backend->cache->removeObstacle(o->obstacleRef) & DT_BUFFER_TOO_SMALL) {
            FlushTileCache();
            backend->cache->removeObstacle(o->obstacleRef);
        }
        backend->pendingRequests = true;
    }
    o->obstacleRef = 0;
    Ref<NavMeshObstacle> r(o);
    obstacles.erase(std::remove(obstacles.begin(), obstacles.end(), r), obstacles.end());
    obstaclesDirty = true;
}

// Compares what each obstacle wants with what was carved for it and queues the difference; the
// mesh changes at the next FlushTileCache. `dt` is the rest time to add, and callers that pass 0
// still notice movement.
void NavMeshSystem::SyncObstacles(float dt) {
    if (!IsBuilt()) return;
    dtTileCache* cache = backend->cache;
    auto request = [&](auto&& call) {
        dtStatus st = call();
        if (dtStatusFailed(st) && (st & DT_BUFFER_TOO_SMALL)) {
            FlushTileCache();  // the request queue is short: drain it and go again
            st = call();
        }
        if (dtStatusSucceed(st)) backend->pendingRequests = true;
        return st;
    };
    for (size_t i = 0; i < obstacles.size();) {
        NavMeshObstacle* ob = obstacles[i].Get();
        if (!ob) {
            obstacles.erase(obstacles.begin() + i);
            continue;
        }
        ++i;
        uint32_t pose = ob->GetTransform()->PoseVersion();
        bool want = ob->carving && ob->IsActiveAndEnabled();
        // Any change of pose restarts the clock: at 0.125 s a frame, the fourth still frame
        // reaches 0.5 and carves. A box already carved at this very pose stays whatever the clock
        // says, while one that moves loses its box at once.
        if (want && ob->carveOnlyStationary) {
            if (pose != ob->poseSeen) ob->stillTime = 0;
            else ob->stillTime += dt;
            // Half a second at rest before a parked obstacle carves.
            want = ob->stillTime >= 0.5f || (ob->obstacleRef && pose == ob->carvedPose);
        }
        ob->poseSeen = pose;
        // Exact comparison is right here: the carved values are plain copies, so they differ as
        // soon as somebody sets new ones.
        bool current = ob->obstacleRef && pose == ob->carvedPose && ob->size == ob->carvedSize &&
                       ob->center == ob->carvedCenter;
        if (want && current) continue;
        // A carved box cannot be moved in place. A changed one is removed and added again, and one
        // no longer wanted is just removed.
        if (ob->obstacleRef) {
            dtObstacleRef ref = ob->obstacleRef;
            request([&] { return cache->removeObstacle(ref); });
            ob->obstacleRef = 0;
        }
        if (!want) continue;
        Vector3 c, half;
        float yaw;
        ob->GetWorldBox(c, half, yaw);
        // The radius the mesh was built for, as its walkable edges keep it.
        const float radius = cache->getParams()->walkableRadius;
        // Carving works on layers that are already eroded, so the box has to bring its own margin:
        // 2 units wide with a radius of 0.5, it carves 1.5 to each side. Height gets no margin.
        half.x += radius;
        half.z += radius;
        dtObstacleRef ref = 0;
        dtStatus st = request([&] { return cache->addBoxObstacle(&c.x, &half.x, yaw, &ref); });
        // obstacleRef is still 0 after a failure, so the next sync tries again.
        if (dtStatusFailed(st)) {
            Log::Error("NavMeshObstacle '{}': could not carve (too many obstacles?)", ob->GetSceneObject()->GetName());
            continue;
        }
        ob->obstacleRef = ref;
        ob->carvedPose = pose;
        ob->carvedSize = ob->size;
        ob->carvedCenter = ob->center;
    }
}

void NavMeshSystem::FlushTileCache() {
    // Returning early without requests keeps meshVersion unchanged; otherwise every agent would be
    // placed and replanned each frame.
    if (!IsBuilt() || !backend->pendingRequests) return;
    backend->pendingRequests = false;
    bool upToDate = false;
    // One tile per call: loop until every touched tile is rebuilt (bounded in case of a fault).
    for (int i = 0; i < 4096 && !upToDate; ++i)
        if (dtStatusFailed(backend->cache->update(0, backend->mesh, &upToDate))) break;
    ++meshVersion;
}

void NavMeshSystem::UpdateObstacles() {
    // Passing no time keeps queries in the middle of a frame from speeding up the rest clock of
    // stationary obstacles.
    obstaclesDirty = false;
    SyncObstacles(0);
    FlushTileCache();
}

// ---- queries ----

bool NavMeshSystem::SamplePosition(const Vector3& source, float maxDistance, int areaMask, NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = Vector3(std::numeric_limits<float>::infinity());
    if (obstaclesDirty) UpdateObstacles();
    // Written as a negation so that a NaN distance is refused as well.
    if (!IsBuilt() || !(maxDistance > 0)) return false;
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (dtStatusFailed(backend->query->findNearestPoly(&source.x, ext, backend->Filter(areaMask), &ref, &nearest.x)) ||
        !ref)
        return false;
    float d = glm::length(nearest - source);
    // The search covers a box, whose corners lie beyond the radius: with a distance of 5, a point
    // off by 4 in both x and z is found but is 5.66 away, so it is refused.
    if (d > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    backend->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = nearest;
    hit.distance = d;
    hit.mask = AreaFlag(poly->getArea());
    hit.hit = true;
    return true;
}

bool NavMeshSystem::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    if (obstaclesDirty) UpdateObstacles();
    // Polygon 0 means unknown, so the start is looked up on the mesh.
    return PathFrom(0, source, target, areaMask, path);
}

bool NavMeshSystem::PathFrom(uint64_t startPoly, const Vector3& start, const Vector3& target, int areaMask,
                             NavMeshPath& path, float endReach) {
    // Clearing first means that every false return leaves an empty path marked INVALID, with
    // nothing of an older plan in it.
    path.corners.clear();
    path.status = NavMeshPathStatus::INVALID;
    if (!IsBuilt()) return false;
    dtNavMeshQuery* q = backend->query;
    const dtQueryFilter* filter = backend->Filter(areaMask);
    dtPolyRef startRef = static_cast<dtPolyRef>(startPoly);
    Vector3 startPt = start;
    // An agent passes the polygon it stands on, which saves a search and keeps it on its own floor
    // where two overlap. Carving may have made that reference stale, so it is checked before use.
    if (!startRef || !backend->mesh->isValidPolyRef(startRef)) {
        startRef = 0;
        q->findNearestPoly(&start.x, kPathExtents, filter, &startRef, &startPt.x);
        if (!startRef) return false;
    }
    dtPolyRef endRef = 0;
    Vector3 endPt;
    q->findNearestPoly(&target.x, kPathExtents, filter, &endRef, &endPt.x);
    // The wide search runs just when the narrow one finds nothing, so a target close to the mesh
    // is not affected by endReach.
    if (!endRef && endReach > 0) {
        float ext[3] = {endReach, endReach, endReach};
        q->findNearestPoly(&target.x, ext, filter, &endRef, &endPt.x);
    }
    if (!endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus st = q->findPath(startRef, endRef, &startPt.x, &endPt.x, filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return false;
    // The last polygon is also compared because a route cut at the buffer's size need not carry
    // the partial flag. The end point then moves to the closest point of the last polygon reached,
    // so the corners stay on the route.
    bool partial = (st & DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (partial) q->closestPointOnPoly(polys[count - 1], &endPt.x, &endPt.x, nullptr);

    float straight[kMaxCorners * 3];
    int corners = 0;
    st = q->findStraightPath(&startPt.x, &endPt.x, polys, count, straight, nullptr, nullptr, &corners, kMaxCorners);
    if (dtStatusFailed(st) || corners == 0) return false;
    path.corners.resize(corners);
    std::memcpy(path.corners.data(), straight, sizeof(float) * 3 * corners);
    path.status = partial ? NavMeshPathStatus::PARTIAL : NavMeshPathStatus::COMPLETE;
    return true;
}

// ---- agents ----

void NavMeshSystem::AddAgent(NavMeshAgent* a) {
    Ref<NavMeshAgent> r(a);
    if (std::find(agents.begin(), agents.end(), r) == agents.end()) agents.push_back(r);
}

void NavMeshSystem::RemoveAgent(NavMeshAgent* a) {
    Ref<NavMeshAgent> r(a);
    agents.erase(std::remove(agents.begin(), agents.end(), r), agents.end());
}

// Snaps the agent to the nearest polygon its area mask allows. When none is in reach, the body
// still goes to `at` and the agent counts as off the mesh. Recording meshVersion means StepAgent
// does not search again each frame, but after the mesh changes or the body is moved.
bool NavMeshSystem::PlaceAgent(NavMeshAgent& a, const Vector3& at) {
    Transform* t = a.GetTransform();
    if (obstaclesDirty) UpdateObstacles();
    a.onMesh = false;
    a.poly = 0;
    a.position = at;
    a.meshVersionSeen = meshVersion;
    if (IsBuilt()) {
        // Twice the radius, but at least 1: a radius of 0.5 searches 1 unit to each side, a radius
        // of 0.8 searches 1.6.
        float reach = std::max(1.f, a.radius * 2.f);
        float ext[3] = {reach, std::max(1.f, a.height), reach};
        dtPolyRef ref = 0;
        Vector3 nearest;
        backend->query->findNearestPoly(&at.x, ext, backend->Filter(a.areaMask), &ref, &nearest.x);
        if (ref) {
            a.onMesh = true;
            a.poly = ref;
            a.position = nearest;
            a.offMeshReported = false;
        }
    }
    t->SetPosition(a.position);
    // Read after the write, so the agent's own placement is not taken for a move by other code in
    // the next step.
    a.poseSeen = t->PoseVersion();
    a.headingSettled = false;
    return a.onMesh;
}

bool NavMeshSystem::MoveAgent(NavMeshAgent& a, const Vector3& offset) {
    if (!MoveOnMesh(a, offset)) return false;
    Transform* t = a.GetTransform();
    t->SetPosition(a.position);
    a.poseSeen = t->PoseVersion();
    return true;
}

// Changes the agent's own position and polygon and normally leaves the body to the caller, so
// StepAgent can join the move and the turn into one write. The body is written here just when a
// stale polygon forces a new placement.
bool NavMeshSystem::MoveOnMesh(NavMeshAgent& a, const Vector3& offset) {
    if (!a.onMesh || !IsBuilt()) return false;
    dtNavMeshQuery* q = backend->query;
    const dtQueryFilter* filter = backend->Filter(a.areaMask);
    dtPolyRef start = static_cast<dtPolyRef>(a.poly);
    if (!backend->mesh->isValidPolyRef(start)) {
        if (!PlaceAgent(a, a.position)) return false;
        start = static_cast<dtPolyRef>(a.poly);
    }
    Vector3 end = a.position + offset;
    Vector3 result;
    dtPolyRef visited[16];
    int nvisited = 0;
    if (dtStatusFailed(q->moveAlongSurface(start, &a.position.x, &end.x, filter, &result.x, visited, &nvisited, 16)))
        return false;
    if (nvisited > 0) a.poly = visited[nvisited - 1];
    // moveAlongSurface slides along borders but does not follow the surface's height, so that is
    // looked up separately. If the lookup fails, the y of the result stands.
    float h = 0;
    if (dtStatusSucceed(q->getPolyHeight(static_cast<dtPolyRef>(a.poly), &result.x, &h))) result.y = h;
    a.position = result;
    return true;
}

namespace {
// Within this of the heading it has turned to, an agent does not turn again (0.05 degrees:
// far below what shows, and a walk along a straight leg stays settled).
const float kSettledHeadingCos = std::cos(glm::radians(0.05f));
}  // namespace

// One frame of an agent: find its footing again if the body or the mesh changed, choose a wanted
// velocity, approach it within the acceleration, move on the mesh, check for arrival, turn, and
// write the body. The first part runs even with a dt of 0, so a paused game still follows warps
// and carving.
void NavMeshSystem::StepAgent(NavMeshAgent& a, float dt) {
    Transform* t = a.GetTransform();
    if (a.MovedByCode()) {
        // Moved by code (carried, parented, placed): walk on from where the body now is.
        PlaceAgent(a, t->GetPosition());
        if (a.hasPath) a.Replan();
    } else if (a.meshVersionSeen != meshVersion) {
        // Carving or a rebuild renumbers polygons and may close the way.
        PlaceAgent(a, a.position);
        if (a.hasPath) a.Replan();
    }
    if (!a.onMesh) {
        a.velocity = Vector3(0.f);
        return;
    }
    if (dt <= 0) return;
    // At rest with nowhere to go: nothing below would move or turn it.
    if (!a.hasPath && a.velocity == Vector3(0.f)) return;

    Vector3 desired(0.f);
    const std::vector<Vector3>& c = a.path.corners;
    const int last = static_cast<int>(c.size()) - 1;
    if (a.hasPath && !a.isStopped && last >= 0) {
        // Corners within this frame's travel count as reached, or a fast agent would overshoot one
        // and turn back: at 3.5 units per second and 0.02 s that is about 0.07. The last corner is
        // not skipped, as it is the goal.
        float reach = std::max(0.05f, glm::length(a.velocity) * dt * 1.01f);
        while (a.corner < last && Dist2D(a.position, c[a.corner]) <= reach) ++a.corner;
        float remaining = a.GetRemainingDistance();
        Vector3 to = c[a.corner] - a.position;
        to.y = 0;
        float d = glm::length(to);
        // The second test guards the division by d below.
        if (remaining > a.stoppingDistance && d > 1e-4f) {
            // Braking uses v = sqrt(2 * a * s), the highest speed that can still be shed over the
            // distance left. With an acceleration of 8 and 1 unit to go it allows 4, so an agent
            // with speed 3.5 starts to slow at about 0.77 units.
            float want = a.speed;
            if (a.autoBraking)
                want = std::min(want, std::sqrt(2.f * a.acceleration * (remaining - a.stoppingDistance)));
            desired = to / d * want;
        }
    }
    // This also does the braking: when stopped, without a path or within the stopping distance,
    // `desired` is zero and the velocity runs down to it.
    a.velocity = math::MoveTowards(a.velocity, desired, a.acceleration * dt);
    a.velocity.y = 0;

    Vector3 step = a.velocity * dt;
    if (a.hasPath && last >= 0 && a.corner == last) {
        // Never run past the end of the path.
        float d = Dist2D(a.position, c[last]);
        float len = glm::length(step);
        if (len > d) step *= d / len;
    }
    // The body is written once, after the turn: each write re-marks its whole subtree.
    const bool untouched = t->PoseVersion() == a.poseSeen;
    // `untouched` is read before this call, because a new placement inside MoveOnMesh updates
    // poseSeen and would hide an outside change.
    const bool moved = glm::dot(step, step) > 0 && MoveOnMesh(a, step);

    // Arrival ends the path and the remaining speed. An agent that halts further away because of
    // stoppingDistance keeps its path.
    if (a.hasPath && last >= 0 && a.corner == last && Dist2D(a.position, c[last]) <= 1e-3f) {
        a.hasPath = false;
        a.velocity = Vector3(0.f);
    }

    bool turned = false;
    Quaternion rotation;
    if (a.updateRotation) {
        // Facing follows the wanted direction, so the body turns into a corner before its velocity
        // has swung round. While braking there is none, and the velocity serves instead.
        Vector3 dir = glm::dot(desired, desired) > 0 ? desired : a.velocity;
        dir.y = 0;
        const float len = glm::length(dir);
        if (len > 1e-3f) {
            const Vector3 heading = dir / len;
            // Turned there already and nobody turned the body since: nothing to do.
            if (!(a.headingSettled && untouched && glm::dot(heading, a.settledHeading) >= kSettledHeadingCos)) {
                const Quaternion target = math::LookRotation(dir);
                const Quaternion from = t->GetRotation();
                const float maxDegrees = a.angularSpeed * dt;
                rotation = math::RotateTowards(from, target, maxDegrees);
                // Settled when this step's turn covers the whole angle: 120 degrees per second
                // over 0.02 s allows 2.4, so a gap of 2 settles now and one of 10 needs further
                // frames.
                a.headingSettled = math::Angle(from, target) <= maxDegrees;
                a.settledHeading = heading;
                turned = true;
            }
        }
    }
    if (moved && turned) t->SetPositionAndRotation(a.position, rotation);
    else if (moved) t->SetPosition(a.position);
    else if (turned) t->SetRotation(rotation);
    // Without this the next step would take the agent's own write for a move by code and replan.
    if (moved || turned) a.poseSeen = t->PoseVersion();
}

void NavMeshSystem::AdvanceAgents(float dt) {
    // Callbacks cannot run here, but agents may be destroyed between frames: walk handles.
    for (size_t i = 0; i < agents.size();) {
        NavMeshAgent* a = agents[i].Get();
        if (!a) {
            agents.erase(agents.begin() + i);
            continue;
        }
        ++i;
        if (a->IsActiveAndEnabled()) StepAgent(*a, dt);
    }
}

// Carves before the behaviours run, so their queries see current obstacles and obstaclesDirty need
// not trigger another pass.
void NavMeshSystem::OnBeforeUpdate() {
    if (shutDown) return;
    // The frame's rest time counts here once; the pass after Update only picks up moves.
    SyncObstacles(world.GetTime().deltaTime);
    FlushTileCache();
    obstaclesDirty = false;
}

void NavMeshSystem::OnUpdate() {
    if (shutDown) return;
    // Obstacles moved during Update are carved before the agents step, so the agents replan in
    // this same frame instead of walking into a new hole.
    SyncObstacles(0);
    FlushTileCache();
    obstaclesDirty = false;
    AdvanceAgents(world.GetTime().deltaTime);
}

// ---- registration ----

namespace {
// Enters T in the type registry with its callbacks, its base and a factory, which needs T to have
// a default constructor. `behaviour` must agree with the class T derives from, since the base is
// set from it unchecked.
template <class T>
void RegisterComponent(const char* name, bool behaviour) {
    TypeInfo& info = TypeRegistry::Get().Entry(typeid(T), name);
    info.isComponent = true;
    info.callbacks = Behaviour::CallbacksOf<T>();
    info.create = [] { return std::make_unique<T>(); };
    TypeRegistry::Get().SetBase(typeid(T), behaviour ? typeid(Behaviour) : typeid(Component));
}
}  // namespace

void RegisterNavTypes() {
    RegisterComponent<NavMeshSource>("NavMeshSource", false);
    RegisterComponent<NavMeshAgent>("NavMeshAgent", true);
    RegisterComponent<NavMeshObstacle>("NavMeshObstacle", true);
}

}  // namespace engine
