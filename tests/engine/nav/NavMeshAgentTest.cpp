// Agents: placement, warps, steering, arrival, direct moves, rotation.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/engine/nav/NavTestScene.h"

using namespace engine;
using nav_test::Slab;

namespace {

// Distance on the ground plane with height left out, so a body standing slightly above or below
// the mesh still counts as arrived. Flat({3, 1, 4}, {0, 0, 0}) is 5.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

// Starts each test on two separate islands. The gap from x = 10 to x = 30 has no ground, so a
// point at x = 40 lies on the mesh but cannot be walked to, and x = 20 is 10 units from either
// slab.
class NavMeshAgentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        Slab(world, "Home", -10, 10, -10, 10);
        Slab(world, "Far", 30, 50, -10, 10);
        // Build has to follow both slabs, since ground added after a build is not in the mesh. A
        // fatal failure in SetUp also keeps the test body from running on a missing mesh.
        ASSERT_TRUE(world.GetSystem<NavMeshSystem>().Build());
    }
    NavMeshAgent* Agent(Vector3 at) {
        SceneObject* o = world.CreateObject("Walker");
        // The position is set before the component is added because the agent finds its place on
        // the mesh from its transform at that moment; the tests read IsOnNavMesh with no frame in
        // between.
        o->GetTransform()->SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    Vector3 Pos(NavMeshAgent* a) { return a->GetTransform()->GetPosition(); }
};

TEST_F(NavMeshAgentTest, PlacedOnMeshFromItsTransform) {
    NavMeshAgent* a = Agent({2, 0.6f, 3});
    EXPECT_TRUE(a->IsOnNavMesh());
    // The agent starts 0.6 above the slab and is pulled down to the surface, while x stays as
    // given.
    EXPECT_NEAR(Pos(a).y, 0.f, 0.01f);
    EXPECT_NEAR(Pos(a).x, 2.f, 0.01f);
    EXPECT_FALSE(a->HasPath());
}

TEST_F(NavMeshAgentTest, WarpOffAndBackOnTheMesh) {
    NavMeshAgent* a = Agent({0, 0, 0});
    // A warp to a point without mesh reports failure yet still moves the body there, which the
    // position check two lines down shows.
    EXPECT_FALSE(a->Warp({20, 0, 0}));  // between the islands
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_NEAR(Pos(a).x, 20.f, 1e-4f);
    {
        // The capture is scoped so that it counts just the errors of this stretch: one from
        // SetDestination, and one from the two Move calls together, which makes 2.
        LogCapture log;
        EXPECT_FALSE(a->SetDestination({5, 0, 0}));
        EXPECT_EQ(log.Errors(), 1);
        a->Move({1, 0, 0});
        a->Move({1, 0, 0});
        EXPECT_EQ(log.Errors(), 2) << "one error per stretch off the mesh";
    }
    // Neither Move shifted the body while it was off the mesh; otherwise x would be 21 or 22.
    EXPECT_NEAR(Pos(a).x, 20.f, 1e-4f);
    EXPECT_GE(a->GetDestination().x, 5.f - 1e-4f);

    EXPECT_TRUE(a->Warp({40, 0, 0}));  // onto the far island at once, no path between
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(Flat(Pos(a), {40, 0, 0}), 0.f, 1e-3f);
    EXPECT_TRUE(a->SetDestination({45, 0, 0}));
    Seconds(3);
    EXPECT_NEAR(Flat(Pos(a), {45, 0, 0}), 0.f, 0.05f);
}

TEST_F(NavMeshAgentTest, WarpDropsThePath) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetDestination({8, 0, 0});
    // Ten frames get the agent moving first, so the zero velocity after the warp is a real change.
    Frames(10);
    EXPECT_TRUE(a->Warp({-5, 0, -5}));
    EXPECT_FALSE(a->HasPath());
    EXPECT_EQ(a->GetVelocity(), Vector3(0.f));
    // More frames show that the agent does not pick up its old walk to x = 8 again.
    Frames(10);
    EXPECT_NEAR(Flat(Pos(a), {-5, 0, -5}), 0.f, 1e-3f);
}

