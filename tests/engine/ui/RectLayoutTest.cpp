/*
 * Checks where UI rectangles end up, from a single anchored rectangle up to nested layout groups.
 * The first tests build a canvas with child rectangles and compare screen rectangles, world
 * corners or local points with figures worked out by hand, on a screen of 1080 x 1920 unless a
 * test changes it. The layout tests then add group, element and fitter components and run a
 * rebuild, either directly on one root or by letting a frame pass, before they measure. Screen
 * coordinates have y up, while the layout checks convert to y down from the group's top left
 * corner.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// With no scaler added, one canvas unit is one pixel, so size and screen rectangle agree.
TEST_F(UiTest, OverlayCanvasCoversTheScreenInPixels) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* rt = c->GetComponent<RectTransform>();
    ExpectVec(rt->GetSize(), {1080, 1920});
    Rect r = rt->GetScreenRect();
    ExpectVec(r.Min(), {0, 0});
    ExpectVec(r.Max(), {1080, 1920});
}

// One row of the placement table. The size member is passed as the size delta, which is added to
// the span between the anchors: with equal anchors it is the plain size, while a stretched
// rectangle uses it as an inset, so 400 wide with -20 gives 380.
struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // in the parent's screen space: parent is 400 x 200 centred at (540, 960)
};

// The parent covers x 340 to 740 and y 860 to 1060. For the top left case the anchor is (340,
// 1060), the offset (10, -10) puts the pivot at (350, 1050), and since the pivot is the top edge
// the rectangle starts 20 lower, at y 1030.
TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const Placement cases[] = {
        {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {100, 50}, {520, 915, 100, 50}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}, {350, 1030, 50, 20}},
        {"bottom right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {660, 860, 80, 40}},
        {"stretch full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {340, 860, 400, 200}},
        {"stretch inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {350, 880, 380, 160}},
        {"stretch width, top edge", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, {340, 1030, 400, 30}},
    };
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", c, {400, 200});
    for (const Placement& p : cases) {
        RectTransform* rt = MakeRect(p.name, parent, p.size, p.pos, p.anchorMin, p.anchorMax, p.pivot);
        Rect r = rt->GetScreenRect();
        EXPECT_NEAR(r.x, p.expected.x, 1e-3) << p.name;
        EXPECT_NEAR(r.y, p.expected.y, 1e-3) << p.name;
        EXPECT_NEAR(r.width, p.expected.width, 1e-3) << p.name;
        EXPECT_NEAR(r.height, p.expected.height, 1e-3) << p.name;
        // The rectangle is placed through the anchors, yet the anchored position must read back
        // exactly as it was set.
        ExpectVec(rt->GetAnchoredPosition(), p.pos);
    }
}

// Corner is pinned to the top right with its pivot there, Fill stretches with a total inset of 10,
// and Inner sits in Fill's bottom left. Resizing only the outermost parent must reach all three,
// including the grandchild.
TEST_F(UiTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", c, {400, 200});
    RectTransform* corner = MakeRect("Corner", parent, {20, 20}, {5, -5}, {1, 1}, {1, 1}, {1, 1});
    RectTransform* fill = MakeRect("Fill", parent, {-10, -10}, {0, 0}, {0, 0}, {1, 1});
    RectTransform* inner = MakeRect("Inner", fill, {10, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    parent->SetSizeDelta({600, 300});
    Rect rc = corner->GetScreenRect();
    ExpectVec(rc.Max(), {540 + 300 + 5, 960 + 150 - 5});
    ExpectVec(fill->GetSize(), {590, 290});
    // Fill is now 590 x 290 around (540, 960), so its bottom left, where Inner is pinned, is (245,
    // 815).
    ExpectVec(inner->GetScreenRect().Min(), {540 - 295, 960 - 145});
    ExpectVec(corner->GetAnchoredPosition(), {5, -5});
}

// The local position and the anchored position describe the same point, the pivot, from two
// origins. Writing either one must show in the other.
TEST_F(UiTest, TransformAndAnchoredPositionAreOneTruth) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", c, {400, 200});
    RectTransform* rt = MakeRect("R", parent, {50, 50}, {0, 0}, {0, 0}, {0, 0});
    // The anchor point is the parent's bottom left: (-200, -100) in its space.
    rt->GetTransform()->SetLocalPosition({-150, -50, 3});
    // (-150, -50) less the anchor point (-200, -100) leaves (50, 50).
    ExpectVec(rt->GetAnchoredPosition(), {50, 50});
    rt->SetAnchoredPosition({10, 20});
    // Setting the anchored position changes x and y alone; the z of 3 set through the transform
    // survives.
    EXPECT_EQ(rt->GetTransform()->GetLocalPosition(), Vector3(-190, -80, 3));
    // A pivot change keeps the anchored position and moves the rectangle.
    rt->SetPivot({1, 1});
    ExpectVec(rt->GetAnchoredPosition(), {10, 20});
    // The pivot is now the top right corner, so the rectangle's maximum lies exactly on the
    // anchored point, (350, 880).
    ExpectVec(rt->GetScreenRect().Max(), {540 - 200 + 10, 960 - 100 + 20});
}

// The bounds of the four corners are compared, so the test does not depend on the order in which
// the corners are returned.
TEST_F(UiTest, ScaledAndRotatedParentsShapeWorldCorners) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", c, {200, 200});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    RectTransform* rt = MakeRect("R", parent, {20, 10}, {50, 0});
    Vector3 w[4];
    rt->GetWorldCorners(w);
    // Local (40..60, -5..5) scaled by 2 and turned a quarter: x becomes y.
    Vector2 lo(1e9f), hi(-1e9f);
    for (auto& p : w) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    ExpectVec(lo, {540 - 10, 960 + 80});
    ExpectVec(hi, {540 + 10, 960 + 120});
}

// One scaler setup with a screen of w x h pixels and the scale factor it must produce. The
// matchWidthOrHeight weight runs from 0, which follows the width ratio, to 1, which follows the
// height ratio.
struct ScalerCase {
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 reference;
    int w, h;
    float expected;
};

TEST_F(UiTest, CanvasScalerFactorFromTheReferenceResolution) {
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScreenMatchMode;
    // The 1080 x 2400 rows have a width ratio of 1 and a height ratio of 2400 / 1920 = 1.25, and
    // the weight picks between them. On 2000 x 500 against 1000 x 1000 the ratios are 2 and 0.5: a
    // weight of 0.5 gives 1, their geometric mean and not the average 1.25, while Expand takes the
    // smaller and Shrink the larger.
    const ScalerCase cases[] = {
        {M::ConstantPixelSize, S::MatchWidthOrHeight, 0, {1080, 1920}, 540, 960, 1.f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {1080, 1920}, 540, 960, 0.5f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {1080, 1920}, 1080, 2400, 1.f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, {1080, 1920}, 1080, 2400, 1.25f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, {1000, 1000}, 2000, 500, 1.f},
        {M::ScaleWithScreenSize, S::Expand, 0, {1000, 1000}, 2000, 500, 0.5f},
        {M::ScaleWithScreenSize, S::Shrink, 0, {1000, 1000}, 2000, 500, 2.f},
    };
    for (const ScalerCase& k : cases) {
        Screen::SetResolution(k.w, k.h);
        Canvas* c = MakeCanvas("Canvas");
        CanvasScaler* s = c->GetSceneObject()->AddComponent<CanvasScaler>();
        s->uiScaleMode = k.mode;
        s->screenMatchMode = k.match;
        s->matchWidthOrHeight = k.matchWidthOrHeight;
        s->referenceResolution = k.reference;
        // The scaler's fields are plain assignments, so the canvas is refreshed explicitly before
        // its factor is read; no frame runs in this loop.
        c->Refresh();
        EXPECT_NEAR(c->GetScaleFactor(), k.expected, 1e-4) << k.w << "x" << k.h;
        RectTransform* rt = c->GetComponent<RectTransform>();
        // The canvas measures itself in scaled units: 540 x 960 pixels at a factor of 0.5 is 1080
        // x 1920 units.
        ExpectVec(rt->GetSize(), Vector2(k.w, k.h) / k.expected, 1e-2f);
        // However scaled, the canvas covers the screen.
        ExpectVec(rt->GetScreenRect().Max(), Vector2(k.w, k.h), 1e-2f);
        // Every case builds its own canvas, and removing it here keeps canvases from piling up in
        // the shared world.
        world.DestroyImmediate(c->GetSceneObject());
    }
}

// Nothing refreshes the canvas by hand here; the frame itself must notice the new resolution. The
// rectangle hangs from the top centre, now (360, 1280), and is 100 wide, so its right edge is at
// 410.
TEST_F(UiTest, ScreenChangeIsPickedUpNextFrame) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* top = MakeRect("Top", c, {100, 50}, {0, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    Screen::SetResolution(720, 1280);
    Frames(1);
    ExpectVec(top->GetScreenRect().Max(), {410, 1280});
}

// Results are in the rectangle's own units, measured from its pivot, so pixel distances are
// divided by the scale of 2.
TEST_F(UiTest, ScreenPointToLocalPointInRectangle) {
    Canvas* c = MakeCanvas("Canvas");
    CanvasScaler* s = c->GetSceneObject()->AddComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {540, 960};  // scale 2
    c->Refresh();
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);  // maps like the overlay
    RectTransform* canvasRect = c->GetComponent<RectTransform>();
    Vector2 local;
    // 260 pixels right of the centre is 130 units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, {540 + 130 * 2, 960}, nullptr, local));
    ExpectVec(local, {130, 0});
    RectTransform* panel = MakeRect("Panel", c, {200, 200}, {100, 100});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {540, 960}, nullptr, local));
    // The panel's centre is 100 units up and right of the canvas centre, so the screen centre is
    // (-100, -100) from the panel.
    ExpectVec(local, {-100, -100});
    // In pixels the panel covers x 540 to 940 and y 960 to 1360. The first point misses on x
    // alone, by 10 pixels, and the second is near the middle.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {540 - 10, 960 + 100}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {540 + 200, 960 + 200}));
}

// A world space canvas has no pixel mapping of its own, so the conversion fails until a camera is
// assigned and then goes through that camera.
TEST_F(UiTest, WorldCanvasIsSeenThroughItsCamera) {
    Canvas* c = MakeCanvas("World");
    c->SetRenderMode(RenderMode::WorldSpace);
    RectTransform* rt = c->GetComponent<RectTransform>();
    rt->SetSizeDelta({2, 1});
    rt->GetTransform()->SetPosition({1, 0, 5});
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {10, 10}, nullptr, local));  // no camera yet
    // Orthographic, 100 pixels a unit, looking down +z at the screen centre.
    SceneObject* camObject = world.CreateObject("Camera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    Camera* cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
    // This is half the visible height in world units: 1920 / (2 * 9.6) gives the 100 pixels a
    // unit.
    cam->orthographicSize = 9.6f;
    c->worldCamera = Ref<Camera>(cam);
    // The canvas centre at world x 1 appears 100 pixels right of the screen centre, at (640, 960).
    // A further 50 and 25 pixels are 0.5 and 0.25 units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {640 + 50, 960 + 25}, nullptr, local));
    ExpectVec(local, {0.5f, 0.25f});
    // A canvas of 2 x 1 units is 200 x 100 pixels around (640, 960), so its lower corner is (540,
    // 910).
    ExpectVec(rt->GetScreenRect().Min(), {540, 910});
    // A graphic on it is hit through the same camera.
    Image* img = rt->GetSceneObject()->AddComponent<Image>();
    // The count is asserted first because the next line indexes the result. MakeCanvas added the
    // raycaster this query relies on.
    ASSERT_EQ(events().RaycastAll({600, 960}).size(), 1u);
    EXPECT_EQ(events().RaycastAll({600, 960})[0].graphic.Get(), img);
    EXPECT_TRUE(events().RaycastAll({500, 960}).empty());
}

// ---- layout ----

class LayoutTest : public UiTest {
protected:
    // The base setup runs first so that the canvas is made for a 1080 x 1920 screen.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // The child's rectangle relative to the group's top-left corner, y down.
    Rect Placed(RectTransform* group, RectTransform* child) {
        Rect g = group->GetScreenRect(), c = child->GetScreenRect();
        // The y distance is the group's top edge minus the child's top edge. A group with y 860
        // and height 200 and a child with y 1030 and height 20 give 1060 - 1050 = 10.
        return Rect{c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
    }
    // Distances are in screen pixels. They equal layout units here because the canvas has no
    // scaler.
    void ExpectPlaced(RectTransform* group, RectTransform* child, Rect want, const char* what) {
        Rect r = Placed(group, child);
        EXPECT_NEAR(r.x, want.x, 1e-3) << what;
        EXPECT_NEAR(r.y, want.y, 1e-3) << what;
        EXPECT_NEAR(r.width, want.width, 1e-3) << what;
        EXPECT_NEAR(r.height, want.height, 1e-3) << what;
    }
    Canvas* canvas = nullptr;
};

// Slot i belongs in column i % 5 and row i / 5, each step being the cell plus its spacing: 110
// across and 120 down. Slot 24 is therefore at (5 + 440, 8 + 480).
TEST_F(LayoutTest, GridPlacesTwentyFiveSlotsRowByRow) {
    RectTransform* grid = MakeRect("Grid", canvas, {600, 600});
    auto* g = grid->GetSceneObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 20};
    // The first two numbers are the horizontal padding and the last two the vertical, as the
    // expected first slot at (5, 8) shows.
    g->padding = {5, 5, 8, 8};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 5;
    std::vector<RectTransform*> slots;
    // The slots start at 30 x 30 on purpose; the grid must replace that with its cell size.
    for (int i = 0; i < 25; ++i) slots.push_back(MakeRect("Slot" + std::to_string(i), grid, {30, 30}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    ExpectPlaced(grid, slots[0], {5, 8, 100, 100}, "first");
    ExpectPlaced(grid, slots[4], {5 + 4 * 110, 8, 100, 100}, "end of row");
    ExpectPlaced(grid, slots[5], {5, 8 + 120, 100, 100}, "second row");
    ExpectPlaced(grid, slots[24], {5 + 4 * 110, 8 + 4 * 120, 100, 100}, "last");
    // Preferred height for the content size: five rows.
    EXPECT_NEAR(g->PreferredSize(1), 16 + 5 * 100 + 4 * 20, 1e-3);
}

// Cells fill downwards from the upper right. The block of two columns is 200 wide, so centring it
// in 400 puts it at x 100 to 300, the first column at 200 and the second at 100.
TEST_F(LayoutTest, GridCornerAxisAndAlignment) {
    RectTransform* grid = MakeRect("Grid", canvas, {400, 400});
    auto* g = grid->GetSceneObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    g->startAxis = GridLayoutGroup::Axis::Vertical;
    g->childAlignment = TextAnchor::MiddleCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("C" + std::to_string(i), grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Flexible: four fit per column; five cells make 2 columns of 4 rows, centred.
    ExpectPlaced(grid, cells[0], {200, 0, 100, 100}, "first, upper right of the block");
    ExpectPlaced(grid, cells[3], {200, 300, 100, 100}, "bottom of the first column");
    ExpectPlaced(grid, cells[4], {100, 0, 100, 100}, "second column to the left");
}

// Child sizes are neither controlled nor expanded, so the group only moves its children. The
// inactive child must add neither its 999 of width nor a spacing.
TEST_F(LayoutTest, HorizontalGroupSpacingPaddingAndAlignment) {
    RectTransform* row = MakeRect("Row", canvas, {500, 100});
    auto* h = row->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 20;
    h->childControlWidth = false;
    h->childControlHeight = false;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleRight;
    RectTransform* a = MakeRect("A", row, {50, 40});
    RectTransform* b = MakeRect("B", row, {80, 60});
    RectTransform* hidden = MakeRect("Hidden", row, {999, 10});
    hidden->GetSceneObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 50 + 20 + 80 = 150 wide, pushed right against the padding.
    ExpectPlaced(row, a, {500 - 10 - 150, 30, 50, 40}, "a");
    ExpectPlaced(row, b, {500 - 10 - 80, 20, 80, 60}, "b");
}

// The column has 400 - 20 of padding - 10 of spacing = 370 to share. The fixed child takes its
// preferred 100, and the child with a flexible weight of 1 gets the remaining 270, starting at 10
// + 100 + 10 = 120.
TEST_F(LayoutTest, VerticalGroupControlsSizesAndShareFlexibleSpace) {
    RectTransform* col = MakeRect("Column", canvas, {200, 400});
    auto* v = col->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding = {0, 0, 10, 10};
    RectTransform* fixed = MakeRect("Fixed", col);
    auto* le = fixed->GetSceneObject()->AddComponent<LayoutElement>();
    le->preferredHeight = 100;
    le->flexibleHeight = 0;
    RectTransform* flex = MakeRect("Flex", col);
    v->childForceExpandHeight = false;
    flex->GetSceneObject()->AddComponent<LayoutElement>()->flexibleHeight = 1;
    Frames(1);  // layout roots rebuild after LateUpdate
    ExpectPlaced(col, fixed, {0, 10, 200, 100}, "preferred height, full width");
    ExpectPlaced(col, flex, {0, 120, 200, 270}, "takes what is left");
}

// The fitter takes the widest text and the sum of the heights plus spacing. Both texts come out 24
// high, one line at size 20 and two lines at size 10.
TEST_F(LayoutTest, ContentSizeFitterWrapsAVerticalListOfTexts) {
    RectTransform* list = MakeRect("List", canvas, {0, 0}, {0, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    auto* v = list->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = false;
    v->spacing = 4;
    auto* fit = list->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text* t1 = MakeRect("T1", list)->GetSceneObject()->AddComponent<Text>();
    t1->fontSize = 20;
    t1->SetText("abcd");
    Text* t2 = MakeRect("T2", list)->GetSceneObject()->AddComponent<Text>();
    t2->fontSize = 10;
    t2->SetText("one\ntwo lines");
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Widths 40 and 45; heights 24 and 24.
    ExpectVec(list->GetSize(), {45, 24 + 4 + 24});
    t1->SetText("abcdefghij");
    // No explicit rebuild here: the text change must reach the list through the frame's layout
    // pass. Ten characters at 10 each make 100.
    Frames(1);
    ExpectVec(list->GetSize(), {100, 52});
    // The list grows down from its top anchor.
    EXPECT_NEAR(list->GetScreenRect().Max().y, 1920, 1e-3);
}

// The layout remembers which components each object has between rebuilds; every change of
// those lists must show in the next rebuild.
TEST_F(LayoutTest, RebuildFollowsComponentsAndChildrenAddedAndRemoved) {
    RectTransform* row = MakeRect("Row", canvas, {0, 0});
    auto* h = row->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    h->spacing = 10;
    auto* fit = row->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = MakeRect("A", row);
    Text* label = a->GetSceneObject()->AddComponent<Text>();
    label->fontSize = 20;
    label->SetText("abcd");  // 40 x 24
    RectTransform* b = MakeRect("B", row);
    b->GetSceneObject()->AddComponent<Image>();  // 0 x 0
    auto rebuild = [&] { LayoutRebuilder::ForceRebuildLayoutImmediate(row); };
    rebuild();
    // The empty image adds no width but still counts as a child, so the row is 40 + 10 + 0 wide.
    ExpectVec(row->GetSize(), {50, 24});

    auto* sized = a->GetSceneObject()->AddComponent<LayoutElement>();
    sized->preferredWidth = 70;
    rebuild();
    // The layout element's 70 wins over the text's own 40, and the height it leaves unset still
    // comes from the text.
    ExpectVec(row->GetSize(), {80, 24});

    b->GetSceneObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    rebuild();
    // An ignored child takes its spacing with it, which leaves 70.
    ExpectVec(row->GetSize(), {70, 24});

    world.DestroyImmediate(sized);
    rebuild();
    // With the element gone the text's own width counts again.
    ExpectVec(row->GetSize(), {40, 24});

    RectTransform* c = MakeRect("C", row);
    c->GetSceneObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
    rebuild();
    // The new child has no width but brings a second spacing, and its 30 becomes the row's height.
    ExpectVec(row->GetSize(), {50, 30});
    ExpectPlaced(row, c, {50, 0, 0, 30}, "a new child is placed after the others");

    c->GetTransform()->SetParent(canvas->GetTransform(), false);
    rebuild();
    ExpectVec(row->GetSize(), {40, 24});

    // A rectangle queued for destruction is no longer laid out, even before the frame ends.
    RectTransform* d = MakeRect("D", row);
    d->GetSceneObject()->AddComponent<LayoutElement>()->preferredWidth = 15;
    rebuild();
    // 40 + 10 + 15 = 65.
    ExpectVec(row->GetSize(), {65, 24});
    world.Destroy(d);
    rebuild();
    ExpectVec(row->GetSize(), {40, 24});

    world.DestroyImmediate(fit);
    label->SetText("abcdefgh");
    rebuild();
    // Without a fitter nothing resizes the row, so it keeps 40 although the text now needs 80.
    ExpectVec(row->GetSize(), {40, 24});
    row->GetSceneObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    rebuild();
    ExpectVec(row->GetSize(), {80, 24});
}

// The child stretches over its parent with no size delta, so its size directly reveals which
// parent rectangle is in use.
TEST_F(LayoutTest, ParentRectangleFollowsReparentingAndANewRectangle) {
    RectTransform* narrow = MakeRect("Narrow", canvas, {200, 100});
    RectTransform* wide = MakeRect("Wide", canvas, {400, 100});
    RectTransform* child = MakeRect("Child", narrow, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    EXPECT_EQ(child->GetParentRect(), narrow);
    ExpectVec(child->GetSize(), {200, 100});
    child->GetTransform()->SetParent(wide->GetTransform(), false);
    EXPECT_EQ(child->GetParentRect(), wide);
    ExpectVec(child->GetSize(), {400, 100});

    SceneObject* plain = world.CreateObject("Plain", canvas->GetTransform());
    child->GetTransform()->SetParent(plain->GetTransform(), false);
    // Only the direct parent counts: the canvas above has a rectangle, yet a plain object in
    // between gives null.
    EXPECT_EQ(child->GetParentRect(), nullptr);
    RectTransform* late = plain->AddComponent<RectTransform>();
    late->SetSizeDelta({300, 50});
    // Adding a rectangle to the existing parent must be noticed without reparenting the child.
    EXPECT_EQ(child->GetParentRect(), late);
    ExpectVec(child->GetSize(), {300, 50});
}

// The frame's layout pass reaches every enabled controller, whatever was switched off, on
// again or destroyed before it in the meantime, and none that is switched off.
TEST_F(LayoutTest, FrameLayoutFollowsControllersSwitchedOffOnAndDestroyed) {
    struct Row {
        RectTransform* rect;
        Text* label;
    };
    // Each row fits itself to one label, so its width tells whether the frame's pass reached it:
    // 10 for each character.
    auto makeRow = [&](const std::string& name) {
        RectTransform* row = MakeRect(name, canvas, {0, 0});
        auto* h = row->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
        h->childForceExpandWidth = false;
        h->childForceExpandHeight = false;
        auto* fit = row->GetSceneObject()->AddComponent<ContentSizeFitter>();
        fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        Text* label = MakeRect(name + " label", row)->GetSceneObject()->AddComponent<Text>();
        label->fontSize = 20;
        label->SetText("ab");  // 20 x 24
        return Row{row, label};
    };
    Row first = makeRow("First"), second = makeRow("Second"), third = makeRow("Third");
    Frames(1);
    for (const Row& r : {first, second, third}) ExpectVec(r.rect->GetSize(), {20, 24});

    first.rect->GetSceneObject()->SetActive(false);
    first.rect->GetSceneObject()->SetActive(true);
    // The destroyed row was created between the other two, which tests that the pass copes with
    // the gap and still handles its neighbours.
    world.DestroyImmediate(second.rect->GetSceneObject());
    third.rect->GetSceneObject()->SetActive(false);
    first.label->SetText("abcd");
    third.label->SetText("abcd");
    Frames(1);
    ExpectVec(first.rect->GetSize(), {40, 24});
    ExpectVec(third.rect->GetSize(), {20, 24});  // off: left as it was

    third.rect->GetSceneObject()->SetActive(true);
    first.label->SetText("abcdef");
    Frames(1);
    ExpectVec(first.rect->GetSize(), {60, 24});
    // The text set while the row was off takes effect now that it is on again: four characters, 40
    // wide.
    ExpectVec(third.rect->GetSize(), {40, 24});
    first.rect->GetSceneObject()->SetActive(false);
    first.rect->GetSceneObject()->SetActive(true);
    first.label->SetText("a");
    Frames(1);
    ExpectVec(first.rect->GetSize(), {10, 24});
}

}  // namespace
}  // namespace ui_test
