/*
 * Sets the screen to a known size around each test and builds canvases, rectangles and images in
 * the test's world. A test makes a canvas first and then hangs rectangles or images below it,
 * passing any component as the parent.
 */
#pragma once
// A world with a 1080 x 1920 screen and helpers that build UI trees.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "tests/support/WorldFixture.h"

namespace ui_test {

using namespace engine;

// Compares by component within a tolerance, since positions pass through float transforms.
inline void ExpectVec(Vector2 got, Vector2 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

class UiTest : public testing_support::WorldTest {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    // The resolution is static and outlives the test, so it is put back for whatever runs next.
    void TearDown() override { Screen::SetResolution(1080, 1920); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        SceneObject* o = world.CreateObject(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        if (raycaster) o->AddComponent<GraphicRaycaster>();
        return c;
    }

    RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 size = {100, 100}, Vector2 pos = {0, 0},
                            Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject* o = world.CreateObject(name, parent->GetTransform());
        RectTransform* rt = o->AddComponent<RectTransform>();
        // Anchors and pivot go first because the size delta and the anchored position are both
        // measured against them.
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    Image* MakeImage(const std::string& name, Component* parent, Vector2 size = {100, 100}, Vector2 pos = {0, 0}) {
        RectTransform* rt = MakeRect(name, parent, size, pos);
        return rt->GetSceneObject()->AddComponent<Image>();
    }

    static Rect ScreenRect(Component* c) { return c->GetComponent<RectTransform>()->GetScreenRect(); }

    EventSystem& events() { return world.GetSystem<EventSystem>(); }
    // Simulated touches go in here and are seen when a frame runs.
    InputFeed feed{world};
};

}  // namespace ui_test
