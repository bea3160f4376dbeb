/*
 * Tests two kinds of singleton and the observer bus that game code uses to announce changes. A
 * static singleton is made on first use on a shared host object that outlives scenes, while a
 * scene singleton is looked up among active objects and is null when there is none. On the bus,
 * SetListener stores an action under a key, an object and a listener type, and Call runs the
 * actions stored for that key. The bus tests collect names in a list, so they check both who was
 * called and in which order.
 */
#include <gtest/gtest.h>

#include "game/foundation/GameObserver.h"
#include "game/foundation/Singleton.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
// Counts its Awake calls, so a test can tell that a remade instance starts from fresh state.
struct CodeManager : SingletonStatic<CodeManager> {
    int awakes = 0;
    void Awake() override { ++awakes; }
};
struct SceneManagerProbe : SingletonInstance<SceneManagerProbe> {};
}  // namespace

TEST_F(WorldTest, StaticSingletonIsMadeOnceOnTheHostAndRemadeAfterDestruction) {
    EXPECT_FALSE(CodeManager::InstanceExist());
    EXPECT_FALSE(CodeManager::InstanceExist());  // reading it made nothing
    CodeManager* a = CodeManager::Instance();
    EXPECT_EQ(CodeManager::Instance(), a);
    EXPECT_EQ(a->awakes, 1);
    SceneObject* host = a->GetSceneObject();
    EXPECT_EQ(host->GetName(), "Singleton");
    EXPECT_TRUE(world.IsDontDestroyOnLoad(host));

    // Destroys the component alone. The host object remains, and the next Instance call puts a new
    // component on it.
    world.Destroy(a);
    Frames(1);
    EXPECT_FALSE(CodeManager::InstanceExist());
    CodeManager* b = CodeManager::Instance();
    EXPECT_EQ(b->GetSceneObject(), host);
    EXPECT_EQ(b->awakes, 1);  // fresh state

    // The host itself is re-created too.
    world.Destroy(host);
    Frames(1);
    CodeManager* c = CodeManager::Instance();
    EXPECT_EQ(c->GetSceneObject()->GetName(), "Singleton");
}

TEST_F(WorldTest, SceneSingletonIsLookedUpAndInactiveOnesAreNotFound) {
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    SceneObject* o = world.CreateObject("ui");
    o->SetActive(false);
    // The component exists here but its object is off, so the lookup must still give null until
    // the object is switched on.
    auto* probe = o->AddComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    o->SetActive(true);
    EXPECT_EQ(SceneManagerProbe::Instance(), probe);
    world.Destroy(o);
    Frames(1);
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
}

namespace {
// Two empty types that can sit on the same object, to show that the listener type is part of what
// tells registrations apart.
struct ListenerA : Behaviour {};
struct ListenerB : Behaviour {};
}  // namespace

// Each action appends a word to this list, which must outlive the calls because the actions
// capture it by reference.
struct BusTest : WorldTest {
    std::vector<std::string> calls;
    SceneObject* Listener(const char* name) { return world.CreateObject(name); }
};

TEST_F(BusTest, OneActionPerKeyObjectAndListenerType) {
    SceneObject* o = Listener("o");
    SceneObject* p = Listener("p");
    auto* a = o->AddComponent<ListenerA>();
    auto* b = o->AddComponent<ListenerB>();
    auto* pa = p->AddComponent<ListenerA>();
    using Q = GameObserverType::Quest;
    GameObserverStatic::SetListener(a, Q::ON_CHANGE_QUEST, [&] { calls.push_back("first"); });
    // Same key, object and listener type as the line before, so it takes that action's place. The
    // next two differ in type or in object and are kept beside it.
    GameObserverStatic::SetListener(a, Q::ON_CHANGE_QUEST, [&] { calls.push_back("o.A"); });  // replaces
    GameObserverStatic::SetListener(b, Q::ON_CHANGE_QUEST, [&] { calls.push_back("o.B"); });
    GameObserverStatic::SetListener(pa, Q::ON_CHANGE_QUEST, [&] { calls.push_back("p.A"); });
    GameObserver::Instance()->Call(Q::ON_CHANGE_QUEST);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.A", "o.B", "p.A"}));
}

TEST_F(BusTest, KeysOfDifferentEnumsWithTheSameValueAreApart) {
    auto* a = Listener("o")->AddComponent<ListenerA>();
    GameObserverStatic::SetListener(a, GameObserverType::Quest::ON_CHANGE_QUEST, [&] { calls.push_back("quest"); });
    // This key shares its number with the quest key but belongs to another enum. If the bus
    // compared numbers alone, the quest action would run here.
    GameObserver::Instance()->Call(GameObserverType::World::ON_CHANGE_BREAK_LIST);
    GameObserver::Instance()->Call(GameObserverType::Inventory::ON_INVENTORY_FULL);  // nobody: nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(BusTest, InactiveListenersAreSkippedByTheirOwnFlagAndCalledAgainWhenActive) {
    SceneObject* parent = Listener("parent");
    SceneObject* o = world.CreateObject("o", parent->GetTransform());
    auto* a = o->AddComponent<ListenerA>();
    using P = GameObserverType::Player;
    GameObserverStatic::SetListener(a, P::ON_PLAYER_EXP_CHANGE, [&] { calls.push_back("called"); });
    // The bus looks at the listener object's own flag and not at its parents. Of the three calls
    // the first and the third get through, and the one made while the object itself is off is
    // skipped without losing the registration.
    parent->SetActive(false);  // own flag still on: still called
    GameObserver::Instance()->Call(P::ON_PLAYER_EXP_CHANGE);
    o->SetActive(false);
    GameObserver::Instance()->Call(P::ON_PLAYER_EXP_CHANGE);
    o->SetActive(true);
    GameObserver::Instance()->Call(P::ON_PLAYER_EXP_CHANGE);
    EXPECT_EQ(calls, (std::vector<std::string>{"called", "called"}));
}

