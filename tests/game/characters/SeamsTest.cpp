// The narrow types later parts fill: animation events reaching the character that owns the
// model, the reach trigger's collection, the item manager's roll.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/AnimationEventSender.h"
#include "game/characters/Enemy.h"
#include "game/characters/IAttackTriggerController.h"
#include "game/characters/ItemManager.h"
#include "game/characters/ObjectDetector.h"
#include "tests/game/characters/CharactersFixture.h"

using namespace engine;
using characters_test::CharactersTest;

namespace {

// Writes down what reaches it.
struct SwingDouble : Behaviour, IAttackTriggerController {
    // Kept in order of arrival, so the test checks the sequence as well as the calls.
    std::vector<std::string> calls;
    void AttackTriggerOn() override { calls.push_back("On"); }
    void AttackTriggerOff() override { calls.push_back("Off"); }
    void CustomAnimationEvent(const std::string& e) override { calls.push_back("Custom " + e); }
};

using SeamsTest = CharactersTest;

}  // namespace

TEST_F(SeamsTest, AnimationEventsOnTheModelReachItsOwner) {
    SceneObject* owner = world.CreateObject("Owner");
    auto* swing = owner->AddComponent<SwingDouble>();
    SceneObject* model = world.CreateObject("Model");
    model->GetTransform()->SetParent(owner->GetTransform());
    model->AddComponent<AnimationEventSender>();
    // A frame for the new components to start before the first message.
    Frames(1);
    model->SendMessage("AttackTriggerOn");
    // Messages go by method name, as a clip's events do. The sender passes the string on to
    // CustomAnimationEvent, which is written down as "Custom Slam".
    model->SendMessage("SendCustomEvent", "Slam");
    model->SendMessage("AttackTriggerOff");
    // The extra parentheses keep the preprocessor from splitting the list at its commas.
    EXPECT_EQ(swing->calls, (std::vector<std::string>{"On", "Custom Slam", "Off"}));

    // The owner's controller gone: one error a call, nothing else.
    world.DestroyImmediate(swing);
    LogCapture log;
    model->SendMessage("AttackTriggerOn");
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(SeamsTest, TheReachTriggerCollectsEnemiesOnceThenClosesUntilCleared) {
    SceneObject* reach = world.CreateObject("Reach");
    auto* trigger = reach->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    auto* detector = reach->AddComponent<ObjectDetector>();
    detector->detector = trigger;
    SceneObject* enemy = world.CreateObject("Enemy");
    enemy->AddComponent<Enemy>();
    auto* body = enemy->AddComponent<SphereCollider>();
    SceneObject* rock = world.CreateObject("Rock");
    auto* rockBody = rock->AddComponent<SphereCollider>();

    // The trigger callback is called by hand, so no physics step or overlap is needed. With no
    // isBreakableNow set, the rock is passed over and the trigger stays open.
    detector->OnTriggerStay(rockBody);
    EXPECT_TRUE(detector->GetTriggerdObjects().empty()) << "nothing says the rock can break";
    EXPECT_TRUE(trigger->GetEnabled());
    // A static hook shared by all detectors, holding a pointer to this test's rock.
    ObjectDetector::isBreakableNow = [rockBody](Collider* c) { return c == rockBody; };
    // The calls come with no frame between them. The repeated enemy adds nothing, the rock is now
    // accepted, and the trigger is closed by the end.
    detector->OnTriggerStay(body);
    detector->OnTriggerStay(body);
    detector->OnTriggerStay(rockBody);
    EXPECT_EQ(detector->GetTriggerdObjects(), (std::vector<Collider*>{body, rockBody}));
    EXPECT_FALSE(trigger->GetEnabled());
    world.DestroyImmediate(enemy);
    EXPECT_EQ(detector->GetTriggerdObjects(), (std::vector<Collider*>{rockBody})) << "a gone one reads as none";
    detector->ClearObjectList();
    EXPECT_TRUE(detector->GetTriggerdObjects().empty());
    EXPECT_TRUE(trigger->GetEnabled());
    // Cleared because the hook outlives the test, while the rock it compares with does not.
    ObjectDetector::isBreakableNow = nullptr;
}

TEST_F(SeamsTest, ADropTableRowIsCreditedWithinItsRange) {
    LoadGame();
    auto* table = Resources::Load<ItemDropTableScriptable>("DropTable/Slime");
    ASSERT_NE(table, nullptr);
    // The loaded asset may be shared, so the amounts are changed on a local copy of its table.
    ItemDropTableScriptable copy;
    copy.dropTable = table->dropTable;
    copy.dropTable[0].minDropAmount = 1;
    copy.dropTable[0].maxDropAmount = 3;
    std::set<int> seen;
    int before = Inventory().GetItemCount(601);
    for (int i = 0; i < 60; ++i) {
        ItemManager::Instance()->GenerateNewItemDrop(&copy, Vector3(0.f));
        const int now = Inventory().GetItemCount(601);
        // The growth since the last roll is that roll's amount; one that paid nothing would put 0
        // into the set.
        seen.insert(now - before);
        before = now;
    }
    // Both ends of the range are included. If the three amounts are equally likely, the chance
    // that 60 rolls miss a given one is (2/3)^60, about 3 in 10^11.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    copy.dropTable[0].dropPercent = 0;
    // A 0 percent row pays nothing and a null table is accepted quietly; `before` still holds the
    // count after the last paid roll.
    ItemManager::Instance()->GenerateNewItemDrop(&copy, Vector3(0.f));
    ItemManager::Instance()->GenerateNewItemDrop(nullptr, Vector3(0.f));
    EXPECT_EQ(Inventory().GetItemCount(601), before);
}
