// The mesh build, sampling, paths and carving obstacles.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/engine/nav/NavTestScene.h"

using namespace engine;
using nav_test::Slab;

namespace {

// Holds no ground of its own: each test lays its slabs and then builds. Obstacles can come after
// the build, because they are carved into the finished mesh, while sources count just when a build
// runs.
class NavMeshTest : public testing_support::WorldTest {
protected:
    NavMeshSystem& Nav() { return world.GetSystem<NavMeshSystem>(); }
    void BuildSquare() {
        Slab(world, "Ground", -10, 10, -10, 10);
        // A fatal assertion in a helper leaves the helper and not the test, so after a failed
        // build the test goes on and its later checks fail as well.
        ASSERT_TRUE(Nav().Build());
    }
    // A wall across the straight line from (-5, 0, 0) to (5, 0, 0).
    SceneObject* Wall(Vector3 size = {1, 2, 12}, Vector3 scale = {1, 1, 1}, float yaw = 0) {
        SceneObject* o = world.CreateObject("Wall");
        o->GetTransform()->SetLocalScale(scale);
        o->GetTransform()->SetEulerAngles({0, yaw, 0});
        // The size is set after the component is attached, so carving has to work from the values
        // the obstacle holds later and not from those at attachment.
        o->AddComponent<NavMeshObstacle>()->size = size;
        return o;
    }
    // Drops the returned bool, as the status of the path carries the outcome: a failed query comes
    // back INVALID and without corners.
    NavMeshPath Path(Vector3 from, Vector3 to) {
        NavMeshPath p;
        NavMesh::CalculatePath(from, to, NavMesh::AllAreas, p);
        return p;
    }
};

// The two ends lie 10 apart on a line through the origin, where Wall puts its obstacle. A free
// path thus has length 10 and two corners.
const Vector3 kWest{-5, 0, 0}, kEast{5, 0, 0};

TEST_F(NavMeshTest, BuildsTiledMeshFromSources) {
    BuildSquare();
    EXPECT_TRUE(Nav().IsBuilt());
    // More than one tile matters because obstacles are carved tile by tile.
    EXPECT_GT(Nav().TileCount(), 1);
    EXPECT_GT(Nav().PolygonCount(), 0);
}

TEST_F(NavMeshTest, NoSourcesBuildsNothingWithoutError) {
    LogCapture log;
    // Without ground the build returns false but logs nothing, as an empty world is a normal
    // state. The queries below must then fail cleanly with no mesh to search.
    EXPECT_FALSE(Nav().Build());
    EXPECT_EQ(log.Errors(), 0);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, NavMesh::AllAreas, hit));
    NavMeshPath p;
    EXPECT_FALSE(NavMesh::CalculatePath(kWest, kEast, NavMesh::AllAreas, p));
    EXPECT_EQ(p.Status(), NavMeshPathStatus::INVALID);
}