TEST_F(BusTest, DestroyedListenersAreNeverCalledAndPrunedOnlyByTheirKey) {
    using W = GameObserverType::World;
    SceneObject* dead = Listener("dead");
    GameObserverStatic::SetListener(dead->AddComponent<ListenerA>(), W::ON_CHANGE_BRIDGE, [&] { calls.push_back("dead"); });
    world.Destroy(dead);
    Frames(1);
    GameObserver::Instance()->Call(W::ON_CHANGE_BRIDGE);
    EXPECT_TRUE(calls.empty());
    // Registers on the same key after the dead listener was dropped, to show that the key still
    // works.
    auto* live = Listener("live")->AddComponent<ListenerA>();
    GameObserverStatic::SetListener(live, W::ON_CHANGE_BRIDGE, [&] { calls.push_back("live"); });
    GameObserver::Instance()->Call(W::ON_CHANGE_BRIDGE);
    EXPECT_EQ(calls, (std::vector<std::string>{"live"}));
}

TEST_F(BusTest, FailingListenerIsLoggedAndRegistrationsDuringACallCountFromTheNext) {
    using I = GameObserverType::Inventory;
    auto* a = Listener("a")->AddComponent<ListenerA>();
    auto* b = Listener("b")->AddComponent<ListenerA>();
    auto* late = Listener("late")->AddComponent<ListenerA>();
    LogCapture log;
    GameObserverStatic::SetListener(a, I::ON_CHANGE_INVENTORY, [&] {
        calls.push_back("a");
        // Registered while the call is running, so "late" is first heard in the second call. The
        // registration happens before the throw and is kept.
        GameObserverStatic::SetListener(late, I::ON_CHANGE_INVENTORY, [&] { calls.push_back("late"); });
        // The exception is logged and goes no further, so b still gets its turn after a.
        throw std::runtime_error("listener failed");
    });
    GameObserverStatic::SetListener(b, I::ON_CHANGE_INVENTORY, [&] { calls.push_back("b"); });
    GameObserver::Instance()->Call(I::ON_CHANGE_INVENTORY);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "listener failed"), 1);
    calls.clear();
    GameObserver::Instance()->Call(I::ON_CHANGE_INVENTORY);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_F(BusTest, ListenerTypeIsTheCallSiteClass) {
    struct Derived : ListenerA {};
    auto* d = Listener("o")->AddComponent<Derived>();
    using S = GameObserverType::Save;
    // The template argument decides the listener type, not the object's real class. One component
    // therefore holds two separate actions under the same key, and both run.
    GameObserverStatic::SetListener<ListenerA>(d, S::ON_LOAD_DATA, [&] { calls.push_back("as A"); });
    GameObserverStatic::SetListener<Derived>(d, S::ON_LOAD_DATA, [&] { calls.push_back("as Derived"); });
    GameObserver::Instance()->Call(S::ON_LOAD_DATA);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(BusTest, AListenerReplacedOrAddedDuringACallOfItsKeyCountsFromTheNext) {
    using I = GameObserverType::Inventory;
    SceneObject* first = Listener("first");
    SceneObject* second = Listener("second");
    auto* a = first->AddComponent<ListenerA>();
    auto* b = second->AddComponent<ListenerA>();
    auto* b2 = second->AddComponent<ListenerB>();
    GameObserverStatic::SetListener(a, I::ON_CHANGE_INVENTORY, [&] {
        // A call works on the actions as they stood when it began. In the first round "old b"
        // still runs although it has just been replaced, and b2 is left out. Both changes show in
        // the second round, where a sets the same two actions again with no visible effect.
        calls.push_back("a");
        // The later object's action replaced, and a new listener type on it, mid-call.
        GameObserverStatic::SetListener(b, I::ON_CHANGE_INVENTORY, [&] { calls.push_back("new b"); });
        GameObserverStatic::SetListener(b2, I::ON_CHANGE_INVENTORY, [&] { calls.push_back("b2"); });
    });
    GameObserverStatic::SetListener(b, I::ON_CHANGE_INVENTORY, [&] { calls.push_back("old b"); });
    GameObserver::Instance()->Call(I::ON_CHANGE_INVENTORY);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "old b"}));
    calls.clear();
    GameObserver::Instance()->Call(I::ON_CHANGE_INVENTORY);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "new b", "b2"}));
}
