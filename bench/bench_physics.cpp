// Physics: a fixed step of an island-sized static scene with trigger volumes, against the same
// bodies on bare Bullet, and overlap-sphere queries.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr int kStatic = 500;
constexpr int kTriggers = 100;
constexpr float kSpacing = 3.f;

// 500 one-metre boxes on a 25 x 20 grid; a trigger sphere over each fifth box, touching it.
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
    Scene() {
        for (int i = 0; i < kStatic; ++i) {
            SceneObject* o = world.CreateObject("Rock");
            o->GetTransform()->SetPosition(StaticPosition(i));
            o->AddComponent<BoxCollider>();
        }
        for (int i = 0; i < kTriggers; ++i) {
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

void BM_Physics_Step_500Static_100Triggers(benchmark::State& state) {
    Scene scene;
    PhysicsWorld& phys = scene.Phys();
    phys.Simulate(0.02f);
    for (auto _ : state) phys.Simulate(0.02f);
    state.counters["pairs"] = phys.TriggerPairCount();
    state.counters["events/step"] = double(scene.events) / double(state.iterations() + 1);
}
BENCHMARK(BM_Physics_Step_500Static_100Triggers)->Unit(benchmark::kMicrosecond);

void BM_Baseline_BulletStep_500Static_100Triggers(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape sphere(kTriggerRadius);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto add = [&](btCollisionShape* shape, const Vector3& p, bool trigger) {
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
    };
    for (int i = 0; i < kStatic; ++i) add(&box, StaticPosition(i), false);
    for (int i = 0; i < kTriggers; ++i) add(&sphere, TriggerPosition(i), true);
    int overlapping = 0;
    for (auto _ : state) {
        world.stepSimulation(0.02f, 0, 0.02f);
        overlapping = 0;
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (!m->getBody0()->getUserIndex() && !m->getBody1()->getUserIndex()) continue;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0.f) {
                    ++overlapping;
                    break;
                }
        }
        benchmark::DoNotOptimize(overlapping);
    }
    state.counters["pairs"] = overlapping;
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Baseline_BulletStep_500Static_100Triggers)->Unit(benchmark::kMicrosecond);

// 1,000 queries spread over the scene, as many as a busy frame of area attacks and searches.
void BM_Physics_1000OverlapSpheres(benchmark::State& state) {
    Scene scene;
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