TEST_F(NavMeshTest, SamplePositionHitsAndMisses) {
    SceneObject* ground = Slab(world, "Ground", -10, 10, -10, 10);
    // The area is an index and the masks are bits: area 3 answers to 1 << 3, which is 8, and that
    // is also what a hit reports.
    ground->GetComponent<NavMeshSource>()->area = 3;
    ASSERT_TRUE(Nav().Build());
    struct Case {
        const char* what;
        Vector3 source;
        float maxDistance;
        int mask;
        bool hit;
    } cases[] = {
        {"just above the ground", {1, 0.5f, 2}, 1.f, NavMesh::AllAreas, true},
        {"below the ground", {1, -0.5f, 2}, 1.f, NavMesh::AllAreas, true},
        {"beside the edge, in reach", {11, 0, 0}, 2.f, NavMesh::AllAreas, true},
        {"high above, out of reach", {0, 5, 0}, 2.f, NavMesh::AllAreas, false},
        {"far off to the side", {40, 0, 40}, 5.f, NavMesh::AllAreas, false},
        {"reach box corner but not sphere", {12.2f, 1.8f, 0}, 2.f, NavMesh::AllAreas, false},
        {"the ground's area masked out", {1, 0.5f, 2}, 1.f, ~(1 << 3), false},
        {"only the ground's area", {1, 0.5f, 2}, 1.f, 1 << 3, true},
        {"zero distance", {1, 0.5f, 2}, 0.f, NavMesh::AllAreas, false},
    };
    // The reach is measured to the walkable surface, which ends 0.5 inside the slab's edge. From x
    // = 11 that is 1.5, within the reach of 2; from 5 above the ground a reach of 2 finds nothing.
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.source, c.maxDistance, c.mask, hit);
        EXPECT_EQ(found, c.hit) << c.what;
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(hit.position.y, 0.f, 0.01f) << c.what;
            EXPECT_LE(hit.distance, c.maxDistance) << c.what;
            // The distance is measured in three dimensions: from {1, 0.5, 2} down to {1, 0, 2} it
            // is 0.5.
            EXPECT_NEAR(hit.distance, glm::length(hit.position - c.source), 1e-4f) << c.what;
            EXPECT_EQ(hit.mask, 1 << 3) << c.what;
        } else {
            // A miss sets the position to infinity, so a caller that ignores the result cannot
            // mistake it for a real point such as the origin.
            EXPECT_TRUE(std::isinf(hit.position.x)) << c.what;
        }
    }
}

TEST_F(NavMeshTest, StraightPathIsCompleteWithTwoCorners) {
    BuildSquare();
    NavMeshPath p = Path(kWest, kEast);
    EXPECT_EQ(p.Status(), NavMeshPathStatus::COMPLETE);
    // Two corners are just the start and the end. This must be fatal, since back() below needs a
    // corner to read.
    ASSERT_EQ(p.Corners().size(), 2u);
    EXPECT_NEAR(p.Length(), 10.f, 0.1f);
    EXPECT_NEAR(glm::length(Vector2(p.Corners().back().x - kEast.x, p.Corners().back().z - kEast.z)), 0.f, 0.1f);
}

TEST_F(NavMeshTest, PathGoesAroundObstacleAndStraightAgainOnceItIsRemoved) {
    BuildSquare();
    SceneObject* wall = Wall();
    // No frame runs between placing the wall and asking: a query already sees obstacles added
    // since the last one.
    NavMeshPath around = Path(kWest, kEast);
    ASSERT_EQ(around.Status(), NavMeshPathStatus::COMPLETE);
    EXPECT_GE(around.Corners().size(), 3u);
    // Past the wall's end (z = 6) plus the agent radius on both sides.
    EXPECT_GT(around.Length(), 2 * std::sqrt(25.f + 36.f) - 0.5f);
    // Checks the bends themselves, as a path could be long enough and still have a corner inside
    // the wall.
    for (const Vector3& c : around.Corners()) EXPECT_FALSE(std::abs(c.x) < 0.5f && std::abs(c.z) < 6.f);

    // Switching the wall off or on shows in the very next path, without a frame.
    wall->SetActive(false);
    NavMeshPath straight = Path(kWest, kEast);
    EXPECT_EQ(straight.Corners().size(), 2u);
    EXPECT_NEAR(straight.Length(), 10.f, 0.1f);

    wall->SetActive(true);
    EXPECT_GE(Path(kWest, kEast).Corners().size(), 3u);
    // Destroying goes through a frame before the path is asked for again.
    world.Destroy(wall);
    Frames(1);
    EXPECT_EQ(Path(kWest, kEast).Corners().size(), 2u);
}

TEST_F(NavMeshTest, DisabledObstacleComponentDoesNotCarve) {
    BuildSquare();
    SceneObject* wall = Wall();
    // Here the object stays active and just its component is switched, which must open and close
    // the way in the same manner.
    wall->GetComponent<NavMeshObstacle>()->SetEnabled(false);
    EXPECT_EQ(Path(kWest, kEast).Corners().size(), 2u);
    wall->GetComponent<NavMeshObstacle>()->SetEnabled(true);
    EXPECT_GE(Path(kWest, kEast).Corners().size(), 3u);
}

