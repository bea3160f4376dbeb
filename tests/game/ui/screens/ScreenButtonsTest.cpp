// Every control of the inventory and equipment screens, their pooled slots included, has a
// rectangle a finger can hit once the screen is up: a layout group that sizes its children
// from their preferred size would shrink plain image buttons to nothing.
#include "engine/ui/Selectable.h"
#include "tests/game/ui/screens/ScreensFixture.h"

using namespace engine;
using namespace screens_test;

namespace {

struct ScreenButtonsTest : ScreensTest {};

TEST_F(ScreenButtonsTest, EveryControlOfTheScreensCanBeTapped) {
    Fill({{kApple, 3}, {kWood, 4}, {kStone, 6}});
    LoadGame();
    for (const char* path : {"UI/Inventory", "UI/CombinedInventory", "UI/Equipment"}) {
        SCOPED_TRACE(path);
        Ui()->ShowScreen(path);
        Seconds(1.f);
        ASSERT_NE(Screen(), nullptr);
        int seen = 0;
        for (Selectable* s : Screen()->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            const Rect r = s->GetSceneObject()->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_GT(r.width, 1.f) << s->GetSceneObject()->GetName();
            EXPECT_GT(r.height, 1.f) << s->GetSceneObject()->GetName();
            ++seen;
        }
        EXPECT_GT(seen, 0);
        Ui()->HideScreen();
        Seconds(1.f);
    }
}

}  // namespace
