#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class BodyTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
    }
    Rigidbody* Crate(const Vector3& pos, float mass = 1.f) {
        BoxCollider* b = Box("Crate", pos, Vector3(1));
        auto* rb = b->GetSceneObject()->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    // A unit cube as a convex mesh, as the pooled item models have.
    static MeshCollider* ConvexCube(SceneObject* o) {
        auto* m = o->AddComponent<MeshCollider>();
        m->convex = true;
        const float h = 0.5f;
        m->SetMesh({{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}},
                   {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5});
        return m;
    }
    BoxCollider* ground = nullptr;
};

TEST_F(BodyTest, DynamicBodyFallsAndRestsOnTheGround) {
    Rigidbody* rb = Crate(Vector3(0, 5, 0));
    EXPECT_EQ(rb->GetBodyCollider(), rb->GetComponent<BoxCollider>());
    EXPECT_EQ(rb->GetComponent<BoxCollider>()->GetAttachedRigidbody(), rb);
    Step(10);
    float y = rb->GetTransform()->GetPosition().y;
    EXPECT_LT(y, 5.f);
    EXPECT_LT(rb->GetVelocity().y, -1.f);
    Step(200);
    EXPECT_NEAR(rb->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(rb->GetVelocity()), 0.f, 0.05f);
}

TEST_F(BodyTest, KinematicOrGravityFreeBodiesStayPut) {
    Rigidbody* still = Crate(Vector3(0, 5, 0));
    still->isKinematic = true;
    Rigidbody* floating = Crate(Vector3(5, 5, 0));
    floating->useGravity = false;
    Step(20);
    EXPECT_NEAR(still->GetTransform()->GetPosition().y, 5.f, 1e-4f);
    EXPECT_NEAR(floating->GetTransform()->GetPosition().y, 5.f, 1e-4f);
    still->AddForce(Vector3(0, 100, 0), ForceMode::Impulse);  // kinematic bodies ignore forces
    Step();
    EXPECT_NEAR(still->GetTransform()->GetPosition().y, 5.f, 1e-4f);
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirUnits) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity along x after one step of a push of 10
    } cases[] = {
        {ForceMode::Impulse, 2.f, 5.f},
        {ForceMode::VelocityChange, 2.f, 10.f},
        {ForceMode::Force, 2.f, 10.f / 2.f * 0.02f},
        {ForceMode::Acceleration, 2.f, 10.f * 0.02f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = Crate(Vector3(0, 20, 0), c.mass);
        rb->useGravity = false;
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        Step();
        EXPECT_NEAR(rb->GetVelocity().x, c.expected, 1e-3f) << int(c.mode);
        world.DestroyImmediate(rb->GetSceneObject());
    }
}

TEST_F(BodyTest, TorqueImpulseSpinsAndDragSlows) {
    Rigidbody* rb = Crate(Vector3(0, 20, 0));
    rb->useGravity = false;
    rb->angularDrag = 0.f;
    rb->AddTorque(Vector3(0, 5, 0), ForceMode::Impulse);
    Step();
    float spin = rb->GetAngularVelocity().y;
    EXPECT_GT(spin, 1.f);
    Step(10);
    EXPECT_NEAR(rb->GetAngularVelocity().y, spin, 1e-3f);
    EXPECT_GT(glm::length(rb->GetTransform()->GetRotation() * Vector3(1, 0, 0) - Vector3(1, 0, 0)), 0.1f);

    rb->SetVelocity(Vector3(10, 0, 0));
    rb->drag = 3.f;  // the drop items' drag
    Step(50);        // one second
    // 1 / (1 + 3 * 0.02) per step, fifty times
    EXPECT_NEAR(rb->GetVelocity().x, 10.f * std::pow(1.f / 1.06f, 50.f), 0.05f);
}