// The carved box is size x world scale, turned with the yaw: standing 3 north of the
// west-east line, only a box long in z reaches across it.
TEST_F(NavMeshTest, ObstacleBoxFollowsScaleAndYaw) {
    BuildSquare();
    struct Case {
        const char* what;
        Vector3 size, scale;
        float yaw;
        bool blocks;
    } cases[] = {
        {"long in z", {1, 2, 12}, {1, 1, 1}, 0, true},
        {"long in x", {12, 2, 1}, {1, 1, 1}, 0, false},
        {"long in z by scale", {1, 2, 1}, {1, 1, 12}, 0, true},
        {"long in x, turned 90", {12, 2, 1}, {1, 1, 1}, 90, true},
        {"long in z, turned 90", {1, 2, 12}, {1, 1, 1}, 90, false},
        {"fence segment, scaled", {1, 100, 1}, {0.1f, 1, 12}, 0, true},
    };
    for (const Case& c : cases) {
        SceneObject* wall = Wall(c.size, c.scale, c.yaw);
        // Standing at z = 3, a box 12 long in z covers -3 to 9 and crosses the line at z = 0. One
        // that is 1 deep covers 2.5 to 3.5, and even widened by the agent radius it stays clear of
        // the line.
        wall->GetTransform()->SetPosition({0, 0, 3});  // off the line: only the long side reaches it
        size_t corners = Path(kWest, kEast).Corners().size();
        // A path with more than two corners had to bend, which is taken as the sign that the box
        // blocks the line. The fence case is 1 * 0.1 wide and 1 * 12 long.
        EXPECT_EQ(corners > 2, c.blocks) << c.what;
        // Has to be immediate: no frame runs in this loop, and a wall left standing would block
        // the next case.
        world.DestroyImmediate(wall);
    }
}

TEST_F(NavMeshTest, MovingObstacleCarvesWhereItStands) {
    BuildSquare();
    SceneObject* wall = Wall();
    // The wall now covers z from 24 to 36, beyond the ground that ends at 10.
    wall->GetTransform()->SetPosition({0, 0, 30});  // off the ground
    Frames(1);
    EXPECT_EQ(Path(kWest, kEast).Corners().size(), 2u);
    wall->GetTransform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_GE(Path(kWest, kEast).Corners().size(), 3u);
    // The hole left at the origin must close again once the wall has gone, as well as open when it
    // came.
    wall->GetTransform()->SetPosition({0, 0, -30});
    Frames(1);
    EXPECT_EQ(Path(kWest, kEast).Corners().size(), 2u);
}

TEST_F(NavMeshTest, StationaryOnlyObstacleWaitsUntilItRests) {
    BuildSquare();
    SceneObject* wall = Wall();
    auto* ob = wall->GetComponent<NavMeshObstacle>();
    // With this set the obstacle does not carve as soon as it is placed, as the other tests rely
    // on, but waits until it has stood still for a while.
    ob->carveOnlyStationary = true;
    for (int i = 0; i < 10; ++i) {
        // Steps of a thousandth of a unit, over ten frames or a sixth of a second, leave the mesh
        // uncarved. At rest for 0.6 seconds it must be carved.
        wall->GetTransform()->SetPosition({0, 0, 0.001f * i});
        Frames(1);
        EXPECT_EQ(Path(kWest, kEast).Corners().size(), 2u) << "frame " << i;
    }
    Seconds(0.6f);
    EXPECT_GE(Path(kWest, kEast).Corners().size(), 3u);
}

