/*
 * Checks collider shapes against the physics world: world bounds, closest points and sphere
 * overlaps for boxes, spheres, capsules and meshes. The main test walks a table, builds each
 * collider under a scaled parent, and holds the collider's own answers against what the overlap
 * query finds for the same pose. The other tests edit a live collider, feed in broken mesh data,
 * and create the component types by name. Queries filter on layer 9, where the colliders they look
 * for are placed.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Compares each axis with an absolute tolerance, since rotation and scaling leave float rounding.
// The name in `what` tells which table row failed, as all rows share the same checks.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class ShapeTest : public PhysicsTest {};

// Bounds and closest points of each shape under position, rotation and parent scale, and
// the overlap query agreeing with them.
TEST_F(ShapeTest, BoundsAndClosestPointsFollowThePose) {
    // Bounds, probe and closest point are in world space. Each probe lies well outside its shape,
    // because the query check below shrinks the gap by 0.05 and still needs a positive radius.
    struct Case {
        const char* name;
        std::function<Collider*(SceneObject*)> make;
        Vector3 pos;
        // A quarter turn about y swaps the x and z extents: the 2 by 4 box reaches 2 in x and 1 in
        // z in the "box turned" row.
        Vector3 eulerDegrees;
        // Scale reaches the collider through its parent. A sphere takes the largest axis: scale
        // (1, 3, 1) turns the default radius 0.5 into 1.5 all round.
        Vector3 parentScale;
        Vector3 boundsMin, boundsMax;
        Vector3 probe, closest;
    } cases[] = {
        {"box", [](SceneObject* o) { auto* b = o->AddComponent<BoxCollider>(); b->size = {2, 1, 4}; b->center = {1, 0, 0}; return b; },
         {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, -0.5f, -2}, {2, 0.5f, 2}, {5, 0, 0}, {2, 0, 0}},
        {"box turned", [](SceneObject* o) { auto* b = o->AddComponent<BoxCollider>(); b->size = {2, 1, 4}; return b; },
         {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {-2, -0.5f, -1}, {2, 0.5f, 1}, {5, 0, 0}, {2, 0, 0}},
        {"box scaled", [](SceneObject* o) { auto* b = o->AddComponent<BoxCollider>(); return b; },
         {0, 10, 0}, {0, 0, 0}, {2, 3, 4}, {-1, 8.5f, -2}, {1, 11.5f, 2}, {0, 10, 9}, {0, 10, 2}},
        {"sphere", [](SceneObject* o) { auto* s = o->AddComponent<SphereCollider>(); s->radius = 2; s->center = {0, 1, 0}; return s; },
         {3, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, -1, -2}, {5, 3, 2}, {3, 10, 0}, {3, 3, 0}},
        {"sphere scaled by the largest axis", [](SceneObject* o) { return o->AddComponent<SphereCollider>(); },
         {0, 0, 0}, {0, 0, 0}, {1, 3, 1}, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}, {10, 0, 0}, {1.5f, 0, 0}},
        {"capsule along y", [](SceneObject* o) { auto* c = o->AddComponent<CapsuleCollider>(); c->radius = 0.5f; c->height = 3; return c; },
         {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, {0, 10, 0}, {0, 1.5f, 0}},
        {"capsule along x", [](SceneObject* o) { auto* c = o->AddComponent<CapsuleCollider>(); c->radius = 0.5f; c->height = 3; c->direction = 0; return c; },
         {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}, {1, 5, 0}, {1, 0.5f, 0}},
        {"capsule tipped over", [](SceneObject* o) { auto* c = o->AddComponent<CapsuleCollider>(); c->radius = 0.5f; c->height = 3; return c; },
         {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}, {-10, 0, 0}, {-1.5f, 0, 0}},
        {"convex mesh", [](SceneObject* o) {
             auto* m = o->AddComponent<MeshCollider>();
             m->convex = true;
             // The index list is empty: a convex collider needs just the corner points.
             m->SetMesh({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {});
             return m; },
         {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-1, -1, -1}, {1, 1, 1}, {0, 4, 0}, {0, 1, 0}},
        {"triangle mesh", [](SceneObject* o) {
             auto* m = o->AddComponent<MeshCollider>();
             // Two triangles make a flat square without thickness, so at y 1 both bounds have y 1.
             // The probe (1, -3, 5) is 4 below and 3 beyond the edge, a gap of 5.
             m->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
             return m; },
         {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {-2, 1, -2}, {2, 1, 2}, {1, -3, 5}, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        SceneObject* parent = Object(std::string(c.name) + " parent", Vector3(0.f));
        parent->GetTransform()->SetLocalScale(c.parentScale);
        SceneObject* o = world.CreateObject(c.name, parent->GetTransform());
        // This is the world position: under a parent with y scale 3, a local 10 would end up at
        // 30, not at the expected 10.
        o->GetTransform()->SetPosition(c.pos);
        o->GetTransform()->SetEulerAngles(c.eulerDegrees);
        o->SetLayer(9);
        Collider* col = c.make(o);
        // No step runs after placing the object, so the answers must come from its current
        // transform.
        Bounds b = col->GetBounds();
        ExpectNear(b.Min(), c.boundsMin, c.name);
        ExpectNear(b.Max(), c.boundsMax, c.name);
        ExpectNear(col->ClosestPoint(c.probe), c.closest, c.name);
        ExpectNear(col->ClosestPoint(b.center), b.center, c.name);  // inside answers itself
        // The query agrees: just past the closest point misses, just before it hits.
        float gap = glm::length(c.probe - c.closest);
        EXPECT_EQ(Physics::OverlapSphere(c.probe, gap - 0.05f, 1 << 9).size(), 0u) << c.name;
        EXPECT_EQ(Physics::OverlapSphere(c.probe, gap + 0.05f, 1 << 9).size(), 1u) << c.name;
        // The child goes with its parent at once; left alive, it would be counted by the next
        // row's query on the same layer.
        world.DestroyImmediate(parent);
    }
}

TEST_F(ShapeTest, EditedFieldsReachTheQueriesAfterASync) {
    // The unit box ends at x 0.5 and the query sphere starts at 1.5. With size 4 the box ends at 2
    // and they overlap.
    BoxCollider* b = Box("Grows", Vector3(0.f), Vector3(1), false, 9);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(2, 0, 0), 0.5f, 1 << 9).empty());
    b->size = Vector3(4, 1, 1);
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere(Vector3(2, 0, 0), 0.5f, 1 << 9).size(), 1u);
    // A step picks up edited fields as well, without an explicit sync.
    b->center = Vector3(0, 10, 0);
    Step();
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(2, 0, 0), 0.5f, 1 << 9).empty());
}

TEST_F(ShapeTest, BadMeshDataIsLoggedAndDoesNotCrash) {
    LogCapture capture;
    SceneObject* o = Object("Broken", Vector3(0.f));
    auto* m = o->AddComponent<MeshCollider>();
    // Index 7 points past the two vertices, and four indices do not make whole triangles. Three
    // indices remain after loading.
    m->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7, 2});
    EXPECT_GE(capture.Errors(), 2);
    EXPECT_EQ(m->Indices().size(), 3u);
    Step(2);
    auto* empty = Object("Empty", Vector3(5, 0, 0))->AddComponent<MeshCollider>();
    Step();
    // A collider without a mesh stays registered; the problem is only logged.
    EXPECT_TRUE(empty->IsRegistered());
    EXPECT_TRUE(capture.Contains("has no usable mesh"));
}

TEST_F(ShapeTest, TypesAreRegisteredByName) {
    RegisterPhysicsTypes();
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody", "CharacterJoint"}) {
        const TypeInfo* info = TypeRegistry::Get().FindByName(name);
        // Stops the test here on a missing type, before the pointer is used.
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->isComponent) << name;
        ASSERT_TRUE(info->create) << name;
        EXPECT_NE(info->create(), nullptr) << name;
    }
    // The base type can be found by name but has no factory, so it cannot be created that way.
    EXPECT_FALSE(TypeRegistry::Get().FindByName("Collider")->create);
}

}  // namespace
