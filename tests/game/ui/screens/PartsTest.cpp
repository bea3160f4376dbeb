// The small parts: the item picker's cell, the food rows, the preview drag and the inventory
// button's full flash.
#include "engine/ui/Button.h"
#include "game/foundation/GameObserver.h"
#include "game/ui/screens/FoodStatusLayout.h"
#include "game/ui/screens/Intro_TouchToStart.h"
#include "game/ui/screens/InventoryCaller.h"
#include "game/ui/screens/TouchPreventionUI.h"
#include "game/ui/screens/PlayerDummyRotator.h"
#include "game/ui/screens/UIOtherInventoryItem.h"
#include "tests/game/ui/screens/ScreensFixture.h"

using namespace engine;
using namespace screens_test;

namespace {

// Cells and rows are put together by hand from bare objects, so they can be tested without the
// screen that normally holds them.
struct PartsTest : ScreensTest {
    // Every part gets an object of its own, because the tests check that an icon or a text is
    // switched on or off separately from its neighbours.
    template <class T>
    Ref<T> Child(SceneObject* parent, const char* name) {
        SceneObject* o = world.CreateObject(name, parent->GetTransform());
        return Ref<T>(o->AddComponent<T>());
    }
    Ref<SceneObject> ChildObject(SceneObject* parent, const char* name) {
        return Ref<SceneObject>(world.CreateObject(name, parent->GetTransform()));
    }
};

TEST_F(PartsTest, APickerCellListsAllowedStacksFirstAndCoversTheRest) {
    Fill({{kWood, 4}, {kApple, 3}, {kStone, 2}});
    std::vector<UIOtherInventoryItem*> cells;
    std::vector<int> clicked;
    // Four cells face three stacks, so the last one shows what a cell without a stack looks like.
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = world.CreateObject("Cell");
        auto* cell = o->AddComponent<UIOtherInventoryItem>();
        cell->button = Child<Button>(o, "Button");
        cell->itemIcon = Child<Image>(o, "Icon");
        cell->itemCount = Child<Text>(o, "Count");
        cell->filterScreen = ChildObject(o, "Filter");
        cell->lockImage = ChildObject(o, "Lock");
        // The filter names stone before apple, yet the apples come first in the cells: it only
        // decides which ids are allowed, and the inventory gives the order. The click handler
        // refers to the local list, which has to outlive the presses below.
        cell->Init(i, [&](int id) { clicked.push_back(id); }, [](std::vector<int>& ids) { ids = {kStone, kApple}; });
        cells.push_back(cell);
    }
    // Apple then stone (list order within the allowed), then the wood, then nothing.
    EXPECT_EQ(cells[0]->itemCount->GetText(), "3");
    EXPECT_EQ(cells[1]->itemCount->GetText(), "2");
    EXPECT_EQ(cells[2]->itemCount->GetText(), "4");
    EXPECT_EQ(cells[3]->itemCount->GetText(), "");
    EXPECT_FALSE(cells[0]->filterScreen->ActiveSelf());
    EXPECT_TRUE(cells[2]->filterScreen->ActiveSelf());
    EXPECT_TRUE(cells[3]->filterScreen->ActiveSelf());
    EXPECT_FALSE(cells[3]->itemIcon->GetSceneObject()->ActiveSelf());
    // All four cells are pressed but only the two allowed ones report, and they report the item's
    // id, not the cell's index.
    for (auto* c : cells) c->button->onClick.Invoke();
    EXPECT_EQ(clicked, (std::vector<int>{kApple, kStone}));

