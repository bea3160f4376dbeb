// The lifecycle contract of scene objects and behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

// Shared by the hooks of all probes. Entries land in call order, so comparing the whole vector
// checks the order of the hooks and also that no other hook was logged.
std::vector<std::string> journal;

// Logs each hook as tag plus hook name. The tag is read when the hook runs, not when the component
// is added, so a hook that runs before the tag is set logs a bare ".Awake".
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

// On an active object Awake and OnEnable have already run by the time the tag is stored. On an
// inactive or unwoken one they run later and carry the tag, which is why the expected strings
// differ between tests.
Probe* AddProbe(SceneObject* o, std::string tag) {
    auto* p = o->AddComponent<Probe>();
    p->tag = std::move(tag);
    return p;
}

struct LifecycleTest : WorldTest {
    // The journal outlives the fixture, since it sits at namespace scope. Without this, entries of
    // the previous test would show up in the next one's comparison.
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
    // Start belongs to the first stepped frame only: the second step below logs no p.Start. That
    // step also shows FixedUpdate coming ahead of Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
    journal.clear();
    world.Step(0.01f);  // crosses 0.02: one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

// Awake happens once in a component's life, OnEnable on each activation. Adding a component to an
// inactive object runs neither, so the tag is in place when they finally run and the entries read
// "p.Awake", not ".Awake".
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
    // Only the parent's flag changes. The child still answers true for its own flag, but its state
    // in the hierarchy also depends on its ancestors, so it turns false and OnDisable runs.
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    // The count goes up although SetActive was never called on the child itself: losing the parent
    // counts as a deactivation.
    EXPECT_EQ(child->DeactivationCount(), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndThenDisableAndDestroy) {
    SceneObject* o = world.CreateObject("a");
    AddProbe(o, "p");
    Ref<SceneObject> ref(o);
    // This step gets Start out of the way, so the journal of the last frame holds just the updates
    // and the teardown. Two steps of 0.005 come to 0.01, below the 0.02 fixed step, so no
    // FixedUpdate appears either.
    world.Step(0.005f);
    journal.clear();
    world.Destroy(o);
    EXPECT_TRUE(ref);  // still answers until the frame's end
    EXPECT_TRUE(o->IsDestroying());
    world.Step(0.005f);
    // The Ref turns false once the object is gone. The raw pointer does not, so after this step
    // only the Ref may be asked.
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
    // Destroying a component takes that component alone: the object and its other Probe stay, and
    // GetComponent still finds the one that is left.
    world.Destroy(drop);
    world.Step(0.005f);
    EXPECT_FALSE(dropRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(o->GetComponent<Probe>(), keep);
    // Searched for rather than compared as a whole, because the step also logs the ordinary frame
    // hooks of the probes.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "drop.OnDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "keep.OnDestroy"), journal.end());

    Ref<SceneObject> objRef(o);
    // No step follows: the object and its remaining component must both be gone when this call
    // returns, unlike with Destroy.
    world.DestroyImmediate(o);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(keepRef);
}

// SwitchOff is added to a before the Probe, so its Awake runs first and turns the object off while
// the rest of a's components and children are still waiting for theirs.
TEST_F(LifecycleTest, SwitchingItselfOffInsideAwakeSkipsTheRestOfThePass) {
    struct SwitchOff : Behaviour {
        void Awake() override { GetSceneObject()->SetActive(false); }
    };
    // Unwoken objects take components and children without running hooks, so the whole tree can be
    // built before Wake starts the callbacks from the root.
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
    // SwitchOff has had its Awake already and does not get it again, so the object stays on this
    // time. The probes that were passed over now get their first Awake, a's own before its
    // child's.
    a->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "ac.Awake", "ac.OnEnable"}));
}

// The setup object is created before the island under the same root, so its Awake comes first and
// the island is switched off before its own turn. Its Probe must then log nothing at all.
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
            // Find may give null, so the result is tested before use.
            if (t) t->SetActive(false);
        }
    };
    setup->AddComponent<Hider>();
    world.Wake(root);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(island->ActiveInHierarchy());
}

