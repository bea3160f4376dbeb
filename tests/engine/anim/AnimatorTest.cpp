/*
 * Steps a world in exact 1/64 s frames and checks on which frame an Animator sends events, calls
 * hooks and changes state. Event receivers and state hooks write into one global list, stamped
 * with a frame counter that the fixture raises before each world step. The fixture registers the
 * messages and the hook by name, builds a small controller with Idle, Swing and Hurt, and gives it
 * to the animator on the hero. Tests that change that controller afterwards hand it over again
 * with SetController before they step.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Frame-stamped record of what reached the animated object.
struct Record {
    int frame;
    std::string what;
    // The tests compare whole vectors, so a wrong frame, a wrong text or a wrong order each fail.
    bool operator==(const Record&) const = default;
};
// GoogleTest finds this through the argument's namespace and prints a mismatch as "18:On" instead
// of raw bytes.
void PrintTo(const Record& r, std::ostream* os) { *os << r.frame << ":" << r.what; }

// Hooks are created from a registered type name, so no test holds one. They and the receivers
// report through these globals, which outlive a single test and are therefore reset in SetUp.
std::vector<Record> records;
int currentFrame = 0;
void Note(std::string what) { records.push_back({currentFrame, std::move(what)}); }

// An animation event names one of these methods as text; the messages registered in SetUp lead
// from that text to the method.
class SwingReceiver : public Behaviour {
public:
    void AttackTriggerOn() { Note("On"); }
    void AttackTriggerOff() { Note("Off"); }
    // Receives the event's third value: {0.8f, "SendCustomEvent", "Swoosh"} is noted as
    // "Custom:Swoosh".
    void SendCustomEvent(const std::string& e) { Note("Custom:" + e); }
    // Destroys the object that owns this component while the animator is still sending its events,
    // so nothing may touch a member after this call.
    void Vanish() { GetWorld().DestroyImmediate(GetSceneObject()); }
    void SwitchOff() {
        Note("SwitchOff");
        GetComponent<Animator>()->SetEnabled(false);
    }
};

// The tag comes from the controller's fields and tells hooks of different states or layers apart:
// Hurt notes "enter Hurt hurt", while Swing, without a tag, notes just "enter Swing".
class SwingHook : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override {
        Note("enter " + std::string(s.name) + (tag.empty() ? "" : " " + tag));
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override {
        Note("exit " + std::string(s.name) + (tag.empty() ? "" : " " + tag));
    }
    void ReadFields(const nlohmann::json& f) override { tag = f.value("tag", ""); }
    std::string tag;
};

// Idle (looping) <-> Swing: the trigger "Attack" starts a swing; the swing goes back by exit
// time. Swing: 1 s, events at 0.25 (hit box on), 0.5 (off) and 0.8 (a custom event inside the
// fade out), with a hook on enter and exit.
std::unique_ptr<AnimatorController> SwingController() {
    auto c = std::make_unique<AnimatorController>();
    c->SetName("Hero");
    c->AddParameter("Attack", AnimatorParameterType::Trigger);
    c->AddParameter("Hit", AnimatorParameterType::Trigger);
    c->AddParameter("Speed", AnimatorParameterType::Float).defaultFloat = 1;
    c->AddParameter("Moving", AnimatorParameterType::Bool);
    c->AddParameter("Combo", AnimatorParameterType::Int);
    c->AddLayer("Base Layer");
    // The order of the AddState calls fixes the indices used by later tests: states[0] is Idle,
    // states[1] Swing, states[2] Hurt. No default state is named here, and the layer starts in
    // Idle, the first one.
    c->AddState(0, "Idle", 1.f, true);
    AnimatorState& swing = c->AddState(0, "Swing", 1.f);
    // The parameter scales the clock of Swing alone; its default of 1 leaves the swing at normal
    // speed.
    swing.speedParameter = "Speed";
    swing.events = {{0.25f, "AttackTriggerOn", ""}, {0.5f, "AttackTriggerOff", ""}, {0.8f, "SendCustomEvent", "Swoosh"}};
    swing.behaviours = {{"SwingHook", nlohmann::json::object()}};
    c->AddState(0, "Hurt", 0.5f).behaviours = {{"SwingHook", {{"tag", "hurt"}}}};
    c->AddTransition(0, "Idle", "Swing", 0.125f).conditions = {
        AnimatorController::Condition(AnimatorConditionMode::If, "Attack")};
    AnimatorTransition& back = c->AddTransition(0, "Swing", "Idle", 0.125f);
    back.hasExitTime = true;
    // Counted in parts of the state's length, not in seconds. For the 1 s swing this is 48 frames:
    // entered on frame 2, it starts to fade on frame 50, and the 0.125 s fade ends 8 frames later.
    back.exitTime = 0.75f;
    AnimatorTransition& hurt = c->AddAnyStateTransition(0, "Hurt", 0.f);
    hurt.conditions = {AnimatorController::Condition(AnimatorConditionMode::If, "Hit")};
    // Keeps Hurt from restarting itself. A Hit set during Hurt stays pending until that state has
    // been left.
    hurt.canTransitionToSelf = false;
    AnimatorTransition& recover = c->AddTransition(0, "Hurt", "Idle", 0.f);
    recover.hasExitTime = true;
    recover.exitTime = 1.f;
    return c;
}

class AnimatorTest : public testing_support::WorldTest {
protected:
    // Powers of two keep the clocks exact, so the frame of each event is known.
    static constexpr float kDt = 1.f / 64.f;

    // The hook has to be registered before SetController, which looks hook types up by name and
    // reports the unknown ones.
    void SetUp() override {
        auto& reg = TypeRegistry::Get();
        reg.Message<SwingReceiver>("AttackTriggerOn", &SwingReceiver::AttackTriggerOn);
        reg.Message<SwingReceiver>("AttackTriggerOff", &SwingReceiver::AttackTriggerOff);
        reg.Message<SwingReceiver>("SendCustomEvent", &SwingReceiver::SendCustomEvent);
        reg.Message<SwingReceiver>("Vanish", &SwingReceiver::Vanish);
        reg.Message<SwingReceiver>("SwitchOff", &SwingReceiver::SwitchOff);
        StateMachineBehaviours::Register<SwingHook>("SwingHook");
        records.clear();
        currentFrame = 0;
        controller = SwingController();
        hero = world.CreateObject("Hero Model");
        hero->AddComponent<SwingReceiver>();
        animator = hero->AddComponent<Animator>();
        animator->SetController(controller.get());
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Raised before the world step, so callbacks inside it are stamped with the frame that
            // is running. The first frame is 1.
            ++currentFrame;
            world.Step(kDt);
        }
    }
    // Owned by the fixture; the animator only gets a plain pointer to it.
    std::unique_ptr<AnimatorController> controller;
    SceneObject* hero = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, SwingRunsFrameByFrameWithExactTiming) {
    Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetTrigger("Attack");
    std::vector<int> fading;
    for (int i = 0; i < 70; ++i) {
        Step();
        // Sampled after the step, so the frame that completes a fade does not count: frame 58
        // records "exit Swing" but is not in this list.
        if (animator->IsInTransition()) fading.push_back(currentFrame);
    }
    std::vector<Record> expected = {
        {2, "enter Swing"},         // the trigger is taken in the next animation phase
        {18, "On"},                 // 16 frames of swing clock: 0.25 s
        {34, "Off"},                // 0.5 s
        {54, "Custom:Swoosh"},      // 0.8 s, while fading back to idle (from frame 50, 0.75 s)
        {58, "exit Swing"},         // the fade of 0.125 s ends
    };
    EXPECT_EQ(records, expected);
    // Fading in: frames 2-9; fading out: 50-57.
    std::vector<int> expectedFading;
    for (int f = 2; f <= 9; ++f) expectedFading.push_back(f);
    for (int f = 50; f <= 57; ++f) expectedFading.push_back(f);
    EXPECT_EQ(fading, expectedFading);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Attack"));  // consumed
}

TEST_F(AnimatorTest, StateInfoDuringAndAfterTheFade) {
    Step();
    animator->SetTrigger("Attack");
    Step(5);  // fading from frame 2, swing clock at 4/64
    EXPECT_TRUE(animator->IsInTransition());
    // During a fade the state being left is still the current one and Swing is the next. Swing
    // becomes current when the fade ends on frame 10.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    AnimatorStateInfo next = animator->GetNextAnimatorStateInfo();
    EXPECT_EQ(next.name, "Swing");
    EXPECT_FLOAT_EQ(next.normalizedTime, 4.f / 64.f);
    Step(10);
    AnimatorStateInfo cur = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(cur.IsName("Swing"));
    EXPECT_FLOAT_EQ(cur.normalizedTime, 14.f / 64.f);
    EXPECT_FLOAT_EQ(cur.length, 1.f);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "");
}

namespace {
// The expected frame is 2 plus 16 / (animatorSpeed * speedParameter), rounded up: 1 * 0.5 gives 32
// frames and frame 34, while 0.5 * 2 cancels out and gives frame 18 again.
struct SpeedCase {
    const char* name;
    float animatorSpeed;
    float speedParameter;
    int hitBoxOnFrame;  // the trigger is taken at frame 2
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
const SpeedCase kSpeedCases[] = {
    {"normal", 1, 1, 18},
    {"animator_twice", 2, 1, 10},
    {"state_half", 1, 0.5f, 34},
    {"both", 0.5f, 2, 18},
    {"player_level_up", 1, 1.25f, 15},  // 0.25 / (1.25/64) = 12.8 frames
};
}  // namespace

class AnimatorSpeed : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, EventsMoveWithAnimatorAndStateSpeed) {
    const SpeedCase& c = GetParam();
    animator->speed = c.animatorSpeed;
    animator->SetFloat("Speed", c.speedParameter);
    Step();
    animator->SetTrigger("Attack");
    // The limit of 80 frames ends the loop if the event does not come; the last record is then not
    // "On" and the comparison below fails.
    while (currentFrame < 80 && std::none_of(records.begin(), records.end(), [](auto& r) { return r.what == "On"; }))
        Step();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), (Record{c.hitBoxOnFrame, "On"}));
}

// Each case name becomes part of a test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSpeed, ::testing::ValuesIn(kSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTakesIt) {
    Step();
    animator->SetTrigger("Attack");
    Step(20);
    animator->SetTrigger("Attack");  // mid-swing: nothing from Swing tests it
    Step(37);                        // frame 58: the swing ends
    EXPECT_TRUE(animator->GetBool("Attack"));
    records.clear();
    // Idle became the current state only when the fade ended on frame 58, so its own transition is
    // first tested on frame 59.
    Step();
    EXPECT_EQ(records, (std::vector<Record>{{59, "enter Swing"}}));
    EXPECT_FALSE(animator->GetBool("Attack"));

    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    // The swing entered on frame 59 ends on frame 115. The steps run to 129, which leaves 14 idle
    // frames in which a trigger that survived the reset would start a second swing.
    Step(70);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](auto& r) { return r.what == "enter Swing"; }), 1);
}

TEST_F(AnimatorTest, AnyStateTransitionFromEveryStateButItself) {
    Step();
    animator->SetTrigger("Attack");
    Step(20);
    records.clear();
    animator->SetTrigger("Hit");
    Step();  // frame 22: zero fade, the swing is left before the hurt state starts
    EXPECT_EQ(records, (std::vector<Record>{{22, "exit Swing"}, {22, "enter Hurt hurt"}}));
    EXPECT_EQ(animator->GetCurrentStateName(), "Hurt");

    // Hurt does not take this trigger. It is the one that fires on frame 55, the first frame after
    // Hurt has been left.
    animator->SetTrigger("Hit");
    Step(10);
    EXPECT_EQ(records.size(), 2u);  // no restart of Hurt from itself
    EXPECT_TRUE(animator->GetBool("Hit"));
    Step(23);  // Hurt is 0.5 s = 32 frames from 23: left at frame 54, then Hit fires again from Idle
    std::vector<Record> expected = {
        {22, "exit Swing"}, {22, "enter Hurt hurt"}, {54, "exit Hurt hurt"}, {55, "enter Hurt hurt"}};
    EXPECT_EQ(records, expected);
}

TEST_F(AnimatorTest, LayerWeightGatesEventsButNotHooks) {
    AnimatorLayer& upper = controller->AddLayer("Upper", 0.f);
    upper.states.push_back({});
    AnimatorState& hold = upper.states.back();
    hold.name = "Hold";
    hold.length = 0.5f;
    hold.loop = true;
    hold.events = {{0.f, "SendCustomEvent", "grip"}};
    hold.behaviours = {{"SwingHook", {{"tag", "upper"}}}};
    // Set again so that the animator takes in the second layer.
    animator->SetController(controller.get());

    EXPECT_EQ(animator->GetLayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.f);
    // With weight 0 the event at time 0 is held back on frame 1 and again at the new lap on frame
    // 32, yet the enter hook runs.
    Step(40);
    EXPECT_EQ(records, (std::vector<Record>{{1, "enter Hold upper"}}));

    animator->SetLayerWeight(1, 1.f);
    records.clear();
    Step(40);  // the loop of 32 frames starts again at frame 64
    EXPECT_EQ(records, (std::vector<Record>{{64, "Custom:grip"}}));

    LogCapture log;
    // Only layers 0 and 1 exist, so the setter with 2 and the getter with -1 log one error each,
    // and the getter answers 0.
    animator->SetLayerWeight(2, 1.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(-1), 0.f);
    EXPECT_EQ(log.Errors(), 2);
}

TEST_F(AnimatorTest, LoopingStateSendsItsEventsEveryLap) {
    controller->layers[0].states[0].events = {{0.f, "SendCustomEvent", "step"}, {0.5f, "SendCustomEvent", "step2"}};
    animator->SetController(controller.get());
    // A state advances in the frame it is entered: the clock reads k/64 after frame k.
    Step(128);  // Idle is 1 s: 0.0 at frames 1, 64, 128; 0.5 at 32, 96
    // The end of one lap and the start of the next are the same moment, so on frame 64 the event
    // at 0 is sent once, not twice.
    std::vector<Record> expected = {{1, "Custom:step"},  {32, "Custom:step2"}, {64, "Custom:step"},
                                    {96, "Custom:step2"}, {128, "Custom:step"}};
    EXPECT_EQ(records, expected);
}

TEST_F(AnimatorTest, DisabledAnimatorFiresNothingAndRestartsFromDefaults) {
    Step();
    animator->SetTrigger("Attack");
    animator->SetBool("Moving", true);
    Step(10);
    // This is frame 11, before the "On" that was due on frame 18. Disabling runs no exit hook
    // either, so the list stays at one record.
    animator->SetEnabled(false);
    Step(80);
    EXPECT_EQ(records, (std::vector<Record>{{2, "enter Swing"}}));
    EXPECT_EQ(animator->GetCurrentStateName(), "Swing");  // frozen where it was

    animator->SetEnabled(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Moving"));
    Step(80);
    // The restart adds no "exit Swing", and no trigger is left over to start another swing.
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(AnimatorTest, ReactivatedObjectStartsAgainFromTheDefaultState) {
    animator->Play("Swing");
    Step(20);
    // Played before the frame's step, the swing takes that frame's time: 0.25 s at frame 16.
    EXPECT_EQ(records, (std::vector<Record>{{1, "enter Swing"}, {16, "On"}}));
    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    records.clear();
    // The third argument is the starting point in parts of the state's length, here 32 frames into
    // the 1 s swing.
    animator->Play("Swing", 0, 0.5f);
    Step();
    // Idle is never entered: the play comes before the first step. Starting at 0.5 sends the
    // event lying exactly there.
    EXPECT_EQ(records, (std::vector<Record>{{21, "enter Swing"}, {21, "Off"}}));
    Step(12);  // 0.5 + 13/64 = 0.703; the event at 0.8 lies ahead
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(AnimatorTest, PlaySwitchesStatesAndRunsTheirHooks) {
    Step();
    animator->Play("Hurt");
    Step();
    EXPECT_EQ(records, (std::vector<Record>{{2, "enter Hurt hurt"}}));
    animator->Play("Swing");
    Step();
    EXPECT_EQ(records.back(), (Record{3, "enter Swing"}));
    // The exit hook of the old state runs before the enter hook of the new one, in the same frame.
    // Idle has no hook, so the first switch noted only an entry.
    EXPECT_EQ(records[1], (Record{3, "exit Hurt hurt"}));
    LogCapture log;
    animator->Play("Dance");
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(AnimatorTest, ClipLengthsByName) {
    EXPECT_FLOAT_EQ(animator->GetClipLength("Swing"), 1.f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("Hurt"), 0.5f);
    auto lengths = animator->GetClipLengths();
    ASSERT_EQ(lengths.size(), 3u);
    // The list follows the order in which the states were added, so Hurt comes third.
    EXPECT_EQ(lengths[2], (std::pair<std::string, float>{"Hurt", 0.5f}));
    LogCapture log;
    EXPECT_FLOAT_EQ(animator->GetClipLength("Summon"), 0.f);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(AnimatorTest, ParametersByTypeAndUnknownNames) {
    animator->SetFloat("Speed", 1.5f);
    animator->SetInteger("Combo", 3);
    animator->SetBool("Moving", true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Combo"), 3);
    EXPECT_TRUE(animator->GetBool("Moving"));
    EXPECT_TRUE(animator->HasParameter("Hit"));
    LogCapture log;
    animator->SetBool("Sleep", true);       // not in this controller
    animator->SetFloat("Moving", 2.f);      // wrong type
    EXPECT_FALSE(animator->GetBool("Sleep"));
    // Setting and reading an unknown name each log a warning, hence two. The write of the wrong
    // type leaves the Bool as it was.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sleep"), 2);
    EXPECT_TRUE(animator->GetBool("Moving"));
}

TEST_F(AnimatorTest, CallbacksMayDisableOrDestroyTheAnimator) {
    // Put in front to keep the events in time order. 0.1 s is 6.4 frames, so it is sent on frame
    // 7, and the "On" at 0.25 s must no longer follow.
    controller->layers[0].states[1].events.insert(controller->layers[0].states[1].events.begin(),
                                                  {0.1f, "SwitchOff", ""});
    animator->SetController(controller.get());
    animator->Play("Swing");
    Step(40);
    EXPECT_EQ(records, (std::vector<Record>{{1, "enter Swing"}, {7, "SwitchOff"}}));

    // Both animators use this same controller, but the hero's is disabled by now, so only the new
    // one gets to Vanish.
    controller->layers[0].states[1].events[0].functionName = "Vanish";
    SceneObject* other = world.CreateObject("Other");
    other->AddComponent<SwingReceiver>();
    Animator* a2 = other->AddComponent<Animator>();
    a2->SetController(controller.get());
    // Turns false once the component is destroyed, whereas the plain pointer must not be used
    // after the steps below.
    Ref<Animator> ref(a2);
    a2->Play("Swing");
    Step(40);
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, UnknownHookTypeIsReportedAndSkipped) {
    controller->layers[0].states[0].behaviours = {{"NoSuchHook", nlohmann::json::object()}};
    LogCapture log;
    animator->SetController(controller.get());
    EXPECT_TRUE(log.Contains("NoSuchHook"));
    // The unknown hook does not stop the layer from stepping, and Idle has no events, so nothing
    // is noted.
    Step(5);
    EXPECT_TRUE(records.empty());
}

TEST_F(AnimatorTest, ExitTimeWithConditionsWaitsForBoth) {
    AnimatorTransition& t = controller->AddTransition(0, "Hurt", "Swing", 0.f);
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    // Combo has to be greater than 1, and 2 passes. The exit time of 0.5 in a state of 0.5 s lies
    // at 0.25 s, half way to the plain recovery.
    t.conditions = {AnimatorController::Condition(AnimatorConditionMode::Greater, "Combo", 1)};
    // Put it before the plain recovery so it is tried first.
    std::swap(controller->layers[0].states[2].transitions[0], controller->layers[0].states[2].transitions[1]);
    animator->SetController(controller.get());
    animator->SetInteger("Combo", 2);
    animator->Play("Hurt");
    Step(17);  // enters at 1, clock 16/64 = 0.5 at frame 17
    EXPECT_EQ(animator->GetCurrentStateName(), "Swing");
}

// Weights outside 0 to 1 are pulled to the nearer end: 1.5 reads back as 1, and -1 as 0.
TEST(MultiAimConstraint, WeightIsClamped) {
    World world;
    auto* c = world.CreateObject("Rig")->AddComponent<MultiAimConstraint>();
    c->SetWeight(1.5f);
    EXPECT_FLOAT_EQ(c->GetWeight(), 1.f);
    c->SetWeight(-1);
    EXPECT_FLOAT_EQ(c->GetWeight(), 0.f);
    SceneObject* target = world.CreateObject("Target");
    c->SetTarget(target->GetTransform());
    EXPECT_EQ(c->GetTarget(), target->GetTransform());
}