    // The inventory changes: every cell follows.
    Inventory().LossItem(kApple, 3);
    EXPECT_EQ(cells[0]->itemCount->GetText(), "2");
    EXPECT_EQ(cells[1]->itemCount->GetText(), "4");
    // Cell 0 now shows the stone, which is allowed and uncovered, so it is the lock alone that
    // silences the press below.
    cells[0]->InitLock();
    EXPECT_TRUE(cells[0]->lockImage->ActiveSelf());
    EXPECT_FALSE(cells[0]->filterScreen->ActiveSelf());
    clicked.clear();
    cells[0]->button->onClick.Invoke();
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PartsTest, FoodRowsShowOnlyValuesAboveZero) {
    SceneObject* o = world.CreateObject("Food Status");
    auto* rows = o->AddComponent<FoodStatusLayout>();
    rows->hungerImage = Child<Image>(o, "Hunger Icon");
    rows->hungerValueText = Child<Text>(o, "Hunger");
    rows->HpImage = Child<Image>(o, "Hp Icon");
    rows->HpValueText = Child<Text>(o, "Hp");
    rows->Init(20, 0);
    EXPECT_TRUE(rows->hungerValueText->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(rows->hungerValueText->GetText(), "20");
    EXPECT_FALSE(rows->HpImage->GetSceneObject()->ActiveSelf());
    // The same rows are filled a second time, so the hunger row shown before must be switched off
    // again and the hidden health row switched on. A negative value hides a row just as zero does.
    rows->Init(-1, 7);
    EXPECT_FALSE(rows->hungerImage->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(rows->HpValueText->GetText(), "7");
}

TEST_F(PartsTest, DraggingTenPixelsRightTurnsTheDummyMinusTenDegrees) {
    LoadGame();
    PlayerDummy* dummy = PlayerManager::Instance()->currentDummy();
    ASSERT_NE(dummy, nullptr);
    // Starting from no rotation, the final angle comes from the drag alone: 110 - 100 = 10 pixels
    // give -10 degrees, which reads back as 360 - 10 = 350.
    dummy->GetTransform()->SetLocalRotation(math::Identity());
    auto* area = world.CreateObject("Drag Area")->AddComponent<PlayerDummyRotator>();
    PointerEventData e;
    e.position = Vector2(100.f, 50.f);
    area->OnBeginDrag(e);
    e.position = Vector2(110.f, 50.f);
    area->OnDrag(e);
    EXPECT_NEAR(dummy->GetTransform()->GetLocalEulerAngles().y, 350.f, 1e-3f);
}

TEST_F(PartsTest, AFullInventoryFlashesTheButtonForTwoAndAHalfSeconds) {
    LoadGame();
    InventoryCaller* button = nullptr;
    for (const SideButtonData& d : Ui()->SideButtons())
        if (auto* c = dynamic_cast<InventoryCaller*>(d.UI.Get())) button = c;
    ASSERT_NE(button, nullptr);
    // The event is sent directly, so the flash is tested without having to fill the inventory.
    GameObserver::Instance()->Call(GameObserverType::Inventory::ON_INVENTORY_FULL);
    EXPECT_EQ(button->invImage->GetSprite(), button->fullSprite.Get());
    // The two waits bracket the 2.5 seconds: at 2.4 the full sprite must still show, and at 2.4 +
    // 0.2 = 2.6 the default one must be back.
    Seconds(2.4f);
    EXPECT_EQ(button->invImage->GetSprite(), button->fullSprite.Get());
    Seconds(0.2f);
    EXPECT_EQ(button->invImage->GetSprite(), button->defaultSprite.Get());
}

TEST_F(PartsTest, TheFirstRunTouchPutsUpTheBlockerWhichTheIntrosEndTakesDown) {
    LoadGame();
    Ui()->ShowScreen("UI/Intro_TouchToStart");
    Frames(1);
    Intro_TouchToStart* touch = Intro_TouchToStart::Instance();
    ASSERT_NE(touch, nullptr);
    // The Ref is taken before the touch because the object is destroyed by it. A Ref then tests as
    // false, while the raw pointer could no longer be used.
    Ref<SceneObject> touchObject(touch->GetSceneObject());
    touch->Touch();
    Frames(1);
    EXPECT_FALSE(touchObject);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->RESOURCE_PATH, "UI/TouchPreventionPanel");
    std::vector<std::string> flags = Flags();
    EXPECT_NE(std::find(flags.begin(), flags.end(), "UI - Intro_TouchToStart"), flags.end());

    TouchPreventionUI* blocker = TouchPreventionUI::Instance();
    ASSERT_NE(blocker, nullptr);
    Ref<SceneObject> blockerObject(blocker->GetSceneObject());
    // No frame runs between this call and the checks, so the blocker must be destroyed and the
    // current screen cleared at once.
    blocker->GetSceneObject()->GetComponent<TouchPreventionUIBase>()->Hide();
    EXPECT_FALSE(blockerObject);
    EXPECT_EQ(Screen(), nullptr);
}

}  // namespace
