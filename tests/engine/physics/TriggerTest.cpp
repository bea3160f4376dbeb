/*
 * Pins down when trigger enter, stay and exit callbacks come, in which order, and to whom. The
 * fixture sets up a trigger box and a ball whose listeners write to one shared log; a test moves,
 * edits, disables or destroys one side, steps the world and compares the log. Taking the log also
 * empties it, so each check sees what happened since the last one. Within a pair the collider
 * registered first is told first, and a step delivers its enters before its stays.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A trigger box at the origin and a solid sphere well outside it.
    void SetUp() override {
        PhysicsTest::SetUp();
        // The box reaches from -1 to 1 and the ball has radius 0.5, so on the x axis they overlap
        // while the ball is less than 1.5 from the origin. The zone is made first and therefore
        // leads in the expected lines.
        zone = Box("Zone", Vector3(0.f), Vector3(2.f), true);
        ball = Sphere("Ball", Vector3(10, 0, 0), 0.5f);
        // With both sides listening, each event gives two lines, such as "Zone Enter Ball" and
        // "Ball Enter Zone".
        Listen(zone);
        Listen(ball);
    }
    // Sets only the transform; the callbacks follow in the next step.
    void MoveBall(float x) { ball->GetTransform()->SetPosition(Vector3(x, 0, 0)); }
    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;
};

TEST_F(TriggerTest, EnterStayExitReachBothSidesWithStayFromTheFirstStep) {
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());

    MoveBall(0.5f);  // moved by code: reaches the physics world before the next step
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Stay Ball", "Ball Stay Zone"));

    // The step that reports the exit has no stay in it.
    MoveBall(5.f);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Exit Ball", "Ball Exit Zone"));
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// What FixedUpdate moves is stepped, and its callbacks come, in that same fixed step.
class FixedMover : public Behaviour {
public:
    // Must be set before the first step, as FixedUpdate writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    int steps = 0;
    void FixedUpdate() override {
        // Moves on the second step, so the first one shows that nothing is reported before the
        // move.
        if (++steps == 2) GetTransform()->SetPosition(Vector3(0.f));
        // Shares the log with the trigger callbacks, so the line order shows that they come after
        // FixedUpdate.
        log->push_back("FixedUpdate " + std::to_string(steps));
    }
};

TEST_F(TriggerTest, FixedUpdateMovesComeBackInTheSameStep) {
    auto* mover = ball->GetSceneObject()->AddComponent<FixedMover>();
    mover->log = &log;
    Step(2);
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate 1", "FixedUpdate 2", "Zone Enter Ball", "Ball Enter Zone",
                                       "Zone Stay Ball", "Ball Stay Zone"));
}

TEST_F(TriggerTest, StayOncePerPhysicsStepNotPerFrame) {
    MoveBall(0.f);
    uint64_t before = Phys().StepCount();
    world.StepSeconds(1.f, 1.f / 60.f);  // 60 frames, 50 physics steps
    uint64_t steps = Phys().StepCount() - before;
    // Without this check, a world that never stepped would pass with zero stays for zero steps.
    ASSERT_GT(steps, 40u);
    int stays = 0;
    // Counts one side of the pair only. A stay sent once per frame would give 60 here instead of
    // the number of steps.
    for (const auto& line : TakeLog()) stays += line == "Zone Stay Ball";
    EXPECT_EQ(stays, static_cast<int>(steps));
}

TEST_F(TriggerTest, TouchingWithoutOverlapIsNoContact) {
    MoveBall(1.6f);  // sphere surface 0.1 off the box face
    Step(3);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(TriggerTest, TwoSolidsWithoutTriggerReportNothing) {
    // The flag is changed on a live collider and takes effect in the next step, so the ball then
    // rests inside a solid box without any callback.
    zone->isTrigger = false;
    MoveBall(0.f);
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(Phys().TriggerPairCount(), 0);
}

TEST_F(TriggerTest, TriggersMeetEachOther) {
    // One trigger is enough to make a pair; two still make one pair, with one enter per side.
    ball->isTrigger = true;
    MoveBall(0.f);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"));
}

// Switched on (or made) while something is inside: it reports enter like any arrival.
TEST_F(TriggerTest, TriggerSwitchedOnInsideReportsEnter) {
    MoveBall(0.f);
    Step();
    TakeLog();
    zone->SetEnabled(false);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());  // no exit on disable
    zone->SetEnabled(true);  // registered anew, so now after the ball
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Ball Enter Zone", "Zone Enter Ball", "Ball Stay Zone", "Zone Stay Ball"));

    // Overlaps the ball and the zone, and the older pair goes on with its stays. The log therefore
    // holds more lines than these two, which is why the checks use Contains.
    BoxCollider* late = Box("Late", Vector3(0.f), Vector3(1.f), true);
    Listen(late);
    Step();
    auto lines = TakeLog();
    EXPECT_THAT(lines, ::testing::Contains("Late Enter Ball"));
    EXPECT_THAT(lines, ::testing::Contains("Ball Enter Late"));
}

TEST_F(TriggerTest, TurningIntoATriggerWhileOverlappingReportsEnter) {
    ball->isTrigger = false;
    zone->isTrigger = false;
    MoveBall(0.f);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Nothing moves here: the flag alone makes the existing overlap count as an arrival.
    zone->isTrigger = true;
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"));
}

// Both colliders stay on, so the pair ends like any parting: with an exit.
TEST_F(TriggerTest, TurningATriggerSolidEndsThePairWithAnExit) {
    MoveBall(0.f);
    Step();
    TakeLog();
    // Unlike disabling the collider, which ends the pair without an exit.
    zone->isTrigger = false;
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Exit Ball", "Ball Exit Zone"));
}

// Reshaping a trigger keeps a pair that still overlaps: no exit and enter in between.
TEST_F(TriggerTest, ResizingKeepsTheLastingPair) {
    MoveBall(0.f);
    Step();
    TakeLog();
    // Size 3 under scale 1.5 gives an edge of 4.5, still around the ball. A changed shape must not
    // make the pair look new.
    zone->size = Vector3(3.f);
    zone->GetTransform()->SetLocalScale(Vector3(1.5f));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Stay Ball", "Ball Stay Zone"));
}

// Switching off inside a callback: what the step collected is still delivered; afterwards
// the pairs are gone without an exit.
TEST_F(TriggerTest, DisablingInsideACallbackKeepsTheRestOfThatStep) {
    // Second overlaps the ball too, but both are solid, so only its pair with the zone is
    // reported.
    SphereCollider* second = Sphere("Second", Vector3(0, 0.5f, 0), 0.3f);
    Listen(second);
    zone->GetSceneObject()->GetComponent<physics_test::TriggerLog>()->onEvent = [&](const char* what, Collider*) {
        // The first enter already switches the zone off, yet the enter for Second and all stays of
        // this step must still arrive.
        if (std::string(what) == "Enter") zone->SetEnabled(false);
    };
    MoveBall(0.f);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Enter Second", "Second Enter Zone",
                                       "Zone Stay Ball", "Ball Stay Zone", "Zone Stay Second", "Second Stay Zone"));
    EXPECT_FALSE(zone->IsRegistered());
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(TriggerTest, DeactivatedObjectLeavesSilentlyAndReentersOnReactivation) {
    MoveBall(0.f);
    Step();
    TakeLog();
    // Deactivating the object acts like disabling its collider: no exit, and a fresh enter on
    // return.
    ball->GetSceneObject()->SetActive(false);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
    ball->GetSceneObject()->SetActive(true);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"));
}

TEST_F(TriggerTest, DestroyedColliderGivesNoExitToTheOtherSide) {
    MoveBall(0.f);
    Step();
    TakeLog();
    // The object is still there during the next physics step, so one last stay arrives. After that
    // the pair is dropped without an exit.
    world.Destroy(ball->GetSceneObject());  // at the frame's end
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Stay Ball", "Ball Stay Zone"));
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(Phys().TriggerPairCount(), 0);
}

TEST_F(TriggerTest, ColliderDestroyedAtOnceInsideACallbackGetsNoMoreCallbacks) {
    // Turns false once the collider is destroyed; the plain pointer `ball` must not be used after
    // that.
    Ref<Collider> ballRef(ball);
    zone->GetSceneObject()->GetComponent<physics_test::TriggerLog>()->onEvent = [&](const char* what, Collider* other) {
        if (std::string(what) == "Enter" && other->GetSceneObject()->GetName() == "Ball")
            world.DestroyImmediate(other->GetSceneObject());
    };
    MoveBall(0.f);
    Step();
    // Only the line that caused the destruction remains. The ball's own enter and both stays are
    // dropped, whereas a collider that is merely disabled still gets the rest of its step.
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball"));
    EXPECT_FALSE(ballRef);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(TriggerTest, DisabledBehavioursStillHearTheirColliders) {
    auto* l = zone->GetSceneObject()->GetComponent<physics_test::TriggerLog>();
    // Switches off the listening behaviour, not the collider, so the zone still takes part in
    // physics.
    l->SetEnabled(false);
    MoveBall(0.f);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"));
}

TEST_F(TriggerTest, IgnoredLayerPairsDoNotMeet) {
    PhysicsLayers::SetLayerName(8, "Player");
    PhysicsLayers::SetLayerName(9, "Pickup");
    ball->GetSceneObject()->SetLayer(8);
    zone->GetSceneObject()->SetLayer(9);
    PhysicsLayers::IgnoreLayerCollision(8, 9);
    MoveBall(0.f);
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Passing false lifts the ban. The ball has been inside all along, but since no pair existed
    // it now enters.
    PhysicsLayers::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"));
}

TEST_F(TriggerTest, CollidersOfOneObjectNeverPair) {
    // Sits at the centre of the zone's trigger box, so the two overlap fully and only their shared
    // object keeps them from pairing.
    auto* own = zone->GetSceneObject()->AddComponent<SphereCollider>();
    own->radius = 0.5f;
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(TriggerTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    // The listener writes its line before it calls this hook, so the zone's lines appear in spite
    // of the throw.
    zone->GetSceneObject()->GetComponent<physics_test::TriggerLog>()->onEvent = [](const char*, Collider*) {
        throw std::runtime_error("boom");
    };
    MoveBall(0.f);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"));
    EXPECT_GE(capture.Errors(), 1);
}

// A trigger on a dynamic body's object follows the body as it falls.
TEST_F(TriggerTest, BodyFallingThroughATriggerEntersAndLeaves) {
    SphereCollider* drop = Sphere("Drop", Vector3(0, 4, 0), 0.25f);
    drop->GetSceneObject()->AddComponent<Rigidbody>();
    Listen(drop);
    std::vector<std::string> seen;
    // At 50 steps a second this is 1.6 seconds, enough to fall from 4 through the box, whose
    // bottom is at -1.
    for (int i = 0; i < 80; ++i) {
        Step();
        // Keeps the zone's enter and exit for Drop. Stays are left out because their number
        // depends on the falling speed.
        for (auto& l : TakeLog())
            if (l.rfind("Zone", 0) == 0 && l.find("Drop") != std::string::npos && l.find("Stay") == std::string::npos)
                seen.push_back(l);
    }
    EXPECT_THAT(seen, ElementsAre("Zone Enter Drop", "Zone Exit Drop"));
    // Shows that the body passed through and was not held up by the trigger.
    EXPECT_LT(drop->GetTransform()->GetPosition().y, -2.f);
}

// A kinematic body teleported out of a trigger and back: Bullet keeps a deep contact point whose
// pair the broadphase has not dropped yet, so a crowd of unrelated pairs must not hide the exit.
TEST(TriggerTeleportTest, TeleportedBodyLeavesAndReentersWhateverElseIsInTheScene) {
    for (Vector3 away : {Vector3(0, 0, -5), Vector3(0, 0, 5), Vector3(-5, 0, 0), Vector3(5, 0, 0)}) {
        for (int crowd : {0, 1, 7, 20, 40}) {
            // Each combination needs a fresh world inside one test, so the fixture is created by
            // hand. The using declarations make its protected members callable from here.
            struct Scene : physics_test::PhysicsTest {
                using PhysicsTest::Box, PhysicsTest::Listen, PhysicsTest::Object, PhysicsTest::SetUp,
                    PhysicsTest::Step, PhysicsTest::TakeLog, PhysicsTest::TearDown;
                // Pure virtual in gtest's Test class, so it needs a body before the struct can be
                // created.
                void TestBody() override {}
            } f;
            // The framework runs SetUp and TearDown only for the test it started itself, so both
            // are called by hand for this one.
            f.SetUp();
            f.Box("Ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
            // The boxes are 2 wide and 3 apart, so they never touch each other. Those above the
            // ground, which ends at x 100, sink into it and add trigger pairs unrelated to the
            // gate.
            for (int i = 0; i < crowd; ++i)
                f.Box("Crowd " + std::to_string(i), Vector3(20.f + 3.f * i, 0, 20), Vector3(2.f), true);
            BoxCollider* gate = f.Box("Gate", Vector3(0.f), Vector3(2, 3, 1), true);
            // Lifts the 3 high gate by half its height, so it stands on the ground from y 0 to 3.
            // The capsule's centre at 0.9 does the same for its height of 1.8.
            gate->center = Vector3(0, 1.5f, 0);
            f.Listen(gate);
            SceneObject* hero = f.Object("Hero", Vector3(0, 0, 10));
            auto* capsule = hero->AddComponent<CapsuleCollider>();
            capsule->center = Vector3(0, 0.9f, 0);
            capsule->radius = 0.35f;
            capsule->height = 1.8f;
            auto* body = hero->AddComponent<Rigidbody>();
            // Nothing but the test moves the body, so each enter and exit stems from a teleport.
            body->isKinematic = true;
            body->useGravity = false;
            // Lets the starting pairs appear, then throws their lines away.
            f.Step(3);
            f.TakeLog();
            // Empties the log on each call and returns the lines without stays, so the checks do
            // not depend on how many steps ran.
            auto gateEvents = [&] {
                std::vector<std::string> out;
                for (auto& l : f.TakeLog())
                    if (l.find("Stay") == std::string::npos) out.push_back(l);
                return out;
            };
            // The second round shows that a pair which ended can start again.
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE("away " + std::to_string(away.x) + "," + std::to_string(away.z) + " crowd " +
                             std::to_string(crowd) + " round " + std::to_string(round));
                hero->GetTransform()->SetPosition(Vector3(0.f));
                f.Step(10);
                EXPECT_THAT(gateEvents(), ElementsAre("Gate Enter Hero"));
                hero->GetTransform()->SetPosition(away);
                // The exit is due in the very first step after the teleport. The nine steps after
                // it must stay silent, with no second exit and no brief return.
                f.Step(1);
                EXPECT_THAT(gateEvents(), ElementsAre("Gate Exit Hero"));
                f.Step(9);
                EXPECT_THAT(gateEvents(), IsEmpty());
            }
            f.TearDown();
        }
    }
}

}  // namespace
