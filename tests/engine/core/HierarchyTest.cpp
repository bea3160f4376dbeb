// Transforms, lookups, messages, events and scenes.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
// Derived is there to be found through its base class, and Other is a type unrelated to both.
struct Base : Behaviour {};
struct Derived : Base {};
struct Other : Behaviour {};

// Compares each axis with a small tolerance, since positions that pass through a rotation pick up
// rounding errors.
void ExpectVec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

// The handle must stay false whether or not b is given the slot that a had, so it cannot go by the
// slot alone. A handle that was never set is false too, and IsUnset reports it.
TEST_F(WorldTest, RefTurnsFalseAfterDestructionAndSlotReuseDoesNotRevive) {
    SceneObject* a = world.CreateObject("a");
    Ref<SceneObject> ra(a);
    world.DestroyImmediate(a);
    EXPECT_FALSE(ra);
    SceneObject* b = world.CreateObject("b");  // likely reuses the slot
    EXPECT_FALSE(ra);
    EXPECT_TRUE(Ref<SceneObject>(b));
    Ref<SceneObject> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.IsUnset());
}

TEST_F(WorldTest, ComponentLookupsFindBaseClassesChildrenAndParents) {
    SceneObject* root = world.CreateObject("root");
    SceneObject* mid = world.CreateObject("mid", root->GetTransform());
    SceneObject* leaf = world.CreateObject("leaf", mid->GetTransform());
    // The only Base in the tree sits on the leaf, two levels down, so the searches below have to
    // pass through mid.
    auto* d = leaf->AddComponent<Derived>();
    root->AddComponent<Other>();
    EXPECT_EQ(leaf->GetComponent<Base>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), root->GetComponent<Other>());
    // The leaf's own switch is untouched; it becomes inactive through its parent. Searches skip it
    // from then on unless told to include inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), d);
    EXPECT_EQ(world.FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Base>(true), d);
}

// Lookups asked again after the component list changed see the change: an added component,
// one queued for destruction (skipped at once), one destroyed now, and many types asked of
// one object in turn.
TEST_F(WorldTest, RepeatedComponentLookupsFollowTheComponentList) {
    // Nine separate types let one object be asked many different questions in turn. At first only
    // T1 and T9 are attached, so the answers mix hits and misses.
    struct T1 : Behaviour {};
    struct T2 : Behaviour {};
    struct T3 : Behaviour {};
    struct T4 : Behaviour {};
    struct T5 : Behaviour {};
    struct T6 : Behaviour {};
    struct T7 : Behaviour {};
    struct T8 : Behaviour {};
    struct T9 : Behaviour {};
    SceneObject* o = world.CreateObject("o");
    // Asked twice before anything is attached, so that a remembered miss would show up as a wrong
    // answer after the add below.
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    Derived* d = o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Base>(), d);
    Base* b = o->AddComponent<Base>();
    // Both components match Base now; the one added first is returned.
    EXPECT_EQ(o->GetComponent<Base>(), d);
    world.Destroy(d);  // at the frame's end, but lookups skip it now
    EXPECT_EQ(o->GetComponent<Base>(), b);
    // The component still exists until the frame ends, but no lookup may hand it out any more,
    // neither by base nor by its own type.
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    world.DestroyImmediate(b);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    // Runs the end of a frame, so the queued destruction is carried out before the second half
    // begins.
    world.Step(0.01f);

    T1* t1 = o->AddComponent<T1>();
    T9* t9 = o->AddComponent<T9>();
    // From the second round on, each type is asked for again after all the others, so an answer
    // kept for one type must not be given for another.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o->GetComponent<T1>(), t1);
        EXPECT_EQ(o->GetComponent<T2>(), nullptr);
        EXPECT_EQ(o->GetComponent<T3>(), nullptr);
        EXPECT_EQ(o->GetComponent<T4>(), nullptr);
        EXPECT_EQ(o->GetComponent<T5>(), nullptr);
        EXPECT_EQ(o->GetComponent<T6>(), nullptr);
        EXPECT_EQ(o->GetComponent<T7>(), nullptr);
        EXPECT_EQ(o->GetComponent<T8>(), nullptr);
        EXPECT_EQ(o->GetComponent<T9>(), t9);
        EXPECT_EQ(o->GetComponent<Transform>(), o->GetTransform());
    }
    // T5 was missing in all three rounds; adding it must replace that answer.
    T5* t5 = o->AddComponent<T5>();
    EXPECT_EQ(o->GetComponent<T5>(), t5);
    // What was found on o must not leak into the answers of another object.
    EXPECT_EQ(world.CreateObject("other")->GetComponent<T1>(), nullptr);
}