TEST_F(BodyTest, TransformMovedByCodeTeleportsTheBody) {
    Rigidbody* rb = Crate(Vector3(0, 5, 0));
    Step(5);
    rb->GetTransform()->SetPosition(Vector3(10, 5, 0));
    Step();
    EXPECT_NEAR(rb->GetTransform()->GetPosition().x, 10.f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 20, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.GetRigidbody(), rb);
}

TEST_F(BodyTest, KinematicBodyPushesADynamicOne) {
    Rigidbody* pusher = Crate(Vector3(-2, 0.5f, 0));
    pusher->isKinematic = true;
    Rigidbody* crate = Crate(Vector3(0, 0.5f, 0));
    Step(5);
    for (int i = 0; i < 30; ++i) {
        pusher->GetTransform()->Translate(Vector3(0.05f, 0, 0));
        Step();
    }
    EXPECT_GT(crate->GetTransform()->GetPosition().x, 0.2f);
}

TEST_F(BodyTest, BodyWithoutColliderKeepsItsVelocityUntilItHasOne) {
    SceneObject* o = Object("Loose", Vector3(0, 20, 0));
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->AddForce(Vector3(4, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb->GetVelocity().x, 4.f, 1e-5f);
    EXPECT_EQ(rb->GetBodyCollider(), nullptr);
    auto* box = o->AddComponent<BoxCollider>();
    EXPECT_EQ(rb->GetBodyCollider(), box);
    Step(50);
    EXPECT_NEAR(o->GetTransform()->GetPosition().x, 4.f, 0.05f);
}

TEST_F(BodyTest, RemovingTheRigidbodyLeavesAStaticCollider) {
    Rigidbody* rb = Crate(Vector3(0, 5, 0));
    SceneObject* o = rb->GetSceneObject();
    world.DestroyImmediate(rb);
    Step(20);
    EXPECT_NEAR(o->GetTransform()->GetPosition().y, 5.f, 1e-4f);
    EXPECT_TRUE(o->GetComponent<BoxCollider>()->IsRegistered());
}

// The pool's way: a body switched off with its object, moved and switched on again. In either
// component order it meets its new place afresh (no pair or contact from the old one, no
// force given before it left) with the velocity it had when it left, and from there moves
// exactly as a body built new there with that velocity.
TEST_F(BodyTest, BodySwitchedOffAndOnElsewhereStartsAfresh) {
    for (bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "Rigidbody before its collider" : "collider before its Rigidbody");
        BoxCollider* zone = Box("Zone", Vector3(0, 5, 0), Vector3(2), true);
        Listen(zone);
        SceneObject* o = Object("Pooled", Vector3(0, 5, 0));
        Rigidbody* rb = nullptr;
        if (bodyFirst) rb = o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>()->size = Vector3(0.5f);
        if (!bodyFirst) rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity(Vector3(1, 0, 0));
        Step();
        EXPECT_THAT(TakeLog(), ::testing::ElementsAre("Zone Enter Pooled", "Zone Stay Pooled"));

        rb->AddForce(Vector3(0, 500, 0));  // due at the next step, which it misses
        o->SetActive(false);
        o->GetTransform()->SetPosition(Vector3(-20, 5, 0));
        Step();
        o->SetActive(true);
        rb->useGravity = true;
        EXPECT_EQ(rb->GetBodyCollider(), o->GetComponent<BoxCollider>());
        EXPECT_NEAR(rb->GetVelocity().x, 1.f, 1e-5f);
        EXPECT_NEAR(rb->GetVelocity().y, 0.f, 1e-5f);

        SceneObject* fresh = Object("Fresh", Vector3(20, 5, 0));
        Rigidbody* twin = fresh->AddComponent<Rigidbody>();
        fresh->AddComponent<BoxCollider>()->size = Vector3(0.5f);
        twin->SetVelocity(Vector3(1, 0, 0));
        for (int i = 0; i < 120; ++i) {
            Step();
            Vector3 a = o->GetTransform()->GetPosition(), b = fresh->GetTransform()->GetPosition();
            ASSERT_NEAR(a.x + 40.f, b.x, 1e-4f) << "step " << i;
            ASSERT_NEAR(a.y, b.y, 1e-4f) << "step " << i;
        }
        EXPECT_NEAR(o->GetTransform()->GetPosition().y, 0.25f, 0.05f);  // fell and rests
        EXPECT_THAT(TakeLog(), ::testing::IsEmpty());                   // never went back

        rb->isKinematic = true;
        o->GetTransform()->SetPosition(Vector3(0, 5, 0));
        Step();
        EXPECT_THAT(TakeLog(), ::testing::ElementsAre("Zone Enter Pooled", "Zone Stay Pooled"));
        world.DestroyImmediate(o);
        world.DestroyImmediate(fresh);
        world.DestroyImmediate(zone->GetSceneObject());
    }
}