// SetActive calls the hooks before it returns, even from within OnEnable. OnDisable therefore
// lands between the two entries that surround the call, not after OnEnable has finished.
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
            // Spawns once only. Without the flag the second step would create another object,
            // whose empty-tag entries would mix into the journal.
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
    // The tag was set in the previous frame after AddComponent returned, so these entries carry
    // it. Awake and OnEnable are not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndNoStartUntilEnabled) {
    SceneObject* o = world.CreateObject("a");
    Probe* p = AddProbe(o, "p");
    // The probe was added to an active object, so it is already awake and enabled. Disabling it
    // before any step leaves Start pending, and the clear below drops what has been logged so far.
    p->SetEnabled(false);
    journal.clear();
    world.Step(0.005f);
    EXPECT_TRUE(journal.empty());
    p->SetEnabled(true);
    world.Step(0.005f);
    // The delayed Start is not lost: it comes after OnEnable and still before the first Update.
    // Awake is missing because it ran when the component was added.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    // Created ahead of the probe's object, so that the probe's Update in the journal shows the
    // frame carrying on despite the throw.
    world.CreateObject("t")->AddComponent<Thrower>();
    AddProbe(world.CreateObject("a"), "p");
    journal.clear();
    world.Step(0.005f);
    // One throw in one frame gives one log entry, which contains the text of the exception.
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
    // 1 s of frames at 0.01 s is 100 frames. At half scale each adds 0.005 s of game time, 0.5 s
    // in all, and 0.5 / 0.02 gives 25 fixed steps. The tolerance of one covers rounding and the
    // time left over from the first step.
    world.StepSeconds(1.f, 0.01f);  // 0.5 s of game time
    EXPECT_NEAR(c->steps, 25, 1);
    world.GetTime().timeScale = 0.f;
    int before = c->steps;
    // At scale zero 30 frames of 0.05 s add no game time, so the count must not move, although 1.5
    // s have been stepped.
    world.StepFrames(30, 0.05f);
    EXPECT_EQ(c->steps, before);
}

// The second Destroy is called while the queue of the frame's end is being worked off. That pass
// has to take up entries added during it, or b would live on for another frame.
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

// A destroyed object takes the children it has when Destroy is called, whatever moved in or
// out of its tree before: all of them answer IsDestroying at once, and at the frame's end
// each gets OnDisable, then OnDestroy, in hierarchy order (parents before children).
TEST_F(LifecycleTest, DestroyTakesTheTreeAsItStandsInHierarchyOrder) {
    // The probe's tag equals the object's name, so a journal entry tells which object it came
    // from. A null parent makes a root.
    auto make = [&](const char* name, SceneObject* parent) {
        SceneObject* o = world.CreateObject(name, parent ? parent->GetTransform() : nullptr);
        AddProbe(o, name);
        return o;
    };
    SceneObject* p = make("p", nullptr);
    SceneObject* left = make("left", p);  // leaves before the destroy
    SceneObject* c = make("c", p);
    SceneObject* g = make("g", c);
    SceneObject* lone = make("lone", nullptr);
    SceneObject* k = make("k", lone);  // moves into p: lone is left without children
    left->GetTransform()->SetParent(nullptr);
    // k becomes the last child of p, after c and c's own child g. The depth-first order of the
    // tree is then p, c, g, k, which the teardown must follow.
    k->GetTransform()->SetParent(p->GetTransform());
    world.Step(0.005f);
    journal.clear();

    world.Destroy(p);
    for (SceneObject* o : {p, c, g, k}) EXPECT_TRUE(o->IsDestroying()) << o->GetName();
    for (SceneObject* o : {left, lone}) EXPECT_FALSE(o->IsDestroying()) << o->GetName();
    // Refs are taken before the step because the raw pointers in the first list are dangling after
    // it.
    std::vector<Ref<SceneObject>> doomed{p, c, g, k}, kept{left, lone};
    // Read after Destroy but before the step: queued objects still count, so the drop of four
    // happens at the frame's end.
    const size_t before = world.ObjectCount();
    world.Step(0.005f);

    // The objects are updated in their last frame too. Keeping only entries with ".On" leaves
    // OnDisable and OnDestroy, and shows that the whole tree is disabled before the first
    // OnDestroy.
    std::vector<std::string> teardown;
    for (const auto& e : journal)
        if (e.find(".On") != std::string::npos) teardown.push_back(e);
    EXPECT_EQ(teardown, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "g.OnDisable", "k.OnDisable",
                                                  "p.OnDestroy", "c.OnDestroy", "g.OnDestroy", "k.OnDestroy"}));
    for (auto& r : doomed) EXPECT_FALSE(r);
    for (auto& r : kept) EXPECT_TRUE(r);
    EXPECT_EQ(world.ObjectCount(), before - 4);

    // The childless one that lost its child goes alone; a child given to it later goes too.
    Ref<SceneObject> late = make("late", lone);
    world.Destroy(lone);
    EXPECT_TRUE(late->IsDestroying());
    EXPECT_FALSE(left->IsDestroying());
    world.Step(0.005f);
    EXPECT_FALSE(late);
    EXPECT_FALSE(kept[1]);
    EXPECT_TRUE(kept[0]);
}

