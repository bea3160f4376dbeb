// The lifecycle contract of scene objects and behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

std::vector<std::string> journal;

struct Probe : Behaviour {
    std::string tag;
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

Probe* AddProbe(SceneObject* o, std::string tag) {
    auto* p = o->AddComponent<Probe>();
    p->tag = std::move(tag);
    return p;
}

struct LifecycleTest : WorldTest {
    void SetUp() override { journal.clear(); }
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentThenStartBeforeFirstUpdate) {
    SceneObject* o = world.CreateObject("a");
    journal.push_back("before");
    // The tag is set after AddComponent returns, so the hooks that ran inside it log "".
    AddProbe(o, "p");
    EXPECT_EQ(journal, (std::vector<std::string>{"before", ".Awake", ".OnEnable"}));
    journal.clear();
    world.Step(0.01f);  // below one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
    journal.clear();
    world.Step(0.01f);  // crosses 0.02: one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    SceneObject* o = world.CreateObject("a");
    o->SetActive(false);
    AddProbe(o, "p");
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    journal.clear();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenButKeepsTheirOwnFlag) {
    SceneObject* parent = world.CreateObject("parent");
    SceneObject* child = world.CreateObject("child", parent->GetTransform());
    AddProbe(child, "c");
    journal.clear();
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_EQ(child->DeactivationCount(), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndThenDisableAndDestroy) {
    SceneObject* o = world.CreateObject("a");
    AddProbe(o, "p");
    Ref<SceneObject> ref(o);
    world.Step(0.005f);
    journal.clear();
    world.Destroy(o);
    EXPECT_TRUE(ref);  // still answers until the frame's end
    EXPECT_TRUE(o->IsDestroying());
    world.Step(0.005f);
    EXPECT_FALSE(ref);
    // It was still updated in its last frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateAndSingleComponent) {
    SceneObject* o = world.CreateObject("a");
    Probe* keep = AddProbe(o, "keep");
    Probe* drop = AddProbe(o, "drop");
    Ref<Probe> dropRef(drop), keepRef(keep);
    journal.clear();
    world.Destroy(drop);
    world.Step(0.005f);
    EXPECT_FALSE(dropRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(o->GetComponent<Probe>(), keep);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "drop.OnDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "keep.OnDestroy"), journal.end());

    Ref<SceneObject> objRef(o);
    world.DestroyImmediate(o);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(keepRef);
}

TEST_F(LifecycleTest, SwitchingItselfOffInsideAwakeSkipsTheRestOfThePass) {
    struct SwitchOff : Behaviour {
        void Awake() override { GetSceneObject()->SetActive(false); }
    };
    SceneObject* root = world.CreateObjectUnwoken("root", nullptr);
    SceneObject* a = world.CreateObjectUnwoken("a", root->GetTransform());
    SceneObject* achild = world.CreateObjectUnwoken("a.child", a->GetTransform());
    SceneObject* b = world.CreateObjectUnwoken("b", root->GetTransform());
    a->AddComponent<SwitchOff>();
    AddProbe(a, "a");
    AddProbe(achild, "ac");
    AddProbe(b, "b");
    world.Wake(root);
    // a's Probe and a's child never woke; b did.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    journal.clear();
    a->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "ac.Awake", "ac.OnEnable"}));
}

TEST_F(LifecycleTest, EarlierHookCanHideALaterObjectBeforeItWakes) {
    SceneObject* root = world.CreateObjectUnwoken("root", nullptr);
    SceneObject* setup = world.CreateObjectUnwoken("setup", root->GetTransform());
    SceneObject* island = world.CreateObjectUnwoken("island", root->GetTransform());
    AddProbe(island, "island");
    struct Hider : Behaviour {
        Ref<SceneObject> target;
        void Awake() override {
            // finds the object although it has not woken yet
            SceneObject* t = GetWorld().Find("island", true);
            if (t) t->SetActive(false);
        }
    };
    setup->AddComponent<Hider>();
    world.Wake(root);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(island->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisableInsideOwnOnEnableGetsOnDisableInThatCall) {
    struct SelfOff : Behaviour {
        void OnEnable() override {
            journal.push_back("OnEnable");
            GetSceneObject()->SetActive(false);
            journal.push_back("after SetActive");
        }
        void OnDisable() override { journal.push_back("OnDisable"); }
    };
    SceneObject* o = world.CreateObject("a");
    o->AddComponent<SelfOff>();
    EXPECT_EQ(journal, (std::vector<std::string>{"OnEnable", "OnDisable", "after SetActive"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            AddProbe(GetWorld().CreateObject("spawned"), "s");
        }
    };
    world.CreateObject("spawner")->AddComponent<Spawner>();
    world.Step(0.005f);
    // The hooks inside AddComponent logged an empty tag; no Start or Update this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{".Awake", ".OnEnable"}));
    journal.clear();
    world.Step(0.005f);
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndNoStartUntilEnabled) {
    SceneObject* o = world.CreateObject("a");
    Probe* p = AddProbe(o, "p");
    p->SetEnabled(false);
    journal.clear();
    world.Step(0.005f);
    EXPECT_TRUE(journal.empty());
    p->SetEnabled(true);
    world.Step(0.005f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    world.CreateObject("t")->AddComponent<Thrower>();
    AddProbe(world.CreateObject("a"), "p");
    journal.clear();
    world.Step(0.005f);
    EXPECT_EQ(log.Count(LogLevel::Exception, "boom"), 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "p.Update"), journal.end());
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = world.CreateObject("c")->AddComponent<Counter>();
    world.Step(0.001f);  // Start
    world.GetTime().timeScale = 0.5f;
    world.StepSeconds(1.f, 0.01f);  // 0.5 s of game time
    EXPECT_NEAR(c->steps, 25, 1);
    world.GetTime().timeScale = 0.f;
    int before = c->steps;
    world.StepFrames(30, 0.05f);
    EXPECT_EQ(c->steps, before);
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyIsFlushedSameFrame) {
    struct Chain : Behaviour {
        Ref<SceneObject> next;
        void OnDestroy() override {
            if (next) GetWorld().Destroy(next.Get());
        }
    };
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b");
    a->AddComponent<Chain>()->next = b;
    Ref<SceneObject> rb(b);
    world.Destroy(a);
    world.Step(0.005f);
    EXPECT_FALSE(rb);
}