TEST_F(NavMeshTest, PartialPathTowardUnreachableIsland) {
    Slab(world, "Home", -10, 10, -10, 10);
    Slab(world, "Far", 30, 50, -10, 10);
    ASSERT_TRUE(Nav().Build());
    NavMeshPath p;
    // A partial path counts as success: the call returns true although the target cannot be
    // reached, so callers that care have to look at the status.
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, p));
    EXPECT_EQ(p.Status(), NavMeshPathStatus::PARTIAL);
    ASSERT_FALSE(p.Corners().empty());
    // Ends at the home island's east edge, less the agent radius.
    EXPECT_NEAR(p.Corners().back().x, 9.5f, 0.3f);

    NavMeshPath off;
    // Here the target itself has no mesh near it, so there is no path at all, where the far island
    // gave a partial one.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {20, 0, 0}, NavMesh::AllAreas, off));
    EXPECT_EQ(off.Status(), NavMeshPathStatus::INVALID);
    EXPECT_TRUE(off.Corners().empty());
}

TEST_F(NavMeshTest, BridgeJoinsIslands) {
    Slab(world, "Home", -10, 10, -10, 10);
    // The bridge meets the islands exactly at x = 10 and x = 30 with its top at the same height,
    // so the build joins the three into one surface. Less the agent radius on each side, a strip 2
    // wide remains to walk on.
    Slab(world, "Bridge", 10, 30, -1.5f, 1.5f);
    Slab(world, "Far", 30, 50, -10, 10);
    ASSERT_TRUE(Nav().Build());
    // Both ends lie off the line of the bridge, so the path has to turn onto it and off again.
    NavMeshPath p = Path({0, 0, 5}, {40, 0, -5});
    EXPECT_EQ(p.Status(), NavMeshPathStatus::COMPLETE);
    EXPECT_NEAR(p.Corners().back().x, 40.f, 0.1f);
}

TEST_F(NavMeshTest, ObstacleAcrossBridgeMakesFarIslandPartial) {
    Slab(world, "Home", -10, 10, -10, 10);
    Slab(world, "Bridge", 10, 30, -1.5f, 1.5f);
    Slab(world, "Far", 30, 50, -10, 10);
    ASSERT_TRUE(Nav().Build());
    SceneObject* block = world.CreateObject("Broken bridge");
    block->GetTransform()->SetPosition({20, 0, 0});
    // The block covers z from -3 to 3 while the bridge reaches just from -1.5 to 1.5, so no way
    // past is left.
    block->AddComponent<NavMeshObstacle>()->size = {2, 4, 6};
    EXPECT_EQ(Path({0, 0, 0}, {40, 0, 0}).Status(), NavMeshPathStatus::PARTIAL);
    block->SetActive(false);
    EXPECT_EQ(Path({0, 0, 0}, {40, 0, 0}).Status(), NavMeshPathStatus::COMPLETE);
}

TEST_F(NavMeshTest, BlockingSourceIsNotWalkable) {
    Slab(world, "Ground", -10, 10, -10, 10);
    SceneObject* rock = world.CreateObject("Rock");
    auto* src = rock->AddComponent<NavMeshSource>();
    src->size = {2, 3, 12};
    // A source that is not walkable takes ground away during the build. Unlike an obstacle it has
    // to stand before Build is called, and it is not carved afterwards.
    src->walkable = false;
    ASSERT_TRUE(Nav().Build());
    EXPECT_GE(Path(kWest, kEast).Corners().size(), 3u);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 3, 0}, 0.5f, NavMesh::AllAreas, hit));
}

TEST_F(NavMeshTest, TriangleMeshSourceAndLayerFilter) {
    SceneObject* ramp = world.CreateObject("Mesh ground");
    auto* src = ramp->AddComponent<NavMeshSource>();
    src->shape = NavMeshSourceShape::MESH;
    src->vertices = {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}};
    // Two triangles make up the square, wound so that their normals point up: for the first, (v2 -
    // v0) x (v1 - v0) is (0, 256, 0).
    src->indices = {0, 2, 1, 0, 3, 2};
    SceneObject* other = Slab(world, "Decor", 20, 30, -5, 5);
    other->SetLayer(5);
    // Clears bit 5 and leaves the other layers in, so the slab put on layer 5 is left out of the
    // build.
    Nav().settings.walkableLayers = ~(1u << 5);
    ASSERT_TRUE(Nav().Build());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0.3f, 0}, 1, NavMesh::AllAreas, hit));
    // The point lies 0.3 above the middle of the slab, well within reach, so the miss comes from
    // the layer filter and not from the distance.
    EXPECT_FALSE(NavMesh::SamplePosition({25, 0.3f, 0}, 1, NavMesh::AllAreas, hit));
}

