/*
 * Takes a jointed body through life and death: bones that follow their character while kinematic,
 * then get thrown and fall as one linked chain. SetUp stacks hips, spine and head under the
 * character as nested transforms, each joined to the one below. Die switches that chain to dynamic
 * and pushes it, and takes effect over the steps that follow, so tests call it before stepping.
 * The checks then read transforms, velocities and the gap at the joints.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// A three-bone body under a character that has its own capsule, set up the way characters
// are: bone colliders off, bodies kinematic without gravity, until death.
class RagdollTest : public PhysicsTest {
protected:
    // Pointers into objects created through the world. The joint stays null for the hips, which
    // start the chain.
    struct Bone {
        SceneObject* o = nullptr;
        Collider* collider = nullptr;
        Rigidbody* rb = nullptr;
        CharacterJoint* joint = nullptr;
    };

    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
        npc = Object("Npc", Vector3(0, 1.5f, 0));
        auto* own = npc->AddComponent<CapsuleCollider>();
        own->height = 2.f;
        own->radius = 0.4f;
        ownCollider = own;
        // Built from the hips up, because a bone needs its parent's transform and the Rigidbody it
        // connects to. At rest the origins lie at y 1.5, 2.0 and 2.5.
        hips = MakeBone("Hips", npc->GetTransform(), Vector3(0), nullptr);
        spine = MakeBone("Spine", hips.o->GetTransform(), Vector3(0, 0.5f, 0), &hips);
        head = MakeBone("Head", spine.o->GetTransform(), Vector3(0, 0.5f, 0), &spine);
    }

    Bone MakeBone(const std::string& name, Transform* parent, const Vector3& localPos, Bone* connectTo) {
        Bone b;
        b.o = world.CreateObject(name, parent);
        b.o->GetTransform()->SetLocalPosition(localPos);
        auto* c = b.o->AddComponent<CapsuleCollider>();
        c->radius = 0.12f;
        // Bones are 0.5 apart and 0.45 long, which leaves 0.05 between neighbouring capsules.
        c->height = 0.45f;
        c->SetEnabled(false);
        b.collider = c;
        b.rb = b.o->AddComponent<Rigidbody>();
        b.rb->useGravity = false;
        b.rb->isKinematic = true;
        if (connectTo) {
            b.joint = b.o->AddComponent<CharacterJoint>();
            b.joint->connectedBody = Ref<Rigidbody>(connectTo->rb);
            // Half the spacing below the bone's origin: for the spine 2.0 - 0.25 = 1.75, midway to
            // the hips.
            b.joint->anchor = Vector3(0, -0.25f, 0);
            b.joint->axis = Vector3(0, 1, 0);
            b.joint->swingAxis = Vector3(1, 0, 0);
        }
        return b;
    }

    // What a character does at death, thrown away from `from`.
    void Die(const Vector3& from) {
        for (Bone* b : {&hips, &spine, &head}) {
            b->collider->SetEnabled(true);
            b->rb->useGravity = true;
            b->rb->isKinematic = false;
        }
        // The bones start inside this capsule; left on, it would be in their way once they are
        // dynamic.
        ownCollider->SetEnabled(false);
        // The added up vector lifts the throw. Struck from (-1, 1.5, 0), the sum is (1, 1, 0),
        // normalized to about (0.71, 0.71, 0), so the impulse is about 2.8 along both x and y.
        Vector3 dir = npc->GetTransform()->GetPosition() - from + Vector3(0, 1, 0);
        // A blow from exactly 1 above the character cancels the sum to zero, which normalize would
        // turn into NaN; the bones then get no push.
        dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : Vector3(0.f);
        for (Bone* b : {&hips, &spine, &head}) {
            b->rb->AddForce(dir * 4.f, ForceMode::Impulse);
            b->rb->AddTorque(dir * 60.f, ForceMode::Impulse);
        }
    }

    float JointGap(const Bone& b, const Bone& parent) const {
        // The anchor sits halfway between the two bone origins at rest.
        Vector3 mine = b.o->GetTransform()->TransformPoint(b.joint->anchor);
        // The same spot seen from the parent: 1.5 + 0.25 = 1.75 for the hips. The result is 0 at
        // rest and grows as the joint is pulled apart. Needs a bone with a joint, so not the hips.
        Vector3 theirs = parent.o->GetTransform()->TransformPoint(Vector3(0, 0.25f, 0));
        return glm::length(mine - theirs);
    }

    SceneObject* npc = nullptr;
    Collider* ownCollider = nullptr;
    Bone hips, spine, head;
};

TEST_F(RagdollTest, AliveTheBonesFollowTheCharacter) {
    Step(10);
    npc->GetTransform()->Translate(Vector3(3, 0, 0));
    Step(10);
    EXPECT_NEAR(head.o->GetTransform()->GetPosition().x, 3.f, 1e-4f);
    // 1.5 + 0.5 + 0.5: kinematic bones keep their local offsets and do not sag.
    EXPECT_NEAR(head.o->GetTransform()->GetPosition().y, 2.5f, 1e-4f);
    EXPECT_FALSE(spine.joint->IsBuilt());  // no bodies while the bone colliders are off
}

TEST_F(RagdollTest, KinematicBonesWithCollidersOnHoldJointsAndStayPut) {
    // Colliders alone are switched on. That lets the joints be built, while the bodies stay
    // kinematic and must still follow the character.
    for (Bone* b : {&hips, &spine, &head}) b->collider->SetEnabled(true);
    Step(20);
    EXPECT_TRUE(spine.joint->IsBuilt());
    EXPECT_TRUE(head.joint->IsBuilt());
    EXPECT_NEAR(head.o->GetTransform()->GetPosition().y, 2.5f, 1e-4f);
    npc->GetTransform()->Translate(Vector3(1, 0, 0));
    Step(5);
    EXPECT_NEAR(head.o->GetTransform()->GetPosition().x, 1.f, 1e-4f);
}

TEST_F(RagdollTest, DeathThrowsTheBodyAwayAndItFallsInOnePiece) {
    Step(5);
    Die(Vector3(-1, 1.5f, 0));  // struck from the -x side
    Step();
    EXPECT_TRUE(spine.joint->IsBuilt());
    EXPECT_GT(hips.rb->GetVelocity().x, 0.5f);
    EXPECT_GT(glm::length(head.rb->GetAngularVelocity()), 0.5f);
    std::vector<float> startY;
    // Heights are taken one step after the push, and each bone is later compared with its own.
    for (Bone* b : {&hips, &spine, &head}) startY.push_back(b->o->GetTransform()->GetPosition().y);
    // 150 steps of 0.02 are 3 seconds.
    Step(150);
    int i = 0;
    for (Bone* b : {&hips, &spine, &head}) {
        Vector3 p = b->o->GetTransform()->GetPosition();
        EXPECT_GT(p.x, 0.3f) << b->o->GetName();
        EXPECT_LT(p.y, startY[i++] - 0.3f) << b->o->GetName();  // came down
        EXPECT_GT(p.y, 0.f) << b->o->GetName();                // onto the ground, not through it
    }
    EXPECT_LT(hips.o->GetTransform()->GetPosition().y, 0.5f);
    // Allows some give in the solver, small next to the 0.5 between bones.
    EXPECT_LT(JointGap(spine, hips), 0.1f);
    EXPECT_LT(JointGap(head, spine), 0.1f);
}

// The death push (impulse 4, torque impulse 60 on bones of mass 1) spins no bone past its
// 7 rad/s cap, and within 2 s the body lies on the ground instead of landing on its feet.
TEST_F(RagdollTest, PushedBodyTurnsNoFasterThanItsCapAndLiesDownWithinTwoSeconds) {
    EXPECT_FLOAT_EQ(hips.rb->maxAngularVelocity, 7.f);
    Step(5);
    Die(Vector3(-1, 1.5f, 0));
    float fastest = 0;
    for (int i = 0; i < 100; ++i) {
        Step();
        // Sampled after each step, so a short peak counts as well as the final spin.
        for (Bone* b : {&hips, &spine, &head}) fastest = std::max(fastest, glm::length(b->rb->GetAngularVelocity()));
    }
    EXPECT_LE(fastest, 7.f + 1e-3f);
    // Joined origins are 0.5 apart, so a body still upright would have its head far above this
    // height.
    for (Bone* b : {&hips, &spine, &head}) EXPECT_LT(b->o->GetTransform()->GetPosition().y, 0.35f) << b->o->GetName();
}

TEST_F(RagdollTest, MaxAngularVelocityIsPerBody) {
    for (Bone* b : {&hips, &spine, &head}) {
        b->collider->SetEnabled(true);
        b->rb->isKinematic = false;
    }
    ownCollider->SetEnabled(false);
    spine.joint->connectedBody = nullptr;  // free bones, each on its own
    head.joint->connectedBody = nullptr;
    // One bone above the usual cap, one at zero and one left at 7 take the same spin in the same
    // step, so a cap shared between bodies would show.
    hips.rb->maxAngularVelocity = 20.f;
    // Zero means no spin at all, not "no limit".
    spine.rb->maxAngularVelocity = 0.f;
    for (Bone* b : {&hips, &spine, &head}) b->rb->SetAngularVelocity(Vector3(0, 50, 0));
    Step();
    EXPECT_NEAR(glm::length(hips.rb->GetAngularVelocity()), 20.f, 0.5f);
    EXPECT_NEAR(glm::length(spine.rb->GetAngularVelocity()), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(head.rb->GetAngularVelocity()), 7.f, 0.2f);
}

TEST_F(RagdollTest, DestroyingABoneDropsItsJoint) {
    Die(Vector3(0, 1.5f, -1));
    Step(2);
    ASSERT_TRUE(head.joint->IsBuilt());
    // The spine's joint ties it to the hips, and the head's joint to the spine, so both joints go
    // while the hips' body has to survive.
    world.DestroyImmediate(spine.o);  // takes the head with it
    Step(5);
    EXPECT_TRUE(hips.rb->GetBodyCollider() != nullptr);
    // The character's own capsule is not counted, since Die disabled it.
    EXPECT_EQ(Phys().RegisteredColliderCount(), 2);  // ground and hips
}

}  // namespace
