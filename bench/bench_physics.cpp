// Physics: a fixed step of an island-sized static scene with trigger volumes, against the same
// bodies on bare Bullet, and overlap-sphere queries.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr int kStatic = 500;
constexpr float kSpacing = 3.f;

// 500 one-metre boxes on a 25 x 20 grid; a trigger sphere over each fifth box, touching it;
// past the hundredth, the triggers go on along the grid's rows beyond the boxes, alone.
Vector3 StaticPosition(int i) { return {(i % 25) * kSpacing, 0.5f, (i / 25) * kSpacing}; }
Vector3 TriggerPosition(int i) { return StaticPosition(i * 5) + Vector3(0.6f, 0.4f, 0.f); }
constexpr float kTriggerRadius = 0.8f;

class Counter : public Behaviour {
public:
    int* count = nullptr;
    void OnTriggerEnter(Collider*) override { ++*count; }
    void OnTriggerStay(Collider*) override { ++*count; }
};

struct Scene {
    World world;
    int events = 0;
    explicit Scene(int triggers) {
        for (int i = 0; i < kStatic; ++i) {
            SceneObject* o = world.CreateObject("Rock");
            o->GetTransform()->SetPosition(StaticPosition(i));
            o->AddComponent<BoxCollider>();
        }
        for (int i = 0; i < triggers; ++i) {
            SceneObject* o = world.CreateObject("Reach");
            o->GetTransform()->SetPosition(TriggerPosition(i));
            auto* s = o->AddComponent<SphereCollider>();
            s->radius = kTriggerRadius;
            s->isTrigger = true;
            o->AddComponent<Counter>()->count = &events;
        }
    }
    PhysicsWorld& Phys() { return world.GetSystem<PhysicsWorld>(); }
};

void PhysicsStep(benchmark::State& state, int triggers) {
    Scene scene(triggers);
    PhysicsWorld& phys = scene.Phys();
    phys.Simulate(0.02f);
    for (auto _ : state) phys.Simulate(0.02f);
    state.counters["pairs"] = phys.TriggerPairCount();
    state.counters["events/step"] = double(scene.events) / double(state.iterations() + 1);
}
void BM_Physics_Step_500Static_100Triggers(benchmark::State& state) { PhysicsStep(state, 100); }
void BM_Physics_Step_500Static_1000Triggers(benchmark::State& state) { PhysicsStep(state, 1000); }
void BM_Physics_Step_500Static_10000Triggers(benchmark::State& state) { PhysicsStep(state, 10000); }
BENCHMARK(BM_Physics_Step_500Static_100Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_Step_500Static_1000Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_Step_500Static_10000Triggers)->Unit(benchmark::kMicrosecond);

// The same bodies on bare Bullet, reading the touching trigger pairs after each step.
struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{kTriggerRadius};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BulletScene(int triggers) {
        for (int i = 0; i < kStatic; ++i) Add(&box, StaticPosition(i), false);
        for (int i = 0; i < triggers; ++i) Add(&sphere, TriggerPosition(i), true);
    }
    ~BulletScene() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void Add(btCollisionShape* shape, const Vector3& p, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        o->setUserIndex(trigger ? 1 : 0);
        // Bullet leaves static-static pairs out unless one side is in another group.
        if (trigger) world.addCollisionObject(o.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        else world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    // One step; the trigger pairs touching after it.
    int Step() {
        world.stepSimulation(0.02f, 0, 0.02f);
        int overlapping = 0;
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (!m->getBody0()->getUserIndex() && !m->getBody1()->getUserIndex()) continue;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0.f) {
                    ++overlapping;
                    break;
                }
        }
        return overlapping;
    }
};

void BulletStep(benchmark::State& state, int triggers) {
    BulletScene scene(triggers);
    int overlapping = 0;
    for (auto _ : state) {
        overlapping = scene.Step();
        benchmark::DoNotOptimize(overlapping);
    }
    state.counters["pairs"] = overlapping;
}
void BM_Baseline_BulletStep_500Static_100Triggers(benchmark::State& state) { BulletStep(state, 100); }
void BM_Baseline_BulletStep_500Static_1000Triggers(benchmark::State& state) { BulletStep(state, 1000); }
void BM_Baseline_BulletStep_500Static_10000Triggers(benchmark::State& state) { BulletStep(state, 10000); }
BENCHMARK(BM_Baseline_BulletStep_500Static_100Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_BulletStep_500Static_1000Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_BulletStep_500Static_10000Triggers)->Unit(benchmark::kMicrosecond);

// Steps of a freshly built scene until its trigger events are steady: a step that brings no
// enter or exit, after which every step repeats it (the count includes that step).
class EnterExitCounter : public Behaviour {
public:
    int* changes = nullptr;
    void OnTriggerEnter(Collider*) override { ++*changes; }
    void OnTriggerExit(Collider*) override { ++*changes; }
};

void BM_Physics_SettleAfterBuild_1000Triggers(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(1000);
        int changes = 0;
        scene->world.ForEachObject([&](SceneObject* o) {
            if (o->GetName() == "Reach") o->AddComponent<EnterExitCounter>()->changes = &changes;
        });
        PhysicsWorld& phys = scene->Phys();
        state.ResumeTiming();
        steps = 0;
        int quiet = 0;
        // Steady once five steps in a row change nothing; the last change's step counts.
        for (int i = 1; i <= 200 && quiet < 5; ++i) {
            changes = 0;
            phys.Simulate(0.02f);
            if (changes) {
                steps = i + 1;  // the step after the last change is the first steady one
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_Physics_SettleAfterBuild_1000Triggers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Baseline_BulletSettleAfterBuild_1000Triggers(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BulletScene>(1000);
        state.ResumeTiming();
        steps = 0;
        int quiet = 0, last = -1;
        for (int i = 1; i <= 200 && quiet < 5; ++i) {
            int now = scene->Step();
            if (now != last) {
                steps = i + 1;
                quiet = 0;
            } else {
                ++quiet;
            }
            last = now;
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_Baseline_BulletSettleAfterBuild_1000Triggers)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 queries spread over the scene, as many as a busy frame of area attacks and searches.
void BM_Physics_1000OverlapSpheres(benchmark::State& state) {
    Scene scene(100);
    scene.Phys().Simulate(0.02f);
    std::vector<Vector3> centers;
    for (int i = 0; i < 1000; ++i)
        centers.push_back(Vector3((i * 7 % 75) * 1.f, 0.5f, (i * 13 % 60) * 1.f));
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Vector3& c : centers) found += Physics::OverlapSphere(c, 2.f).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found/query"] = double(found) / 1000.0;
}
BENCHMARK(BM_Physics_1000OverlapSpheres)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