TEST_F(NavMeshTest, MeshSourceWithBadIndexLogsAndSkips) {
    Slab(world, "Ground", -10, 10, -10, 10);
    auto* src = world.CreateObject("Broken")->AddComponent<NavMeshSource>();
    src->shape = NavMeshSourceShape::MESH;
    src->vertices = {{0, 0, 0}};
    // With a single vertex, indices 1 and 2 point past the end.
    src->indices = {0, 1, 2};
    LogCapture log;
    // One bad source does not spoil the build: the ground beside it is still built. The one error
    // carries the object's name, so that the source can be found.
    EXPECT_TRUE(Nav().Build());
    EXPECT_EQ(log.Count(LogLevel::Error, "Broken"), 1);
}

// ---- built with the scene ----

// Records, when it wakes, whether the mesh is already there.
class WakeProbe : public Behaviour {
public:
    // Stays false unless Awake finds the mesh, so a probe that was not woken fails the test too.
    bool sawMesh = false;

protected:
    void Awake() override {
        NavMeshHit hit;
        sawMesh = NavMesh::SamplePosition({0, 0, 0}, 1, NavMesh::AllAreas, hit);
    }
};

// No test of this fixture calls Build, so the mesh they find comes from loading the scene.
class SceneBuildTest : public NavMeshTest {
protected:
    // Builds a scene like the loader does: home island, bridge, and a second island that is
    // hidden at load.
    void LoadScene() {
        Scene& s = world.CreateScene("Islands");
        world.SetActiveScene(s);
        // The objects are created unwoken and tied to the scene by its handle, so the whole scene
        // can be put together before any Awake runs.
        home = Slab(world, "Home", -10, 10, -10, 10, false, s.handle);
        probe = home->AddComponent<WakeProbe>();
        bridge = Slab(world, "Bridge", 10, 30, -1.5f, 1.5f, false, s.handle);
        closed = Slab(world, "Closed island", 30, 50, -10, 10, false, s.handle);
        // Hidden before the scene is announced, so the build meets the island in its inactive
        // state.
        closed->SetActive(false);
        // This must come before the Wake calls: home wakes first, and its probe expects the mesh
        // to be there by then.
        world.NotifySceneBuilt(s);
        for (SceneObject* o : {home, bridge, closed}) world.Wake(o);
    }
    SceneObject *home = nullptr, *bridge = nullptr, *closed = nullptr;
    WakeProbe* probe = nullptr;
};

TEST_F(SceneBuildTest, MeshIsBuiltBeforeObjectsWake) {
    LoadScene();
    EXPECT_TRUE(Nav().IsBuilt());
    EXPECT_TRUE(probe->sawMesh);
}

TEST_F(SceneBuildTest, HiddenIslandIsWalkable) {
    LoadScene();
    EXPECT_FALSE(closed->ActiveInHierarchy());
    NavMeshPath p = Path({0, 0, 0}, {40, 0, 0});
    // The goal lies on the hidden island, so a complete path shows that inactive ground went into
    // the mesh.
    EXPECT_EQ(p.Status(), NavMeshPathStatus::COMPLETE);
    closed->SetActive(true);
    EXPECT_EQ(Path({0, 0, 0}, {40, 0, 0}).Status(), NavMeshPathStatus::COMPLETE);
}

TEST_F(SceneBuildTest, MovingOrHidingGroundLaterDoesNotRebuild) {
    LoadScene();
    // The version is kept to show that no rebuild took place; a new build would raise it.
    uint32_t version = Nav().MeshVersion();
    bridge->SetActive(false);
    closed->GetTransform()->SetPosition({200, -0.5f, 0});
    Frames(3);
    EXPECT_EQ(Nav().MeshVersion(), version);
    // The path still leads over the places where the bridge and the island stood at load, as
    // sources are read when the mesh is built and not followed afterwards.
    EXPECT_EQ(Path({0, 0, 0}, {40, 0, 0}).Status(), NavMeshPathStatus::COMPLETE);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({200, 0, 0}, 1, NavMesh::AllAreas, hit));
}

}  // namespace