// With true, the world pose is kept and the local one worked out anew; with false, the local pose
// is kept and the object moves in the world. For d, local +z 1 under a yaw of 90 points along
// world +x, so it lands at 10 + 1 = 11. Its sibling index is 1 because c was attached first.
TEST_F(WorldTest, SetParentKeepsWorldPoseOrLocalPose) {
    SceneObject* p = world.CreateObject("p");
    p->GetTransform()->SetPosition({10, 0, 0});
    p->GetTransform()->SetEulerAngles({0, 90, 0});
    SceneObject* c = world.CreateObject("c");
    c->GetTransform()->SetPosition({10, 0, 5});
    c->GetTransform()->SetParent(p->GetTransform(), true);
    ExpectVec(c->GetTransform()->GetPosition(), {10, 0, 5});
    // yaw 90 turns +z to +x, so world +z 5 is local -x 5
    ExpectVec(c->GetTransform()->GetLocalPosition(), {-5, 0, 0});

    SceneObject* d = world.CreateObject("d");
    d->GetTransform()->SetLocalPosition({0, 0, 1});
    d->GetTransform()->SetParent(p->GetTransform(), false);
    ExpectVec(d->GetTransform()->GetLocalPosition(), {0, 0, 1});
    ExpectVec(d->GetTransform()->GetPosition(), {11, 0, 0});
    EXPECT_EQ(d->GetTransform()->GetSiblingIndex(), 1);
    EXPECT_EQ(p->GetTransform()->Find("d"), d->GetTransform());
}

// The object's own switch is never touched: only the parent makes it inactive, so it is active
// again as soon as it is detached.
TEST_F(WorldTest, ReparentingUnderInactiveParentDeactivates) {
    SceneObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    SceneObject* o = world.CreateObject("o");
    o->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    o->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST_F(WorldTest, SurvivingSceneLoadsFollowsTheRoot) {
    SceneObject* root = world.CreateObject("keep");
    SceneObject* child = world.CreateObject("child", root->GetTransform());
    world.DontDestroyOnLoad(child);  // marks the root
    SceneObject* gone = world.CreateObject("gone");
    // Handles are needed here, as the plain pointer to gone is no longer valid after the unload.
    Ref<SceneObject> rroot(root), rchild(child), rgone(gone);
    world.UnloadAllScenes();
    // The world needs an active scene again before the child is detached below, since that is the
    // scene it joins.
    world.SetActiveScene(world.CreateScene("Next"));
    EXPECT_TRUE(rroot);
    EXPECT_TRUE(rchild);
    EXPECT_FALSE(rgone);
    // Detached from the surviving tree, it becomes a root of the active scene.
    child->GetTransform()->SetParent(nullptr);
    EXPECT_FALSE(world.IsDontDestroyOnLoad(child));
    EXPECT_EQ(child->GetScene()->name, "Next");
}

namespace {
// Records what reached it: a count for the message without an argument and the last text for the
// one with.
struct Receiver : Behaviour {
    int hits = 0;
    std::string last;
    void Hit() { ++hits; }
    void Say(const std::string& s) { last = s; }
};
}  // namespace

TEST_F(WorldTest, MessagesByNameReachEveryReceivingComponentAndMissingOnesAreSilent) {
    // Messages are found by name, so each must be registered for its type before it is sent. Every
    // test registers what it uses and so does not depend on another having run first.
    TypeRegistry::Get().Message<Receiver>("Hit", &Receiver::Hit);
    TypeRegistry::Get().Message<Receiver>("Say", &Receiver::Say);
    SceneObject* o = world.CreateObject("o");
    auto* a = o->AddComponent<Receiver>();
    auto* b = o->AddComponent<Receiver>();
    // Started before the sends, so a complaint about the unknown name Nobody would be seen.
    LogCapture log;
    o->SendMessage("Hit");
    o->SendMessage("Say", "hello");
    o->SendMessage("Nobody");
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(b->last, "hello");
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Listeners added from code and bindings that name an object and a message are cleared separately.
// Both run at the first Invoke; only the binding runs at the second, which gives 2 hits against 1.
TEST_F(WorldTest, EventRemoveAllListenersKeepsEditorBindings) {
    TypeRegistry::Get().Message<Receiver>("Hit", &Receiver::Hit);
    auto* r = world.CreateObject("o")->AddComponent<Receiver>();
    Event<> e;
    e.AddBinding({Ref<Object>(r), "Hit", std::nullopt});
    int code = 0;
    e.AddListener([&] { ++code; });
    e.Invoke();
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(r->hits, 2);
    EXPECT_EQ(code, 1);
}

TEST_F(WorldTest, RandomRangesFollowTheirBounds) {
    // A fixed seed makes the run repeatable, so a failure can be brought up again.
    RandomSource r(7);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        // The whole-number range leaves out its upper bound, giving 0, 1 or 2, while the float
        // range below may reach its upper bound.
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        sawLow |= v == 0;
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.f);
        // Points on the sphere get a tolerance because rounding can leave the length slightly off
        // 1; points inside are only required not to exceed it.
        ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.f, 1e-4f);
        ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.f);
    }
    EXPECT_TRUE(sawLow);
    // Equal bounds leave no number in a range that excludes its upper end; the bound itself is
    // returned.
    EXPECT_EQ(r.Range(5, 5), 5);
}