// Edited while away, it is built again from what it is now.
TEST_F(BodyTest, ColliderEditedWhileSwitchedOffComesBackAsEdited) {
    Rigidbody* rb = Crate(Vector3(0, 5, 0));
    SceneObject* o = rb->GetSceneObject();
    o->SetActive(false);
    o->GetComponent<BoxCollider>()->size = Vector3(3);
    o->SetActive(true);
    Step(200);
    EXPECT_NEAR(o->GetTransform()->GetPosition().y, 1.5f, 0.05f);
    o->SetActive(false);
    world.DestroyImmediate(rb);
    o->SetActive(true);
    Step(20);
    EXPECT_NEAR(o->GetTransform()->GetPosition().y, 1.5f, 0.05f);  // a static collider now
    EXPECT_TRUE(o->GetComponent<BoxCollider>()->IsRegistered());
}

// What its object holds when it comes back counts, not what it held when it left: a body
// gained, a body replaced, a drag changed while away.
TEST_F(BodyTest, BodyChangedWhileSwitchedOffComesBackAsItIsNow) {
    enum class Change { GainsBody, BodyReplaced, DragRaised };
    const std::pair<const char*, Change> cases[] = {
        {"a static collider given a Rigidbody", Change::GainsBody},
        {"its Rigidbody destroyed and another added", Change::BodyReplaced},
        {"its drag raised", Change::DragRaised},
    };
    float x = 0.f;
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        x += 10.f;
        SceneObject* o = Object("Pooled", Vector3(x, 5, 0));
        o->AddComponent<BoxCollider>()->size = Vector3(1);
        if (change != Change::GainsBody) o->AddComponent<Rigidbody>()->useGravity = false;
        Step();
        o->SetActive(false);  // a first trip away and back unchanged
        o->SetActive(true);
        Step();
        o->SetActive(false);
        o->GetTransform()->SetPosition(Vector3(x, 5, 0));
        if (change == Change::BodyReplaced) world.DestroyImmediate(o->GetComponent<Rigidbody>());
        if (change != Change::DragRaised) o->AddComponent<Rigidbody>();
        auto* rb = o->GetComponent<Rigidbody>();
        rb->useGravity = true;
        if (change == Change::DragRaised) rb->drag = 5.f;
        o->SetActive(true);
        EXPECT_EQ(rb->GetBodyCollider(), o->GetComponent<BoxCollider>());

        // Moves exactly as a body built new with what it has now.
        SceneObject* fresh = Object("Fresh", Vector3(x + 5.f, 5, 0));
        fresh->AddComponent<BoxCollider>()->size = Vector3(1);
        fresh->AddComponent<Rigidbody>()->drag = rb->drag;
        for (int i = 0; i < 40; ++i) {
            Step();
            ASSERT_NEAR(o->GetTransform()->GetPosition().y, fresh->GetTransform()->GetPosition().y, 1e-4f) << "step " << i;
        }
        EXPECT_LT(o->GetTransform()->GetPosition().y, 4.f);
        world.DestroyImmediate(o);
        world.DestroyImmediate(fresh);
    }
}