TEST_F(NavMeshAgentTest, WarpWhileDisabledMovesBodyAndReEnabledAgentStartsThere) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetEnabled(false);
    // A disabled agent can be warped: the body moves and the call succeeds, but the agent counts
    // as off the mesh until it is enabled.
    EXPECT_TRUE(a->Warp({40, 0, 2}));
    EXPECT_NEAR(Flat(Pos(a), {40, 0, 2}), 0.f, 1e-4f);
    EXPECT_FALSE(a->IsOnNavMesh());
    a->SetEnabled(true);
    // Enabling places the agent on the mesh at once, with no frame needed.
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(a->SetDestination({44, 0, 2}));
    Seconds(3);
    EXPECT_NEAR(Flat(Pos(a), {44, 0, 2}), 0.f, 0.05f);
}

TEST_F(NavMeshAgentTest, ReEnabledAgentStartsFromWhereTheBodyWasCarried) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetEnabled(false);
    // The move crosses to the other island. An agent that resumed from its old spot at x = 0 could
    // not reach x = 38, as no ground joins the two.
    a->GetTransform()->SetPosition({35, 0, 0});  // carried by a raft
    Frames(5);
    a->SetEnabled(true);
    a->SetDestination({38, 0, 0});
    Seconds(2);
    EXPECT_NEAR(Flat(Pos(a), {38, 0, 0}), 0.f, 0.05f);
}

TEST_F(NavMeshAgentTest, DestinationReadsBackTheValueSet) {
    NavMeshAgent* a = Agent({0, 0, 0});
    Vector3 target{3.04f, 1.7f, -2.06f};
    a->SetDestination(target);
    // The comparison is exact: the destination reads back as the caller's own value, height 1.7
    // included, and not as the point on the mesh that the path leads to.
    EXPECT_EQ(a->GetDestination(), target);
    EXPECT_TRUE(a->HasPath());
}

TEST_F(NavMeshAgentTest, ArrivesWithinStoppingDistanceAndStops) {
    struct Case {
        float stoppingDistance, speed, acceleration;
    } cases[] = {{0.f, 3.5f, 8.f}, {1.f, 3.5f, 8.f}, {2.5f, 6.f, 120.f}, {0.5f, 2.f, 40.f}};
    for (const Case& c : cases) {
        NavMeshAgent* a = Agent({-6, 0, 0});
        a->stoppingDistance = c.stoppingDistance;
        a->speed = c.speed;
        a->acceleration = c.acceleration;
        ASSERT_TRUE(a->SetDestination({6, 0, 0}));
        float top = 0;
        // 480 frames of 1/60 second make eight seconds. The slowest case has to cover 11.5 units
        // at speed 2, about 5.8 seconds, so it has time to come to rest.
        for (int i = 0; i < 60 * 8; ++i) {
            Frames(1);
            top = std::max(top, glm::length(a->GetVelocity()));
        }
        float left = Flat(Pos(a), {6, 0, 0});
        EXPECT_LE(left, c.stoppingDistance + 0.05f) << "stopping " << c.stoppingDistance;
        // The agent must not run on far past its stopping distance either: for 2.5 it has to rest
        // between 2.2 and 2.55 from the goal.
        EXPECT_GE(left, c.stoppingDistance - 0.3f) << "stopping " << c.stoppingDistance;
        EXPECT_LT(glm::length(a->GetVelocity()), 0.05f) << "stopping " << c.stoppingDistance;
        EXPECT_LE(top, c.speed + 1e-3f);
        // Together with the line above this pins the top speed from both sides: for a speed of 3.5
        // the peak must lie above 3.15 and may not pass 3.501.
        EXPECT_GT(top, c.speed * 0.9f);
        EXPECT_LE(a->GetRemainingDistance(), c.stoppingDistance + 0.05f);
        // Removed at once, so that the next case has just its own walker on the mesh.
        world.DestroyImmediate(a->GetSceneObject());
    }
}