// Ten frames of 0.1 seconds make 1 second of unscaled time and, at half speed, 0.5 seconds of game
// time. The sums of 0.1f are not exact, hence the tolerance; frames are counted whole.
TEST_F(WorldTest, TimeCountsScaledUnscaledAndFrames) {
    world.GetTime().timeScale = 0.5f;
    world.StepFrames(10, 0.1f);
    EXPECT_NEAR(Time::GetTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.f, 1e-5f);
    EXPECT_EQ(Time::FrameCount(), 10);
}

// Uses no fixture, because a world owned by one would still be alive when the last check expects
// none.
TEST(WorldsTest, TheNewestLiveWorldIsCurrentWhicheverGoesFirst) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    EXPECT_EQ(&World::Current(), b.get());
    // Destroying an older world must not disturb the current one. The same is tried below with b
    // after c has taken over.
    a.reset();
    EXPECT_EQ(&World::Current(), b.get());
    auto c = std::make_unique<World>();
    b.reset();
    EXPECT_EQ(&World::Current(), c.get());
    c.reset();
    EXPECT_FALSE(World::HasCurrent());
}

// Removing roots leaves gaps that are closed later: order, indices, moves and lookups stay
// right through many removals (enough for the gaps to be closed on the way).
TEST_F(WorldTest, RootOrderSurvivesManyRemovalsMovesAndReparenting) {
    // Mirrors the expected list of roots: every change made to the world is repeated here by hand,
    // and the two are compared at the end.
    std::vector<SceneObject*> live;
    for (int i = 0; i < 400; ++i) live.push_back(world.CreateObject("r" + std::to_string(i)));
    SceneObject* holder = live[0];
    // Goes from the back, so erasing an entry does not shift those still to be visited. What stays
    // is r0, r4, r8 and so on up to r396: 100 roots, with live[i] being r followed by 4 * i.
    for (int i = 399; i >= 1; --i) {  // three of every four, in one frame
        if (i % 4 == 0) continue;
        world.Destroy(live[i]);
        live.erase(live.begin() + i);
    }
    Frames(1);
    // This is r40, which goes under r0 and so must vanish from the roots without being destroyed.
    live[10]->GetTransform()->SetParent(holder->GetTransform());  // leaves the roots
    live.erase(live.begin() + 10);
    live[3]->GetTransform()->SetSiblingIndex(0);
    // Repeats the move of r12 to the front: the first four become r12, r0, r4, r8. The entry
    // destroyed next, live[2], is therefore r4.
    std::rotate(live.begin(), live.begin() + 3, live.begin() + 4);
    world.DestroyImmediate(live[2]);
    live.erase(live.begin() + 2);
    live.push_back(world.CreateObject("late"));

    const Scene& scene = world.GetActiveScene();
    // Stops the test on a mismatch, because the loop below uses the position among the roots as an
    // index into live.
    ASSERT_EQ(scene.roots.size(), live.size());
    size_t i = 0;
    for (Transform* t : scene.roots) {
        ASSERT_EQ(t, live[i]->GetTransform()) << i;
        // Indices must run on without holes, even though many roots before these were removed.
        EXPECT_EQ(t->GetSiblingIndex(), static_cast<int>(i));
        ++i;
    }
    std::vector<std::string> names;
    world.ForEachObject([&](SceneObject* o) { names.push_back(o->GetName()); });
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), live[0]->GetName());
    EXPECT_EQ(names.back(), "late");
    // r41 was among the removed ones, as 41 is not a multiple of 4.
    EXPECT_EQ(world.Find("r41"), nullptr);
    EXPECT_EQ(live[0]->GetName(), "r12");
    EXPECT_EQ(holder->GetTransform()->GetChild(0)->GetSceneObject()->GetName(), "r40");
}