// A pooled model goes away shrunk to nothing and comes back at full size: its body is the
// size it is now, and it still falls as a body.
TEST_F(BodyTest, BodyScaledWhileSwitchedOffComesBackAtItsNewSize) {
    struct Case {
        const char* what;
        bool mesh;
        float scaleBeforeLeaving;
        float scaleWhileAway;
        float restingHeight;  // half the unit cube's size at the scale it came back at
    };
    const Case cases[] = {
        {"a box grown while away", false, 1.f, 3.f, 1.5f},
        {"a box shrunk away, back at full size", false, 0.f, 1.f, 0.5f},
        {"a convex mesh shrunk away, back at full size", true, 0.f, 1.f, 0.5f},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10.f;
        SceneObject* o = Object("Pooled", Vector3(x, 4, 0));
        auto* rb = o->AddComponent<Rigidbody>();
        if (c.mesh) {
            ConvexCube(o);
        } else {
            o->AddComponent<BoxCollider>()->size = Vector3(1);
        }
        rb->useGravity = false;
        Step();
        o->GetTransform()->SetLocalScale(Vector3(c.scaleBeforeLeaving));
        Step();
        o->SetActive(false);
        o->GetTransform()->SetLocalScale(Vector3(c.scaleWhileAway));
        o->SetActive(true);
        rb->useGravity = true;
        EXPECT_EQ(rb->GetBodyCollider(), o->GetComponent<Collider>());
        Step(200);
        EXPECT_NEAR(o->GetTransform()->GetPosition().y, c.restingHeight, 0.05f);
        world.DestroyImmediate(o);
    }
}

// A model shrinking away in flight changes scale every frame: what physics holds is the size
// it is at each frame, and a moving body keeps its motion (it is resized, not made anew).
TEST_F(BodyTest, ConvexMeshFollowsItsScaleFrameByFrame) {
    struct Case {
        const char* what;
        bool body;
        bool trigger;
    };
    const Case cases[] = {
        {"a moving body", true, false},
        {"a static collider", false, false},
        {"a static trigger", false, true},
    };
    float z = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        z += 10.f;
        SceneObject* o = Object("Shrinking", Vector3(0, 5, z));
        Rigidbody* rb = c.body ? o->AddComponent<Rigidbody>() : nullptr;
        ConvexCube(o)->isTrigger = c.trigger;
        if (rb) {
            rb->useGravity = false;
            rb->SetVelocity(Vector3(1, 0, 0));
        }
        Step();
        const void* bullet = rb ? Phys().BulletBody(rb) : nullptr;
        for (float scale = 0.9f; scale > 0.25f; scale -= 0.1f) {
            o->GetTransform()->SetLocalScale(Vector3(scale));
            Step();
            const Vector3 at = o->GetTransform()->GetPosition();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 10, 0), Vector3(0, -1, 0), hit)) << "scale " << scale;
            EXPECT_EQ(hit.collider.Get(), o->GetComponent<Collider>());
            EXPECT_NEAR(hit.point.y, at.y + 0.5f * scale, 0.02f) << "scale " << scale;
            // Just beyond its side at this size, a ray down meets nothing of it.
            EXPECT_FALSE(Physics::Raycast(at + Vector3(0.5f * scale + 0.05f, 10, 0), Vector3(0, -1, 0), 10.6f))
                << "scale " << scale;
            if (rb) {
                EXPECT_NEAR(rb->GetVelocity().x, 1.f, 1e-4f) << "scale " << scale;
                EXPECT_EQ(Phys().BulletBody(rb), bullet) << "scale " << scale;
            }
        }
        if (rb) {
            rb->useGravity = true;
            rb->SetVelocity(Vector3(0.f));
            Step(200);
            EXPECT_NEAR(o->GetTransform()->GetPosition().y, 0.5f * 0.3f, 0.05f);  // rests at the size it shrank to
        }
        world.DestroyImmediate(o);
    }
}

}  // namespace