// Slots of freed objects are taken by new ones, in this world or another: the newcomer
// starts clean (no name, a new instance id, updated once per frame of its own world, never by
// the world that listed the slot's last occupant).
TEST_F(LifecycleTest, AFreedSlotServesTheNextObjectAsNew) {
    struct Count : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    struct Named : Behaviour {};
    // Several rounds, so that slots freed by earlier ones, including those of the other world that
    // ends with each round, come up for reuse as well.
    for (int round = 0; round < 3; ++round) {
        SceneObject* o = world.CreateObject("old");
        // The component gets a name of its own, so a leftover would show in the empty-name checks
        // below.
        o->AddComponent<Count>()->SetName("counter");
        world.Step(0.005f);
        const int64_t oldId = o->GetInstanceID();
        world.DestroyImmediate(o);

        World other;  // made after the free, so its first objects may take the freed slots
        SceneObject* there = other.CreateObject("");
        Count* counted = there->AddComponent<Count>();
        Named* plain = there->AddComponent<Named>();
        EXPECT_EQ(there->GetName(), "");
        EXPECT_EQ(counted->GetName(), "");
        EXPECT_EQ(plain->GetName(), "");
        // Ids keep growing and do not belong to the slot, so an old id can't come to mean the
        // newcomer.
        EXPECT_GT(counted->GetInstanceID(), oldId);
        SceneObject* here = world.CreateObject("here");
        Count* local = here->AddComponent<Count>();
        // Both worlds take turns. If one still listed a slot that the other now uses, the
        // component there would be updated twice per round and the count would pass 3.
        for (int i = 0; i < 3; ++i) {
            other.Step(0.005f);
            world.Step(0.005f);
        }
        EXPECT_EQ(counted->updates, 3) << round;
        EXPECT_EQ(local->updates, 3) << round;
        // Switching off and on again must leave the component listed once: one more step makes 4
        // updates, not 5.
        local->SetEnabled(false);
        local->SetEnabled(true);
        world.Step(0.005f);
        EXPECT_EQ(local->updates, 4) << round;
        world.DestroyImmediate(here);
    }
}

// A freed slot's last name, short or long, never shows through its next occupant, whatever
// that one is called and however often it is renamed.
TEST_F(LifecycleTest, AFreedSlotForgetsItsName) {
    // Forty characters are past the inline buffer of the common std::string implementations, so
    // the cases cover short names as well as long ones.
    const std::string longName(40, 'x');
    struct Case {
        std::string old, next;
    };
    for (const Case& c : std::vector<Case>{{"o", ""}, {longName, ""}, {longName, "b"}, {"o", longName}, {"", "b"}}) {
        SceneObject* o = world.CreateObject(c.old);
        // Object and component are named separately, so both slots are left with an old name
        // before they are freed.
        AddProbe(o, "p")->SetName(c.old);
        world.DestroyImmediate(o);
        SceneObject* fresh = world.CreateObject(c.next);
        EXPECT_EQ(fresh->GetName(), c.next) << c.old;
        // "q" is the probe's tag, not its name. The new component, like the transform below, must
        // have an empty name whatever its object is called.
        EXPECT_EQ(AddProbe(fresh, "q")->GetName(), "") << c.old;
        EXPECT_EQ(fresh->GetTransform()->GetName(), "") << c.old;
        fresh->SetName("");
        EXPECT_EQ(fresh->GetName(), "") << c.old;
        fresh->SetName("again");
        EXPECT_EQ(fresh->GetName(), "again") << c.old;
        world.DestroyImmediate(fresh);
    }
}

