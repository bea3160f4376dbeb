/*
 * Reads an animator controller from JSON text through the reflection archive, runs it on an
 * Animator in a test world and writes it back, so one record covers the round trip. A probe hook,
 * registered by name, reports through two globals because the test never holds the hook itself.
 * The second test builds a controller in code with names that match nothing and looks for them in
 * the captured log.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

int rigWeightEnters = 0;
float lastWeight = 0;

// Reads its fields through the same archive as every content record.
class ChangeRigWeightProbe : public StateMachineBehaviour {
public:
    // Reading and writing both go through this one method, so the key here has to match the one
    // under "fields" in the JSON.
    template <class Archive> void Fields(Archive& a) { a("weight", weight); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        rigWeightEnters++;
        lastWeight = weight;
    }
    // The default differs from the 0.75 in the JSON, so a field that was not read shows up as 0.
    float weight = 0;
};

// Attack stands before Idle to tell the named default from the first state, and its clip name
// differs from its state name to tell the two lookups apart.
const char* kControllerJson = R"({
  "parameters": [
    {"name": "Attack", "type": "Trigger"},
    {"name": "Move", "type": "Bool", "defaultBool": true}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Attack", "clip": "Enemy Attack", "length": 0.5,
       "events": [{"time": 0.25, "functionName": "AttackTriggerOn"}],
       "behaviours": [{"type": "ChangeRigWeightProbe", "fields": {"weight": 0.75}}],
       "transitions": [{"destinationState": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
      {"name": "Idle", "length": 2, "loop": true,
       "transitions": [{"destinationState": "Attack", "duration": 0,
                        "conditions": [{"mode": "If", "parameter": "Attack"}]}]}
    ]
  }]
})";

}  // namespace

using AnimatorControllerContentTest = testing_support::WorldTest;

TEST_F(AnimatorControllerContentTest, ReadsFromContentAndRuns) {
    StateMachineBehaviours::Register<ChangeRigWeightProbe>("ChangeRigWeightProbe");
    rigWeightEnters = 0;
    AnimatorController controller;
    ReadContext context("Animation/Enemy.json");
    JsonPath root;
    auto json = nlohmann::json::parse(kControllerJson);
    JsonReader reader(json, context, root);
    controller.Fields(reader);
    ASSERT_FALSE(context.Failed());
    ASSERT_EQ(controller.layers.size(), 1u);
    EXPECT_EQ(controller.parameters[0].type, AnimatorParameterType::Trigger);
    EXPECT_FLOAT_EQ(controller.FindClipLength("Enemy Attack"), 0.5f);

    auto* animator = world.CreateObject("Enemy")->AddComponent<Animator>();
    animator->SetController(&controller);
    EXPECT_TRUE(animator->GetBool("Move"));
    world.Step(1.f / 64.f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");  // the named default, not the first state
    animator->SetTrigger("Attack");
    world.Step(1.f / 64.f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Attack");
    EXPECT_EQ(rigWeightEnters, 1);
    EXPECT_FLOAT_EQ(lastWeight, 0.75f);
    // Attack lasts 0.5 s, which is 32 frames of 1/64 s, so its exit time of 1 is reached on the
    // last of these steps.
    world.StepFrames(32, 1.f / 64.f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    // Written back, the hook keeps its fields.
    nlohmann::ordered_json out;
    WriteContext wc;
    JsonWriter writer(out, wc);
    controller.Fields(writer);
    // 0.75 is exact as a float, so the comparison with a double needs no tolerance.
    EXPECT_EQ(out["layers"][0]["states"][0]["behaviours"][0]["fields"]["weight"], 0.75);
    EXPECT_EQ(out["parameters"][1]["type"], "Bool");
}

TEST_F(AnimatorControllerContentTest, NamesThatLeadNowhereAreReported) {
    AnimatorController controller;
    controller.SetName("Broken");
    controller.AddParameter("Attack", AnimatorParameterType::Trigger);
    controller.AddState(0, "Idle", 1.f, true);
    controller.AddTransition(0, "Idle", "Swing").conditions = {
        AnimatorController::Condition(AnimatorConditionMode::If, "Atack")};
    controller.layers[0].defaultState = "Sleep";
    // SetController reports the names, so the capture has to be in place before it.
    LogCapture log;
    auto* animator = world.CreateObject("Npc")->AddComponent<Animator>();
    animator->SetController(&controller);
    EXPECT_TRUE(log.Contains("unknown state 'Swing'"));
    EXPECT_TRUE(log.Contains("unknown parameter 'Atack'"));
    EXPECT_TRUE(log.Contains("no default state 'Sleep'"));
    world.StepFrames(5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}