TEST_F(NavMeshAgentTest, AcceleratesNoFasterThanItsAcceleration) {
    NavMeshAgent* a = Agent({-6, 0, 0});
    a->acceleration = 6;
    a->SetDestination({6, 0, 0});
    Frames(6);
    // Six frames at 6 units per second squared give 6 * 6 / 60 = 0.6, still far below the speed
    // limit.
    EXPECT_NEAR(glm::length(a->GetVelocity()), 6.f * 6 / 60.f, 0.02f);
    EXPECT_GT(a->GetVelocity().x, 0.f);
}

TEST_F(NavMeshAgentTest, WalksAroundObstacleAndRemainingDistanceShrinks) {
    SceneObject* wall = world.CreateObject("Wall");
    // Centred on the origin, the wall covers z from -6 to 6 on ground that ends at -10 and 10,
    // which leaves a way round at both ends.
    wall->AddComponent<NavMeshObstacle>()->size = {1, 2, 12};
    NavMeshAgent* a = Agent({-5, 0, 0});
    a->speed = 5;
    a->acceleration = 50;
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    // Read before any frame has run: the path is planned inside SetDestination and already
    // respects the new wall. Going round takes about 2 * sqrt(25 + 36) = 15.6 units against 10
    // straight, hence the bound of 14.
    float first = a->GetRemainingDistance();
    EXPECT_GT(first, 14.f);
    float maxAbsZ = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        maxAbsZ = std::max(maxAbsZ, std::abs(Pos(a).z));
        EXPECT_FALSE(std::abs(Pos(a).x) < 0.5f && std::abs(Pos(a).z) < 6.f) << "walked through the wall";
    }
    // The absolute value lets the agent choose either end of the wall.
    EXPECT_GT(maxAbsZ, 6.f);
    EXPECT_NEAR(Flat(Pos(a), {5, 0, 0}), 0.f, 0.05f);
    // Arriving ends the path by itself, without a call to ResetPath.
    EXPECT_FALSE(a->HasPath());
}

TEST_F(NavMeshAgentTest, ReplansWhenObstacleAppearsAcrossItsWay) {
    NavMeshAgent* a = Agent({-5, 0, 0});
    a->speed = 2;
    a->SetDestination({5, 0, 0});
    // At speed 2 the agent covers at most a third of a unit in ten frames, so it is still well
    // west of where the wall appears.
    Frames(10);
    SceneObject* wall = world.CreateObject("Wall");
    wall->AddComponent<NavMeshObstacle>()->size = {1, 2, 12};
    Frames(1);
    // One frame is enough to plan anew without another SetDestination. Three corners mean a start,
    // at least one bend and an end.
    EXPECT_GE(a->GetPath().Corners().size(), 3u);
}

TEST_F(NavMeshAgentTest, PartialDestinationWalksToTheNearestEdge) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->speed = 6;
    a->acceleration = 60;
    EXPECT_TRUE(a->SetDestination({40, 0, 0}));
    EXPECT_EQ(a->GetPath().Status(), NavMeshPathStatus::PARTIAL);
    Seconds(4);
    // The island ends at x = 10 and the walkable area stops an agent radius of 0.5 short of that.
    EXPECT_NEAR(Pos(a).x, 9.5f, 0.3f);
    EXPECT_LT(glm::length(a->GetVelocity()), 0.05f);
}

