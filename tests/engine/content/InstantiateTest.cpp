// Templates and copies of live objects: the tree, references bound inside the new tree,
// editor bindings, poses, and the wake pass in hierarchy order.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/Instantiate.h"

namespace content_test {
namespace {

using engine::Instantiate;
using engine::Resources;
using engine::SceneObject;
using engine::Template;
using engine::Vector3;

// Returns a copy for comparing. To empty the log, call Recorder::Log() itself; clearing this copy
// would change nothing.
std::vector<std::string> Log() { return Recorder::Log(); }

class InstantiateTest : public ContentTest {
protected:
    const Template* Panel() { return Resources::Load<Template>("UI/Panel"); }
};

TEST_F(InstantiateTest, BuildsTheTreeWithItsFieldsAndReferences) {
    SceneObject* panel = Instantiate(Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "Panel");
    EXPECT_EQ(panel->GetTag(), "Respawn");
    EXPECT_EQ(panel->GetLayer(), 8);
    EXPECT_EQ(panel->GetTransform()->GetChildCount(), 2);
    SceneObject* button = panel->GetTransform()->Find("Button")->GetSceneObject();
    SceneObject* hidden = panel->GetTransform()->Find("Hidden")->GetSceneObject();

    auto* mover = panel->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->target.Get(), button->GetTransform());  // an object id bound to a Transform field
    EXPECT_EQ(mover->partner.Get(), button->GetComponent<Mover>());
    // The two movers refer to each other, so at least one reference can only be bound once both
    // components exist.
    EXPECT_EQ(button->GetComponent<Mover>()->partner.Get(), mover);  // a reference back up the tree
    // The same pointer as a direct load: instances share the asset and do not get a copy.
    EXPECT_EQ(mover->item.Get(), Resources::Load<Item>("Item/Wood"));
    ASSERT_EQ(mover->waypoints.size(), 2u);
    EXPECT_EQ(mover->waypoints[1].Get(), hidden);
    EXPECT_FALSE(mover->outside);

    // The inactive child is built, found with inactive ones, and not woken.
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(panel->GetComponentInChildren<Recorder>(true), hidden->GetComponent<Recorder>());
    // The search above needed its true argument to see the inactive child. An empty log means that
    // its recorder got neither Awake nor OnEnable.
    EXPECT_TRUE(Log().empty());
}

TEST_F(InstantiateTest, EachInstanceRefersToItsOwnObjects) {
    SceneObject* a = Instantiate(Panel());
    SceneObject* b = Instantiate(Panel());
    ASSERT_TRUE(a && b);
    auto* ma = a->GetComponent<Mover>();
    auto* mb = b->GetComponent<Mover>();
    // Checks where the partner sits in the tree, because a reference bound to the other instance's
    // button would look just as valid on its own.
    EXPECT_TRUE(ma->partner.Get()->GetTransform()->IsChildOf(a->GetTransform()));
    EXPECT_TRUE(mb->partner.Get()->GetTransform()->IsChildOf(b->GetTransform()));
    EXPECT_NE(ma->partner.Get(), mb->partner.Get());
}

TEST_F(InstantiateTest, EditorBindingsCallTheInstancesOwnTarget) {
    SceneObject* a = Instantiate(Panel());
    SceneObject* b = Instantiate(Panel());
    auto* mover = a->GetComponent<Mover>();
    // Does nothing itself; it is there so that the next call has a listener added by code to
    // remove.
    mover->onArrive.AddListener([] {});
    mover->onArrive.RemoveAllListeners();  // bindings from content stay
    mover->onArrive.Invoke();
    // The binding passes 3 to Add. The other instance staying at 0 shows that the target was bound
    // for each tree and not once for the template.
    EXPECT_EQ(a->GetComponent<Counter>()->count, 3);
    EXPECT_EQ(b->GetComponent<Counter>()->count, 0);
}

TEST_F(InstantiateTest, PosesAtTheRootUnderAParentAndAtAPoint) {
    SceneObject* root = Instantiate(Panel());
    // Without a parent, the template's local pose is also the world pose.
    EXPECT_EQ(root->GetTransform()->GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));

    SceneObject* holder = world.CreateObject("Holder");
    holder->GetTransform()->SetPosition({10, 0, 0});
    SceneObject* under = Instantiate(Panel(), holder->GetTransform());
    EXPECT_EQ(under->GetTransform()->GetParent(), holder->GetTransform());
    EXPECT_EQ(under->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));  // the template's local pose
    // The holder stands at x 10 and the local x is 1, which gives 11.
    EXPECT_EQ(under->GetTransform()->GetPosition(), Vector3(11, 2, 3));

    // This form takes a world pose that replaces the one in the template.
    SceneObject* placed = Instantiate(Panel(), Vector3(5, 0, 5), engine::math::Identity());
    EXPECT_EQ(placed->GetTransform()->GetPosition(), Vector3(5, 0, 5));
    EXPECT_NEAR(engine::math::Angle(placed->GetTransform()->GetRotation(), engine::math::Identity()), 0, 1e-3);
    // The three are the first panel, Holder and the placed panel; the one made under Holder is its
    // child and not a root.
    EXPECT_EQ(world.GetActiveScene().roots.size(), 3u);
}