// Moving a child among its siblings keeps the others' order, from either side, clamped at
// both ends; a move to where it stands changes nothing.
TEST_F(WorldTest, SiblingMovesKeepTheOthersInOrder) {
    // The target is the index the child ends up with, counted after it has been taken out: moving
    // b from 1 to 3 in abcde gives acdbe. A target of -5 is taken as the first place and 99 as the
    // last.
    struct Case {
        int from;
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {4, 0, "eabcd"}, {0, 4, "bcdea"}, {1, 3, "acdbe"}, {3, 1, "adbce"},
        {2, 2, "abcde"}, {2, -5, "cabde"}, {2, 99, "abdec"}, {4, 4, "abcde"},
    };
    for (const Case& c : cases) {
        SceneObject* parent = world.CreateObject("parent");
        for (char n = 'a'; n <= 'e'; ++n) world.CreateObject(std::string(1, n), parent->GetTransform());
        // Read after the children exist, so that only the move itself can raise it.
        const uint64_t version = Transform::HierarchyVersion();
        Transform* moved = parent->GetTransform()->GetChild(c.from);
        moved->SetSiblingIndex(c.to);
        std::string order;
        for (Transform* t : parent->GetTransform()->Children()) order += t->GetSceneObject()->GetName();
        EXPECT_EQ(order, c.expected) << c.from << " -> " << c.to;
        // Names are one letter long, so a letter's place in the text is also its sibling index.
        EXPECT_EQ(moved->GetSiblingIndex(), static_cast<int>(order.find(moved->GetSceneObject()->GetName())));
        // The version has to rise in every case, also in the two that leave the order as it was,
        // so a higher version does not prove that the order changed.
        EXPECT_GT(Transform::HierarchyVersion(), version);
        world.DestroyImmediate(parent);
    }
    SceneObject* parent = world.CreateObject("parent");
    for (char n = 'a'; n <= 'c'; ++n) world.CreateObject(std::string(1, n), parent->GetTransform());
    // Moving c to the front turns abc into cab; child 1 is then a, and moving it to the end gives
    // cba.
    parent->GetTransform()->GetChild(2)->SetAsFirstSibling();
    parent->GetTransform()->GetChild(1)->SetAsLastSibling();
    std::string order;
    for (Transform* t : parent->GetTransform()->Children()) order += t->GetSceneObject()->GetName();
    EXPECT_EQ(order, "cba");
}

// Tags are shared texts: objects with the same tag answer for it, and retagging one leaves
// the others as they were.
TEST_F(WorldTest, TagsAreAnsweredPerObject) {
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b");
    EXPECT_EQ(a->GetTag(), "Untagged");
    a->SetTag("Player");
    // The text is put together at run time, so a match must come from equal content and not from
    // both tags being the same literal.
    b->SetTag(std::string("Play") + "er");
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_TRUE(b->CompareTag("Player"));
    // Only b changes; a must keep Player although both had equal tags a moment ago.
    b->SetTag("Enemy");
    EXPECT_EQ(a->GetTag(), "Player");
    EXPECT_EQ(b->GetTag(), "Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"), b);
    EXPECT_FALSE(a->CompareTag("Enemy"));
}