namespace {

TEST(NavTypes, ComponentsAreMadeByName) {
    // Registration comes first, since the lookups by name below depend on it.
    engine::RegisterNavTypes();
    engine::World world;
    engine::SceneObject* o = world.CreateObject("Loaded");
    for (const char* name : {"NavMeshSource", "NavMeshAgent", "NavMeshObstacle"}) {
        const engine::TypeInfo* info = engine::TypeRegistry::Get().FindByName(name);
        ASSERT_NE(info, nullptr) << name;
        ASSERT_TRUE(info->create) << name;
        auto made = info->create();
        // The cast comes before ownership changes hands: if it fails, made still owns the object
        // and frees it.
        auto* component = dynamic_cast<engine::Component*>(made.get());
        ASSERT_NE(component, nullptr) << name;
        // Released before a second unique_ptr takes the same object, which would otherwise be
        // deleted twice.
        made.release();
        o->AddComponent(std::unique_ptr<engine::Component>(component), info->callbacks);
    }
    EXPECT_NE(o->GetComponent<engine::NavMeshAgent>(), nullptr);
    // The test does not ask for the system itself, so it has to come into being through the
    // components added above.
    EXPECT_NE(world.FindSystem<engine::NavMeshSystem>(), nullptr);
}

}  // namespace

namespace {

// A fence of many thin segments switched on together (more than the tile cache takes in
// one go) closes the way along its whole length.
TEST_F(NavMeshTest, LongFenceOfManySegmentsCarvesAtOnce) {
    BuildSquare();
    std::vector<SceneObject*> segments;
    for (int i = 0; i < 150; ++i) {
        SceneObject* s = world.CreateObject("F" + std::to_string(i));
        // Centres run from -7.45 to 7.45 in steps of 0.1 and each segment is 0.1 long, so the
        // fence is closed from -7.5 to 7.5 and leaves 2.5 units of ground at either end.
        s->GetTransform()->SetPosition({0, 0, -7.45f + i * 0.1f});
        s->GetTransform()->SetLocalScale({0.1f, 1, 0.1f});
        s->AddComponent<NavMeshObstacle>()->size = {1, 100, 1};
        segments.push_back(s);
    }
    // A single query with no frame before it must see all 150 segments. With part of them missing,
    // the path could slip through the gap and be shorter.
    NavMeshPath p = Path(kWest, kEast);
    EXPECT_GE(p.Corners().size(), 3u);
    // Round the end of the fence it is about 2 * sqrt(25 + 56) = 18 units, less half a unit of
    // slack.
    EXPECT_GT(p.Length(), 2 * std::sqrt(25.f + 56.f) - 0.5f);
    for (SceneObject* s : segments) s->SetActive(false);
    EXPECT_EQ(Path(kWest, kEast).Corners().size(), 2u);
}

// The hole is the box widened by the agent radius (0.5), as the walkable edges are: a path
// around the wall's end keeps the agent's body off it.
TEST_F(NavMeshTest, CarvedHoleIsWidenedByTheAgentRadius) {
    BuildSquare();
    Wall();  // x in [-0.5, 0.5], z in [-6, 6]
    NavMeshPath around = Path(kWest, kEast);
    ASSERT_EQ(around.Status(), NavMeshPathStatus::COMPLETE);
    ASSERT_GE(around.Corners().size(), 3u);
    // The widened hole reaches x = 1 and z = 6.5. The check uses 0.9 and 6.4, which leaves a tenth
    // for the coarseness of the mesh.
    for (const Vector3& c : around.Corners())
        EXPECT_FALSE(std::abs(c.x) < 0.9f && std::abs(c.z) < 6.4f) << c.x << ", " << c.z;
    // With the wider hole the way is about 2 * sqrt(25 + 42.25) = 16.4 units, against 15.6 round
    // the bare box.
    EXPECT_GT(around.Length(), 2 * std::sqrt(25.f + 6.5f * 6.5f) - 0.5f);
}

// Asks for a path in its Update, as the NPC and companion ticks do.
class PathAsker : public Behaviour {
public:
    // Holds the answer of the latest Update, so the test can read after a frame what was seen
    // inside it.
    size_t corners = 0;
    void Update() override {
        NavMeshPath p;
        NavMesh::CalculatePath(kWest, kEast, NavMesh::AllAreas, p);
        corners = p.Corners().size();
    }
};

TEST_F(NavMeshTest, ObstacleMovedBeforeUpdateIsCarvedForPathsAskedInUpdate) {
    BuildSquare();
    SceneObject* wall = Wall();
    wall->GetTransform()->SetPosition({0, 0, 30});  // off the ground
    auto* asker = world.CreateObject("Npc")->AddComponent<PathAsker>();
    Frames(2);
    EXPECT_EQ(asker->corners, 2u);
    wall->GetTransform()->SetPosition({0, 0, 0});  // moved between frames (last frame's code)
    // A single frame: the moved wall has to be carved before Update runs in it. Carving after
    // Update would leave the asker one frame behind, still with two corners.
    Frames(1);
    EXPECT_GE(asker->corners, 3u);
    wall->GetTransform()->SetPosition({0, 0, -30});
    Frames(1);
    EXPECT_EQ(asker->corners, 2u);
}

}  // namespace

