/*
 * Checks raycasts and sphere overlaps against small scenes: which colliders they find, in what
 * order, and how masks, triggers and distance limits narrow the result. The fixture names three
 * layers and lays a wide ground whose top is at y 0, so downward rays end there when nothing
 * nearer qualifies. Most scenes are queried without a single step, as queries work on current
 * transforms. The last test covers the layer tables alone and needs no world.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Keeps the order of the input, so ElementsAre on the result also checks the order of the query.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->GetSceneObject()->GetName());
    return out;
}

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Must follow the base SetUp, which resets the layer tables. GetMask looks layers up by
        // these names.
        PhysicsLayers::SetLayerName(8, "Ground");
        PhysicsLayers::SetLayerName(9, "Player");
        PhysicsLayers::SetLayerName(10, "Companion");
        ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100), false, 8);
    }
    BoxCollider* ground = nullptr;
};

// The ground cast the game uses: from 50 above, straight down, at most 100, "Ground" only.
TEST_F(QueryTest, GroundCastSeesOnlyTheGroundLayer) {
    // Crate (y 0 to 2) and hero (y 2.5 to 3.5) both stand in the ray's way, so only the mask lets
    // it reach the ground.
    Box("Crate", Vector3(3, 1, 3), Vector3(2), false, 0);
    Sphere("Hero", Vector3(3, 3, 3), 0.5f, false, 9);
    int groundMask = LayerMask::GetMask({"Ground"});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 50, 3), Vector3(0, -1, 0), 100.f, groundMask, hit));
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.distance, 50.f, 1e-2f);
    EXPECT_EQ(hit.collider.Get(), ground);
    EXPECT_EQ(hit.GetTransform(), ground->GetTransform());

    // Without a mask the nearest collider wins: the hero's top at y 3.5, 46.5 below the start.
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 50, 3), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "Hero");
    // The ground is 50 away, so a limit of 40 ends the ray short of it.
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 50, 3), Vector3(0, -1, 0), 40.f, groundMask, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 50, 3), Vector3(0, 1, 0), 100.f, groundMask, hit));
    // A zero direction is a miss, not an error.
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 50, 3), Vector3(0.f), 100.f, groundMask, hit));
}

TEST_F(QueryTest, RaysSeeTriggersUnlessTold) {
    Box("Zone", Vector3(0, 5, 0), Vector3(2), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "Zone");
    // The trigger spans y 4 to 6; ignoring it lets the same ray go on to the ground.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), hit, kInfinity, kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.Get(), ground);
    // Sets what a query does when the caller passes no trigger option, as in the next cast.
    Phys().queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider.Get(), ground);
}

TEST_F(QueryTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    Box("Hidden", Vector3(0, 5, 0), Vector3(2), false, PhysicsLayers::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider.Get(), ground);
    // The default mask leaves this layer out, but it is not hidden for good: a caller who passes
    // all layers gets it back.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), hit, kInfinity, kAllLayers));
    EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "Hidden");
}

TEST_F(QueryTest, RaycastAllIsNearestFirst) {
    Box("High", Vector3(0, 10, 0), Vector3(1), false);
    Box("Low", Vector3(0, 5, 0), Vector3(1), false);
    auto hits = Physics::RaycastAll(Vector3(0, 20, 0), Vector3(0, -1, 0));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->GetSceneObject()->GetName(), "High");
    EXPECT_EQ(hits[1].collider->GetSceneObject()->GetName(), "Low");
    // The ground was created first, in SetUp, yet comes last, so the order is by distance and not
    // by creation.
    EXPECT_EQ(hits[2].collider.Get(), ground);
    // The upper box has its top at 10.5, and 20 - 10.5 = 9.5.
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-2f);
}

TEST_F(QueryTest, RayOntoAStaticTriangleMesh) {
    SceneObject* o = Object("Ramp", Vector3(20, 0, 0), 8);
    auto* mesh = o->AddComponent<MeshCollider>();
    // A square at height 2, two triangles.
    mesh->SetMesh({{-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    // In mesh space the ray comes down at (0.5, 0.5), on the diagonal from corner 0 to corner 2
    // that both triangles share, so a gap along that edge would show as a hit on the ground. The
    // ground lies below on the same layer, and the mesh must win by being nearer.
    ASSERT_TRUE(Physics::Raycast(Vector3(20.5f, 10, 0.5f), Vector3(0, -1, 0), hit, 100.f, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider.Get(), mesh);
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFiltersByMaskIncludesTriggersInCreationOrder) {
    // Created in this order, placed in another, to show the order does not follow distance.
    Sphere("Far", Vector3(2.5f, 1, 0), 0.5f, false, 9);
    Box("Reach", Vector3(0, 1, 0), Vector3(1), true, 9);
    Sphere("Near", Vector3(1, 1, 0), 0.5f, false, 10);
    // Its nearest point is 5.5 from the centre, beyond the radius of 2.2. "Far" reaches in to 2.0
    // and counts, though its own centre at 2.5 is outside.
    Sphere("Out", Vector3(6, 1, 0), 0.5f, false, 9);
    // Well inside the sphere, so the mask alone keeps it out.
    Sphere("OtherLayer", Vector3(0.5f, 1, 0.5f), 0.5f, false, 0);

    int mask = LayerMask::GetMask({"Player", "Companion"});
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 1, 0), 2.2f, mask)),
                ::testing::ElementsAre("Far", "Reach", "Near"));
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 1, 0), 2.2f, mask, QueryTriggerInteraction::Ignore)),
                ::testing::ElementsAre("Far", "Near"));
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 1, 0), 2.2f, LayerMask::GetMask({"Companion"}))),
                ::testing::ElementsAre("Near"));
    // An empty mask matches no layer; it does not mean "no filter".
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 1, 0), 2.2f, 0).empty());
}

TEST_F(QueryTest, OverlapSphereTestsTheShapeNotItsBox) {
    // A box turned 45 degrees: its bounds reach the probe, its shape does not.
    BoxCollider* b = Box("Diamond", Vector3(0, 10, 0), Vector3(2), false, 9);
    // Turned like this, the box's corners point along x and z and reach 1.41, so its bounds grow
    // to that, while its faces look along the diagonals at distance 1.
    b->GetTransform()->SetRotation(math::Euler(0, 45, 0));
    int mask = LayerMask::GetMask({"Player"});
    Vector3 probe(1.3f, 10, 1.3f);  // inside the bounds' corner, 0.84 from the box's face
    EXPECT_TRUE(b->GetBounds().Contains(probe));
    EXPECT_TRUE(Physics::OverlapSphere(probe, 0.3f, mask).empty());
    // The probe is 1.3 * 1.414 = 1.84 from the centre, less 1 to the face leaves 0.84: a radius of
    // 0.8 falls short and 0.9 touches.
    EXPECT_TRUE(Physics::OverlapSphere(probe, 0.8f, mask).empty());
    EXPECT_EQ(Physics::OverlapSphere(probe, 0.9f, mask).size(), 1u);
}

TEST_F(QueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    SphereCollider* s = Sphere("Walker", Vector3(0, 1, 0), 0.5f, false, 9);
    int mask = LayerMask::GetMask({"Player"});
    Step();
    s->GetTransform()->SetPosition(Vector3(30, 1, 0));
    // Neither a step nor a sync comes after the move, so the query itself has to pick up the new
    // position, and the old place must be empty.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 1, 0), 1.f, mask).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vector3(30, 1, 0), 1.f, mask).size(), 1u);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(30, 10, 0), Vector3(0, -1, 0), hit, 100.f, mask));
}

TEST_F(QueryTest, ScaleComesFromTheParents) {
    SceneObject* parent = Object("Parent", Vector3(0, 10, 0));
    parent->GetTransform()->SetLocalScale(Vector3(2));
    SceneObject* child = world.CreateObject("Child", parent->GetTransform());
    child->SetLayer(9);
    auto* s = child->AddComponent<SphereCollider>();
    s->radius = 1.f;  // 2 in the world
    int mask = LayerMask::GetMask({"Player"});
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 10 + 1.9f, 0), 0.01f, mask).size(), 1u);
    // Only the parent changes here. The child's world radius drops from 2 to 1, its top from y 12
    // to 11, and the probe at 11.9 no longer touches it.
    parent->GetTransform()->SetLocalScale(Vector3(1));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 10 + 1.9f, 0), 0.01f, mask).empty());
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
    SphereCollider* s = Sphere("Off", Vector3(0, 1, 0), 0.5f, false, 9);
    s->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 1, 0), 1.f, LayerMask::GetMask({"Player"})).empty());
}

TEST(LayerMaskTest, NamesAndMasks) {
    // Runs without the fixture, so it resets the static tables itself, before and after.
    PhysicsLayers::Reset();
    PhysicsLayers::SetLayerName(8, "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    // "UI" resolves right after a reset, without having been named here.
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Default"}), (1 << 8) | 1);
    // An unknown name adds nothing to the mask; its -1 from NameToLayer is not used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Nope", "Ground"}), 1 << 8);
    PhysicsLayers::IgnoreLayerCollision(3, 8);
    // Set as (3, 8) and read as (8, 3): the pair has no order.
    EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(8, 3));
    EXPECT_TRUE(PhysicsLayers::LayersCollide(8, 8));
    PhysicsLayers::Reset();
    EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(8, 3));
}

}  // namespace
