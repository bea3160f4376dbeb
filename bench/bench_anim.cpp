// Animation phase cost: a busy island has a couple of hundred animated characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Target of the clip events, which reach On and Off through the names registered in the benchmark.
// The methods only count, so the timing shows the cost of delivering events.
class Receiver : public Behaviour {
public:
    void On() { hits++; }
    void Off() { hits--; }
    int hits = 0;
};

class Hook : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { entered++; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { entered--; }
    int entered = 0;
};

// The caller owns the result and must keep it while animators use it. States are linked by name,
// so those names must match.
std::unique_ptr<AnimatorController> Controller() {
    auto c = std::make_unique<AnimatorController>();
    c->AddParameter("Attack", AnimatorParameterType::Trigger);
    c->AddParameter("Move", AnimatorParameterType::Bool);
    // The benchmark never sets this parameter, so Run reads the default of 1.
    c->AddParameter("MoveAnimationSpeed", AnimatorParameterType::Float).defaultFloat = 1;
    c->AddLayer("Base Layer");
    c->AddState(0, "Idle", 1.f, true).events = {{0.3f, "On", ""}, {0.6f, "Off", ""}};
    AnimatorState& run = c->AddState(0, "Run", 0.8f, true);
    run.speedParameter = "MoveAnimationSpeed";
    run.events = {{0.2f, "On", ""}, {0.6f, "Off", ""}};
    AnimatorState& swing = c->AddState(0, "Attack", 0.7f);
    swing.events = {{0.2f, "On", ""}, {0.4f, "Off", ""}};
    // Looked up by name, so Hook must be registered as "BenchHook".
    swing.behaviours = {{"BenchHook", nlohmann::json::object()}};
    c->AddTransition(0, "Idle", "Run", 0.1f).conditions = {AnimatorController::Condition(AnimatorConditionMode::If, "Move")};
    c->AddTransition(0, "Run", "Idle", 0.1f).conditions = {AnimatorController::Condition(AnimatorConditionMode::IfNot, "Move")};
    // Has no condition: the exit time alone ends a swing.
    auto& back = c->AddTransition(0, "Attack", "Idle", 0.1f);
    back.hasExitTime = true;
    back.exitTime = 0.9f;
    auto& attack = c->AddAnyStateTransition(0, "Attack", 0.1f);
    attack.conditions = {AnimatorController::Condition(AnimatorConditionMode::If, "Attack")};
    // A trigger that arrives during a swing does not start Attack over.
    attack.canTransitionToSelf = false;
    c->AddLayer("Upper", 1.f);
    c->AddState(1, "Hold", 0.5f, true);
    return c;
}

}  // namespace

static void BM_Anim_200Animators(benchmark::State& state) {
    TypeRegistry::Get().Message<Receiver>("On", &Receiver::On);
    TypeRegistry::Get().Message<Receiver>("Off", &Receiver::Off);
    StateMachineBehaviours::Register<Hook>("BenchHook");
    World world;
    // One controller serves all 200 animators.
    auto controller = Controller();
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = world.CreateObject("Npc");
        o->AddComponent<Receiver>();
        Animator* a = o->AddComponent<Animator>();
        a->SetController(controller.get());
        // Every third character starts out moving: 0, 3 and so on up to 198, which makes 67 of
        // 200.
        a->SetBool("Move", i % 3 == 0);
        animators.push_back(a);
    }
    // Untimed frames let the first transitions pass before measuring.
    world.StepFrames(30);
    int frame = 0;
    for (auto _ : state) {
        // Every character swings now and then, so transitions, hooks and events all run.
        animators[size_t(frame % 200)]->SetTrigger("Attack");
        // Works half the list away from the trigger: frame 0 swings character 0 and sets 100
        // moving, frame 1 swings 1 and stops 101.
        animators[size_t((frame + 100) % 200)]->SetBool("Move", frame % 2 == 0);
        world.Step(1.f / 60.f);
        ++frame;
    }
    // Counts characters, not frames, so the reported rate is animators per second.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Anim_200Animators)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