// A build from the very sources of the last one reuses its tiles: the same mesh, carved by
// the obstacles that stand now; ground added or moved since is built anew.
TEST_F(NavMeshTest, RebuildOfTheSameGroundGivesTheSameMeshAndChangedGroundIsBuiltAnew) {
    Slab(world, "Home", -10, 10, -10, 10);
    // Kept in a variable because the test moves this island later.
    SceneObject* far = Slab(world, "Far", 30, 50, -10, 10);
    ASSERT_TRUE(Nav().Build());
    const int tiles = Nav().TileCount(), polys = Nav().PolygonCount();
    EXPECT_EQ(Path({0, 0, 0}, {40, 0, 0}).Status(), NavMeshPathStatus::PARTIAL);

    const uint32_t version = Nav().MeshVersion();
    ASSERT_TRUE(Nav().Build());
    // The version rises although tile and polygon counts stay the same, because agents must notice
    // a rebuild even when the ground has not changed.
    EXPECT_GT(Nav().MeshVersion(), version) << "agents re-plan on the rebuilt mesh";
    EXPECT_EQ(Nav().TileCount(), tiles);
    EXPECT_EQ(Nav().PolygonCount(), polys);
    EXPECT_EQ(Path({-5, 0, 0}, {5, 0, 0}).Status(), NavMeshPathStatus::COMPLETE);
    Wall();
    EXPECT_GE(Path(kWest, kEast).Corners().size(), 3u) << "an obstacle still carves the reused tiles";

    Slab(world, "Bridge", 10, 30, -1.5f, 1.5f);
    ASSERT_TRUE(Nav().Build());
    // The wall still stands here and its footprint covers the start {0, 0, 5}, so the path has to
    // begin from walkable ground beside it and is still complete.
    EXPECT_EQ(Path({0, 0, 5}, {40, 0, -5}).Status(), NavMeshPathStatus::COMPLETE) << "the bridge is built in";
    // The island now spans x from 90 to 110, far from the end of the bridge at 30.
    far->GetTransform()->SetPosition({100, 0, 0});
    ASSERT_TRUE(Nav().Build());
    // Either a partial or an invalid path will do; what matters is that the old tiles of the
    // island are not used again.
    EXPECT_NE(Path({0, 0, 5}, {40, 0, -5}).Status(), NavMeshPathStatus::COMPLETE) << "the far island moved away";
}
