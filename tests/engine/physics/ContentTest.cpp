// Physics components built from content and copied from live objects.
#include <gmock/gmock.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Points the resource root at the physics fixtures for the length of a test. The base SetUp runs
// first and the base TearDown last, so the content steps sit inside the life of the plain physics
// fixture.
class PhysicsContentTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPhysicsTypes();
        Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/physics/");
    }
    void TearDown() override {
        // The root is set through static calls, so a test that left it on the fixtures would hand
        // that folder to the tests after it.
        Resources::UnloadAll();
        Resources::SetRoot("content/");
        PhysicsTest::TearDown();
    }
    SceneObject* Dummy() { return Instantiate(Resources::Load<Template>("Characters/Dummy")); }
};

TEST_F(PhysicsContentTest, FieldsComeFromTheTemplate) {
    // Created before Dummy() so that errors logged while loading and instantiating are counted
    // too.
    LogCapture capture;
    SceneObject* d = Dummy();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(capture.Errors(), 0);
    auto* body = d->GetComponent<CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->radius, 0.4f);
    EXPECT_EQ(body->center, Vector3(0, 1, 0));
    auto* reach = d->GetComponent<SphereCollider>();
    EXPECT_TRUE(reach->isTrigger);
    EXPECT_TRUE(reach->IsRegistered());

    SceneObject* chest = d->GetTransform()->Find("Hips/Chest")->GetSceneObject();
    auto* joint = chest->GetComponent<CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    // The reference must resolve to the Rigidbody inside this same instance.
    EXPECT_EQ(joint->connectedBody.Get(), d->GetTransform()->Find("Hips")->GetSceneObject()->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(joint->highTwistLimit, 30.f);
    auto* rb = chest->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FLOAT_EQ(rb->mass, 2.f);
    EXPECT_FALSE(chest->GetComponent<BoxCollider>()->GetEnabled());
    // A disabled collider keeps its component but is not registered, unlike the enabled reach
    // trigger above.
    EXPECT_FALSE(chest->GetComponent<BoxCollider>()->IsRegistered());

    RaycastHit hit;
    // No step runs between instantiating and casting; the loaded shape must be found right away.
    ASSERT_TRUE(Physics::Raycast(Vector3(5.5f, 5, 0.5f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "Rock");
}

TEST_F(PhysicsContentTest, CopiesOfALiveObjectCarryTheirShapesAndBodies) {
    SceneObject* d = Dummy();
    // Changed on the live object after loading, so the copy is checked against live state.
    d->GetTransform()->Find("Rock")->GetSceneObject()->GetComponent<MeshCollider>()->convex = true;
    SceneObject* copy = Instantiate(d, Vector3(20, 0, 0), math::Identity());
    ASSERT_NE(copy, nullptr);
    auto* mesh = copy->GetTransform()->Find("Rock")->GetSceneObject()->GetComponent<MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices().size(), 4u);
    EXPECT_TRUE(mesh->convex);
    RaycastHit hit;
    // The original's rock is hit at x 5.5; the copy stands 20 further along x, hence 25.5. The
    // original is still there and must not be the one found.
    ASSERT_TRUE(Physics::Raycast(Vector3(25.5f, 5, 0.5f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider.Get(), mesh);
    auto* joint = copy->GetTransform()->Find("Hips/Chest")->GetSceneObject()->GetComponent<CharacterJoint>();
    // The copied joint has to point at the copy's own hips. A reference still aimed at the
    // original would tie the two characters together.
    EXPECT_EQ(joint->connectedBody.Get(), copy->GetTransform()->Find("Hips")->GetSceneObject()->GetComponent<Rigidbody>());
}

// The loaded ragdoll falls apart the way the hand-built one does.
TEST_F(PhysicsContentTest, LoadedRagdollTurnsDynamic) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
    SceneObject* d = Dummy();
    Step(2);
    std::vector<Rigidbody*> bodies = d->GetComponentsInChildren<Rigidbody>();
    ASSERT_EQ(bodies.size(), 2u);
    for (Rigidbody* rb : bodies) {
        rb->GetComponent<BoxCollider>()->SetEnabled(true);
        rb->isKinematic = false;
        rb->useGravity = true;
        // The chest has mass 2, so an impulse of 3 alone gives it 1.5 units per second along z,
        // which the z check below relies on.
        rb->AddForce(Vector3(0, 0, 3), ForceMode::Impulse);
    }
    d->GetComponent<CapsuleCollider>()->SetEnabled(false);
    Step();
    auto* joint = d->GetTransform()->Find("Hips/Chest")->GetSceneObject()->GetComponent<CharacterJoint>();
    // One step with colliders on and bodies dynamic is enough for the joint to exist.
    EXPECT_TRUE(joint->IsBuilt());
    Step(100);
    for (Rigidbody* rb : bodies) {
        EXPECT_GT(rb->GetTransform()->GetPosition().z, 0.3f);
        EXPECT_LT(rb->GetTransform()->GetPosition().y, 0.6f);
    }
}

}  // namespace