TEST_F(NavMeshAgentTest, CalculatePathReusesThePathObject) {
    NavMeshAgent* a = Agent({0, 0, 0});
    NavMeshPath path;
    EXPECT_TRUE(a->CalculatePath({5, 0, 5}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::COMPLETE);
    EXPECT_TRUE(a->CalculatePath({40, 0, 0}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PARTIAL);
    // The same object is filled three times and each call replaces the earlier result. This target
    // has no mesh near it, so the corners of the partial path before it must be gone too.
    EXPECT_FALSE(a->CalculatePath({20, 0, 0}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::INVALID);
    EXPECT_TRUE(path.Corners().empty());
    EXPECT_FALSE(a->HasPath()) << "computing a path does not start walking";
}

TEST_F(NavMeshAgentTest, MoveIsClampedToTheMesh) {
    NavMeshAgent* a = Agent({0, 0, 0});
    // Unclamped, thirty moves would end at x = 30, z = 6. As z stays well inside the slab, the
    // east edge is what stops the agent. No frame runs, so Move takes effect within the call.
    for (int i = 0; i < 30; ++i) a->Move({1, 0, 0.2f});
    EXPECT_LE(Pos(a).x, 10.f);
    EXPECT_GT(Pos(a).x, 9.f);
    EXPECT_NEAR(Pos(a).y, 0.f, 0.01f);
    EXPECT_TRUE(a->IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, MoveKeepsPathAndAgentWalksOnFromTheNewPlace) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetDestination({0, 0, 8});
    // Move shifts the body at once and leaves the destination alone; the walk then goes on from x
    // = 3 to the same goal.
    a->Move({3, 0, 0});
    EXPECT_NEAR(Pos(a).x, 3.f, 0.01f);
    EXPECT_TRUE(a->HasPath());
    Seconds(5);
    EXPECT_NEAR(Flat(Pos(a), {0, 0, 8}), 0.f, 0.05f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsSteeringDirectionAtAngularSpeed) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->angularSpeed = 90;
    a->SetDestination({8, 0, 0});  // +x: a yaw of 90 from facing +z
    Frames(30);
    // Half a second at 90 degrees per second makes 45. The tolerance of 1.5 is the turn of a
    // single frame.
    EXPECT_NEAR(a->GetTransform()->GetEulerAngles().y, 45.f, 1.5f);
    Frames(60);
    // Another second would allow 90 degrees more, but the turn ends on the walking direction and
    // does not run past it.
    EXPECT_NEAR(a->GetTransform()->GetEulerAngles().y, 90.f, 0.5f);

    NavMeshAgent* b = Agent({0, 0, -5});
    b->updateRotation = false;
    b->SetDestination({8, 0, -5});
    Frames(30);
    EXPECT_NEAR(math::Angle(b->GetTransform()->GetRotation(), math::Identity()), 0.f, 1e-3f);
}

// A walker that has finished turning onto a straight leg stops turning; the body turned by
// code under it (a look at a target, a knock) still turns back toward the way it walks.
TEST_F(NavMeshAgentTest, AWalkerTurnedByCodeOnAStraightLegTurnsBack) {
    NavMeshAgent* a = Agent({-8, 0, 0});
    a->speed = 1;
    a->angularSpeed = 90;
    a->SetDestination({8, 0, 0});
    // 1.5 seconds allow 135 degrees of turning, more than the 90 needed. At speed 1 the 16 unit
    // leg outlasts all the frames of this test, so the agent is still walking at each check.
    Frames(90);
    ASSERT_NEAR(a->GetTransform()->GetEulerAngles().y, 90.f, 0.1f);
    for (float turnedTo : {0.f, 170.f, 60.f}) {
        a->GetTransform()->SetEulerAngles({0, turnedTo, 0});
        Frames(1);
        // One frame may turn the body by 1.5 degrees at most, so a good part of the offset must
        // remain; from 60 about 28.5 is left. A body snapped straight back would fail here.
        EXPECT_GT(std::abs(math::DeltaAngle(a->GetTransform()->GetEulerAngles().y, 90.f)), 80.f / 60.f) << turnedTo;
        Frames(150);
        EXPECT_NEAR(math::DeltaAngle(a->GetTransform()->GetEulerAngles().y, 90.f), 0.f, 0.1f) << turnedTo;
    }
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesAndKeepsItsPath) {
    NavMeshAgent* a = Agent({-6, 0, 0});
    a->SetDestination({6, 0, 0});
    Frames(60);
    a->isStopped = true;
    Frames(60);
    // Taken after a second of braking, so the next thirty frames must show a body at rest.
    Vector3 held = Pos(a);
    Frames(30);
    EXPECT_NEAR(Flat(Pos(a), held), 0.f, 1e-4f);
    EXPECT_TRUE(a->HasPath());
    // Clearing the flag is enough to walk on along the kept path; no new destination is given.
    a->isStopped = false;
    Seconds(5);
    EXPECT_NEAR(Flat(Pos(a), {6, 0, 0}), 0.f, 0.05f);
}

TEST_F(NavMeshAgentTest, ResetPathStopsTheAgent) {
    NavMeshAgent* a = Agent({-6, 0, 0});
    a->SetDestination({6, 0, 0});
    Frames(60);
    a->ResetPath();
    EXPECT_FALSE(a->HasPath());
    EXPECT_EQ(a->GetRemainingDistance(), 0.f);
    Frames(120);
    // The path is gone at once, but the body may coast a little while it brakes, so the check asks
    // just that it stays clear of the goal.
    EXPECT_LT(Pos(a).x, 6.f - 1.f);
    EXPECT_EQ(glm::length(a->GetVelocity()), 0.f);
}

TEST_F(NavMeshAgentTest, DisabledAgentDoesNotMove) {
    NavMeshAgent* a = Agent({-6, 0, 0});
    a->SetDestination({6, 0, 0});
    Frames(30);
    a->SetEnabled(false);
    Vector3 at = Pos(a);
    Frames(60);
    EXPECT_EQ(Pos(a), at);
    // Disabling drops the path, unlike isStopped, which keeps it.
    EXPECT_FALSE(a->HasPath());
    LogCapture log;
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(NavMeshAgentTest, DestroyedAgentIsDroppedQuietly) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetDestination({5, 0, 0});
    NavMeshAgent* b = Agent({0, 0, 3});
    b->SetDestination({5, 0, 3});
    // The object goes away in the middle of its walk. The pointer a is not used after this, and b
    // must finish its own walk undisturbed.
    world.Destroy(a->GetSceneObject());
    LogCapture log;
    Frames(120);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_NEAR(Flat(Pos(b), {5, 0, 3}), 0.f, 0.05f);
}

}  // namespace

namespace {

// A bridge laid after the first build: building again keeps the walker on the mesh, and the
// new path takes the bridge over to the far island.
TEST_F(NavMeshAgentTest, RebuildWithBridgeLetsAgentCrossToFarIsland) {
    NavMeshAgent* a = Agent({0, 0, 4});
    a->speed = 8;
    a->acceleration = 80;
    a->SetDestination({40, 0, 0});
    EXPECT_EQ(a->GetPath().Status(), NavMeshPathStatus::PARTIAL);
    Slab(world, "Bridge", 10, 30, -1.5f, 1.5f);
    ASSERT_TRUE(world.GetSystem<NavMeshSystem>().Build());
    // The agent plans anew on the rebuilt mesh within one frame and keeps its destination: the
    // partial path turns complete without another SetDestination.
    Frames(1);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_EQ(a->GetPath().Status(), NavMeshPathStatus::COMPLETE);
    Seconds(8);
    EXPECT_NEAR(Flat(Pos(a), {40, 0, 0}), 0.f, 0.05f);
}

}  // namespace

namespace {

TEST_F(NavMeshAgentTest, DestinationOffTheMeshLeadsToTheNearestShore) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->speed = 6;
    a->acceleration = 60;
    EXPECT_TRUE(a->SetDestination({13, 0, 0}));  // over the water, 3 past the shore
    Seconds(3);
    EXPECT_NEAR(Pos(a).x, 9.5f, 0.3f);
    // The nearest walkable point is about 10.5 away, against 3.5 for the goal at x = 13, and the
    // call refuses it.
    EXPECT_FALSE(a->SetDestination({20, 0, 0}));  // nothing within reach
}

TEST_F(NavMeshAgentTest, TurningTheBodyByCodeKeepsTheWalk) {
    NavMeshAgent* a = Agent({-6, 0, 0});
    a->updateRotation = false;
    a->SetDestination({6, 0, 0});
    for (int i = 0; i < 60 * 5; ++i) {
        // The yaw is overwritten before each frame, up to 299 degrees. Writing the rotation must
        // not be taken for a body moved by code, which would disturb the walk.
        a->GetTransform()->SetEulerAngles({0, float(i), 0});
        Frames(1);
    }
    EXPECT_NEAR(Flat(Pos(a), {6, 0, 0}), 0.f, 0.05f);
}

}  // namespace
