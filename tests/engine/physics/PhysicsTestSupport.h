/*
 * Builds small scenes for the physics tests and records what their triggers report. The makers
 * create an object, attach a collider, fill in its fields and then sync transforms, so a shape is
 * in place before the first step. Listeners added to such objects write into one log owned by the
 * fixture, which a test reads and empties between steps.
 */
#pragma once
// Shared pieces of the physics tests: a world stepped one physics step per frame, shape
// makers and a behaviour that writes down the trigger callbacks it gets.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

namespace physics_test {

using namespace engine;

// Writes "Enter other", "Stay other", "Exit other" lines into a log shared by a test.
class TriggerLog : public Behaviour {
public:
    // Not owned; may stay null, in which case Note skips it.
    std::vector<std::string>* log = nullptr;
    // Called after the line is logged, so a handler finds its own event already in the log.
    std::function<void(const char*, Collider*)> onEvent;
    void OnTriggerEnter(Collider* other) override { Note("Enter", other); }
    void OnTriggerStay(Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(Collider* other) override { Note("Exit", other); }

private:
    // The receiver's name comes first: a listener on "Zone" touched by "Hero" logs "Zone Enter
    // Hero".
    void Note(const char* what, Collider* other) {
        if (log) log->push_back(GetSceneObject()->GetName() + " " + what + " " + other->GetSceneObject()->GetName());
        if (onEvent) onEvent(what, other);
    }
};

class PhysicsTest : public testing_support::WorldTest {
protected:
    // Layer settings are static. A derived SetUp must call this before making its own, or the
    // reset undoes them.
    void SetUp() override { PhysicsLayers::Reset(); }
    void TearDown() override { PhysicsLayers::Reset(); }

    PhysicsWorld& Phys() { return world.GetSystem<PhysicsWorld>(); }
    // One frame holding exactly one physics step.
    void Step(int n = 1) { world.StepFrames(n, 0.02f); }

    SceneObject* Object(const std::string& name, const Vector3& pos, int layer = 0) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform()->SetPosition(pos);
        return o;
    }
    BoxCollider* Box(const std::string& name, const Vector3& pos, const Vector3& size, bool trigger = false,
                     int layer = 0) {
        SceneObject* o = Object(name, pos, layer);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        // Comes last, after position, size and trigger flag are set.
        Physics::SyncTransforms();
        return b;
    }
    SphereCollider* Sphere(const std::string& name, const Vector3& pos, float radius, bool trigger = false,
                           int layer = 0) {
        SceneObject* o = Object(name, pos, layer);
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = radius;
        s->isTrigger = trigger;
        Physics::SyncTransforms();
        return s;
    }
    // Works for any component, since the listener goes on its object.
    TriggerLog* Listen(Component* c) {
        auto* l = c->GetSceneObject()->AddComponent<TriggerLog>();
        l->log = &log;
        return l;
    }
    std::vector<std::string> TakeLog() {
        auto out = log;
        // Emptied in place: listeners hold this vector's address and keep writing to it.
        log.clear();
        return out;
    }

    std::vector<std::string> log;
};

}  // namespace physics_test