// An object queued for the frame's end and then freed at once leaves a stale entry behind:
// the newcomer that takes its slot before the frame ends is not destroyed in its place.
TEST_F(LifecycleTest, TheSlotOfAQueuedObjectFreedEarlyIsNotDestroyedTwice) {
    SceneObject* o = world.CreateObject("a");
    AddProbe(o, "old");
    world.Destroy(o);
    world.DestroyImmediate(o);
    SceneObject* next = world.CreateObject("b");
    AddProbe(next, "new");
    Ref<SceneObject> nextRef(next);
    // The newcomer must not take over the destroying state that its predecessor got from Destroy.
    EXPECT_FALSE(next->IsDestroying());
    journal.clear();
    world.Step(0.005f);
    EXPECT_TRUE(nextRef);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "new.OnDestroy"), 0);
}

// Switching an object on or off walks the components and children it has when the walk
// begins; a hook of the first component may take some away, add some or move them before
// their turn: each one left gets its callbacks once, in order, and none that went does.
TEST_F(LifecycleTest, HooksThatChangeTheObjectDuringItsWalkAreFollowed) {
    // Raw pointers to the pieces of one case. The action of a case may free some of them, so after
    // it has run they can't be used without a check.
    struct Parts {
        SceneObject* o;
        Probe* p1;
        Probe* p2;
        SceneObject* kids[3];
        SceneObject* away;  // an inactive root to move children under
    };
    // Runs one action from inside the walk. It is the first component added, so the action happens
    // before the walk reaches p1, p2 or the children.
    struct Hook : Behaviour {
        std::function<void()> onEnable, onDisable;
        void OnEnable() override {
            journal.push_back("hook.OnEnable");
            // The action is moved out and the member emptied before the call. It therefore runs
            // once even if it triggers the hook again, and the local keeps it alive when it
            // destroys this very component.
            if (auto f = std::exchange(onEnable, nullptr)) f();
        }
        void OnDisable() override {
            journal.push_back("hook.OnDisable");
            if (auto f = std::exchange(onDisable, nullptr)) f();
        }
    };
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        bool switchingOff;
        std::function<void(World&, Parts&)> act;
        V expected;
    };
    // Children follow the object's components, each with Awake and OnEnable together before the
    // next child starts.
    const V kidsOn{"k0.Awake", "k0.OnEnable", "k1.Awake", "k1.OnEnable", "k2.Awake", "k2.OnEnable"};
    auto on = [&](V head, V tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // A part destroyed before it ever woke logs nothing, not even OnDestroy. When switching off, a
    // later part is still enabled and gets OnDisable and OnDestroy inside the hook. A component
    // added by the hook runs its callbacks within AddComponent, with an empty tag, and is not
    // visited again. A child made a root becomes active at once, ahead of p1.
    const std::vector<Case> cases{
        {"nothing changes", false, [](World&, Parts&) {},
         on({"hook.OnEnable", "p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable"}, kidsOn)},
        {"a later component destroyed at once", false, [](World& w, Parts& p) { w.DestroyImmediate(p.p1); },
         on({"hook.OnEnable", "p2.Awake", "p2.OnEnable"}, kidsOn)},
        {"a later component queued for destruction", false, [](World& w, Parts& p) { w.Destroy(p.p1); },
         on({"hook.OnEnable", "p2.Awake", "p2.OnEnable"}, kidsOn)},
        {"a component added", false, [](World&, Parts& p) { AddProbe(p.o, "")->tag = "added"; },
         on({"hook.OnEnable", ".Awake", ".OnEnable", "p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable"}, kidsOn)},
        {"a later child destroyed at once", false, [](World& w, Parts& p) { w.DestroyImmediate(p.kids[1]); },
         {"hook.OnEnable", "p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "k0.Awake", "k0.OnEnable",
          "k2.Awake", "k2.OnEnable"}},
        {"a later child moved under an inactive parent", false,
         [](World&, Parts& p) { p.kids[1]->GetTransform()->SetParent(p.away->GetTransform()); },
         {"hook.OnEnable", "p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "k0.Awake", "k0.OnEnable",
          "k2.Awake", "k2.OnEnable"}},
        {"a later child made a root", false, [](World&, Parts& p) { p.kids[2]->GetTransform()->SetParent(nullptr); },
         {"hook.OnEnable", "k2.Awake", "k2.OnEnable", "p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable",
          "k0.Awake", "k0.OnEnable", "k1.Awake", "k1.OnEnable"}},
        {"the children's order changed", false,
         [](World&, Parts& p) { p.kids[2]->GetTransform()->SetAsFirstSibling(); },
         {"hook.OnEnable", "p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "k2.Awake", "k2.OnEnable",
          "k0.Awake", "k0.OnEnable", "k1.Awake", "k1.OnEnable"}},
        {"the object destroyed at once", false, [](World& w, Parts& p) { w.DestroyImmediate(p.o); },
         {"hook.OnEnable", "hook.OnDisable"}},
        {"switching off: a later component destroyed at once", true,
         [](World& w, Parts& p) { w.DestroyImmediate(p.p1); },
         {"hook.OnDisable", "p1.OnDisable", "p1.OnDestroy", "p2.OnDisable", "k0.OnDisable", "k1.OnDisable",
          "k2.OnDisable"}},
        {"switching off: a later child destroyed at once", true,
         [](World& w, Parts& p) { w.DestroyImmediate(p.kids[1]); },
         {"hook.OnDisable", "k1.OnDisable", "k1.OnDestroy", "p1.OnDisable", "p2.OnDisable", "k0.OnDisable",
          "k2.OnDisable"}},
        {"switching off: the object destroyed at once", true, [](World& w, Parts& p) { w.DestroyImmediate(p.o); },
         {"hook.OnDisable", "p1.OnDestroy", "p2.OnDestroy", "k0.OnDestroy", "k1.OnDestroy", "k2.OnDestroy"}},
    };
    for (const Case& c : cases) {
        Parts p{};
        p.away = world.CreateObject("away");
        p.away->SetActive(false);
        p.o = world.CreateObject("o");
        // Switched off before anything is added, so components and children stay unwoken, and each
        // tag is set before its probe logs.
        p.o->SetActive(false);
        auto* hook = p.o->AddComponent<Hook>();
        p.p1 = AddProbe(p.o, "p1");
        p.p2 = AddProbe(p.o, "p2");
        for (int i = 0; i < 3; ++i) {
            p.kids[i] = world.CreateObject("k", p.o->GetTransform());
            AddProbe(p.kids[i], "k" + std::to_string(i));
        }
        // Switching off needs parts that are awake and enabled, so the object is turned on first.
        // The action is installed afterwards and the journal cleared below, which keeps this
        // activation out of the result.
        if (c.switchingOff) {
            p.o->SetActive(true);
            hook->onDisable = [&] { c.act(world, p); };
        } else {
            hook->onEnable = [&] { c.act(world, p); };
        }
        // Two cases destroy the object during the call below, so the Ref decides whether there is
        // still something to free.
        Ref<SceneObject> self(p.o);
        journal.clear();
        p.o->SetActive(!c.switchingOff);
        std::vector<std::string> callbacks;
        for (const auto& e : journal)
            if (e.find(".Awake") != std::string::npos || e.find(".On") != std::string::npos) callbacks.push_back(e);
        EXPECT_EQ(callbacks, c.expected) << c.name;
        if (self) world.DestroyImmediate(p.o);
        // This also frees a child that a case has moved under the inactive root.
        world.DestroyImmediate(p.away);
        // Works off what a case has queued, so that nothing is carried into the next one.
        world.Step(0.005f);
    }
}