TEST_F(InstantiateTest, ATemplateMayNameItself) {
    const Template* spawner = Resources::Load<Template>("UI/Spawner");
    ASSERT_NE(spawner, nullptr);
    SceneObject* o = Instantiate(spawner);
    ASSERT_NE(o, nullptr);
    // The self-reference resolves to the template already loaded, the same pointer, instead of
    // starting another load that would never end.
    EXPECT_EQ(o->GetComponent<Mover>()->prefab.Get(), spawner);
}

TEST_F(InstantiateTest, MissingTemplateReturnsNone) {
    engine::LogCapture log;
    // The cast chooses the template form, because Instantiate also accepts scene objects and
    // components.
    EXPECT_EQ(Instantiate(static_cast<const Template*>(nullptr)), nullptr);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(InstantiateTest, WakesInHierarchyOrderCheckingEachObjectAtItsTurn) {
    // Objects wake parent before child and in sibling order, each with Awake and OnEnable together
    // before the next one. Neither Third nor Fourth logs OnDisable, since neither was ever
    // enabled.
    SceneObject* first = Instantiate(Resources::Load<Template>("UI/Order"));
    ASSERT_NE(first, nullptr);
    // First's Awake switches Third off before the pass reaches it; Fourth switches itself off
    // in its own Awake and so never gets OnEnable.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Awake:First", "OnEnable:First", "Awake:Second", "OnEnable:Second",
                                               "Awake:SecondChild", "OnEnable:SecondChild", "Awake:Fourth"}));
    Recorder::Log().clear();
    Frames(1);
    // Start waits for the next frame and is not part of Instantiate. The two objects that are
    // switched off are passed over.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Start:First", "Start:Second", "Start:SecondChild"}));
    Recorder::Log().clear();
    first->GetTransform()->Find("Third")->GetSceneObject()->SetActive(true);
    // Third was never woken, so its first activation brings the Awake it missed, followed by its
    // child in the same order.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Awake:Third", "OnEnable:Third", "Awake:ThirdChild", "OnEnable:ThirdChild"}));
}

TEST_F(InstantiateTest, CopyOfALiveObjectKeepsItsStateAndRebindsInsideReferences) {
    SceneObject* outsider = world.CreateObject("Outsider");
    SceneObject* original = Instantiate(Panel());
    auto* mover = original->GetComponent<Mover>();
    // Differs from the 2.5 in the template, so the copy can only get it from the live object.
    mover->speed = 7.f;
    mover->outside = outsider;
    // The enabled flag is not among the fields Mover lists, so the copy has to carry it over
    // separately.
    original->GetTransform()->Find("Button")->GetSceneObject()->GetComponent<Mover>()->SetEnabled(false);

    SceneObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    auto* copied = copy->GetComponent<Mover>();
    SceneObject* copiedButton = copy->GetTransform()->Find("Button")->GetSceneObject();
    EXPECT_FLOAT_EQ(copied->speed, 7.f);
    EXPECT_EQ(copied->partner.Get(), copiedButton->GetComponent<Mover>());  // inside: the copy's own
    EXPECT_EQ(copied->target.Get(), copiedButton->GetTransform());
    EXPECT_EQ(copied->outside.Get(), outsider);                              // outside: the same object
    EXPECT_EQ(copied->item.Get(), mover->item.Get());                        // assets: shared
    EXPECT_FALSE(copiedButton->GetComponent<Mover>()->GetEnabled());
    EXPECT_FALSE(copy->GetTransform()->Find("Hidden")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(copy->GetTransform()->GetPosition(), original->GetTransform()->GetPosition());
    EXPECT_NEAR(engine::math::Angle(copy->GetTransform()->GetRotation(), original->GetTransform()->GetRotation()), 0,
                1e-3);

    copied->onArrive.Invoke();
    // The copied binding calls the counter of the copy, which goes from 0 to 3, and leaves the
    // original alone.
    EXPECT_EQ(copy->GetComponent<Counter>()->count, 3);
    EXPECT_EQ(original->GetComponent<Counter>()->count, 0);

    // A component copy returns the copy's twin.
    Counter* twin = Instantiate(original->GetComponent<Counter>());
    ASSERT_NE(twin, nullptr);
    // Copying one component copies the whole object it sits on, so the twin's owner is a new
    // object with the same name.
    EXPECT_NE(twin->GetSceneObject(), original);
    EXPECT_EQ(twin->GetSceneObject()->GetName(), "Panel");
}

// A live tree is written with the same keys a prefab file uses: name, components with type and
// fields, and children.
TEST_F(InstantiateTest, DumpOfATreeIsTheTemplateFormat) {
    SceneObject* panel = Instantiate(Panel());
    auto dump = engine::WriteObjectTree(panel);
    EXPECT_EQ(dump["name"], "Panel");
    EXPECT_EQ(dump["components"][0]["type"], "Mover");
    // An asset is written as its resource path, while a reference inside the tree is written as
    // the id of its target.
    EXPECT_EQ(dump["components"][0]["fields"]["item"]["asset"], "Item/Wood");
    // Compares two parts of the dump with each other: the id written for the button's Mover must
    // be the one the panel's partner names, whatever text the writer picks.
    EXPECT_EQ(dump["components"][0]["fields"]["partner"]["ref"], dump["children"][0]["components"][0]["id"]);
}

}  // namespace
}  // namespace content_test
