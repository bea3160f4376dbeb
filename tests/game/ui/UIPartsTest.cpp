// The expandable panel and the components that open screens from buttons and events.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/UIDynamicPanel.h"
#include "game/ui/UIShowButton.h"
#include "game/ui/UIShowEvent.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// These tests drive a panel that moves and resizes several rects between a collapsed and an
// expanded setting, and two components that open screens, one from a button click and one after a
// delay. The panel fixture builds two rects under one root, one placed by local position and the
// other by anchored position, and leaves them in neither setting. The tests then collapse, expand
// or blend them and read the rects back. The opener fixture further down needs a manager on its
// canvas first, since screens and popups are counted there.
struct PanelTest : UiTest {
    UIDynamicPanel* panel = nullptr;
    RectTransform* local = nullptr;
    RectTransform* anchored = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* root = world.CreateObject("Panel");
        root->AddComponent<RectTransform>();
        panel = root->AddComponent<UIDynamicPanel>();
        local = world.CreateObject("Local", root->GetTransform())->AddComponent<RectTransform>();
        anchored = world.CreateObject("Anchored", root->GetTransform())->AddComponent<RectTransform>();
        anchored->SetAnchors(Vector2(0.f), Vector2(0.f));
        using P = UIDynamicPanel::PanelPositionType;
        // Each row holds the expanded position and size, then the collapsed position and size. The
        // local rect runs from y 0 to 100 and height 50 to 200, the anchored one from y 20 to 80
        // and height 10 to 100.
        panel->panels = {
            {P::LOCAL, Ref<RectTransform>(local), {0, 100, 5}, {300, 200}, {0, 0, 5}, {300, 50}},
            {P::ANCHORED, Ref<RectTransform>(anchored), {40, 80, 9}, {100, 100}, {40, 20, 9}, {100, 10}},
        };
        // The waits in the tests are cut to this length: 0.15 s is half of it, and 0.15 + 0.2 s is
        // past its end.
        panel->animationDuration = 0.3f;
        // A position that belongs to neither setting, so a collapse that places nothing shows up
        // in the checks.
        local->GetTransform()->SetLocalPosition(Vector3(7, 7, 7));
    }
};

}  // namespace

TEST_F(PanelTest, FirstImmediateCollapsePlacesEveryPanelEvenThoughItIsNotExpanded) {
    ASSERT_FALSE(panel->IsExpand());
    panel->Collapse(true);
    EXPECT_EQ(local->GetTransform()->GetLocalPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(local->GetSizeDelta(), Vector2(300, 50));
    EXPECT_EQ(anchored->GetAnchoredPosition(), Vector2(40, 20));
    EXPECT_EQ(anchored->GetSizeDelta(), Vector2(100, 10));

    // Moved off its place again, so that a second collapse that wrote anything would be seen.
    local->GetTransform()->SetLocalPosition(Vector3(7, 7, 7));
    panel->Collapse(true);  // already collapsed: nothing
    EXPECT_EQ(local->GetTransform()->GetLocalPosition(), Vector3(7, 7, 7));
}

TEST_F(PanelTest, ExpandAnimatesOverItsDurationAndToggleGoesBack) {
    panel->Collapse(true);
    panel->Expand(false);
    EXPECT_TRUE(panel->IsExpand());
    Seconds(0.15f);
    const float mid = local->GetTransform()->GetLocalPosition().y;
    // A straight blend would give 50 here. The wide band leaves room for an eased curve and for
    // the size of the frame steps.
    EXPECT_GT(mid, 10.f);
    EXPECT_LT(mid, 90.f);
    Seconds(0.2f);
    EXPECT_NEAR(local->GetTransform()->GetLocalPosition().y, 100.f, 1e-3f);
    EXPECT_NEAR(anchored->GetAnchoredPosition().y, 80.f, 1e-3f);
    EXPECT_NEAR(local->GetSizeDelta().y, 200.f, 1e-3f);

    // The immediate form places the rects within the call, so the collapsed values are checked
    // without letting time pass.
    panel->Toggle(true);
    EXPECT_FALSE(panel->IsExpand());
    EXPECT_EQ(local->GetTransform()->GetLocalPosition(), Vector3(0, 0, 5));
}

TEST_F(PanelTest, ExpandTwiceStopsTheExpansionWhereItIs) {
    panel->Collapse(true);
    panel->Expand(false);
    Seconds(0.1f);
    // A second call on a panel that is already expanding neither restarts nor finishes the motion.
    // It ends it, and the rects keep the values they had reached.
    panel->Expand(false);
    const float stopped = local->GetTransform()->GetLocalPosition().y;
    EXPECT_GT(stopped, 0.f);
    EXPECT_LT(stopped, 100.f);
    // More than three times the duration, so an animation still alive would have moved the rect by
    // now.
    Seconds(1.f);
    EXPECT_FLOAT_EQ(local->GetTransform()->GetLocalPosition().y, stopped);
    EXPECT_FALSE(panel->IsAnimating());
}

TEST_F(PanelTest, CurveShapesTheBlendAndIsClamped) {
    // A curve that overshoots to 2 at the end: the panels stop at the expanded setting.
    panel->animationCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f);
    // The curve turns 0.25 into 0.5, and half of the way from y 0 to 100 is 50.
    panel->PlaceAll(0.25f);
    EXPECT_NEAR(local->GetTransform()->GetLocalPosition().y, 50.f, 1e-3f);
    // Here the curve gives 2, which without the clamp would put the rect at y 200.
    panel->PlaceAll(1.f);
    EXPECT_NEAR(local->GetTransform()->GetLocalPosition().y, 100.f, 1e-3f);
}

TEST_F(PanelTest, WriteStoresThePresentPlacement) {
    local->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
    local->SetSizeDelta(Vector2(11, 22));
    // The row reads from the rect it refers to, so the values set just above must come back as its
    // expanded setting.
    panel->panels[0].WriteExpand();
    EXPECT_EQ(panel->panels[0].ExpandPos, Vector3(1, 2, 3));
    EXPECT_EQ(panel->panels[0].ExpandSize, Vector2(11, 22));
    anchored->SetAnchoredPosition3D(Vector3(5, 6, 7));
    panel->panels[1].WriteCollapse();
    EXPECT_EQ(panel->panels[1].CollapsePos, Vector3(5, 6, 0));  // anchored: z is 0
}

namespace {

// A failed assert in SetUp makes gtest skip the test body, so the tests use the manager without
// checking it again. The one frame lets the new canvas run before anything is opened on it.
struct OpenerTest : UiTest {
    UIManager* ui = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        ui = MakeManager();
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }
};

}  // namespace

TEST_F(OpenerTest, ShowButtonOpensAScreenOrAPopupOnClick) {
    // Made unwoken so that the button is there and the opener's fields are filled in before Wake
    // runs. The opener looks for its button at that point.
    SceneObject* o = world.CreateObjectUnwoken("Opener", ui->GetTransform());
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    auto* opener = o->AddComponent<UIShowButton>();
    opener->resourcePath = "UI/Popup";
    opener->type = UIShowButton::UIType::POPUP;
    world.Wake(o);
    ASSERT_TRUE(ClickButton(button));
    EXPECT_EQ(ui->Popups().size(), 1u);
    // Path and type are changed on a live component, so this also shows that they are read at the
    // click and not kept from Wake.
    opener->type = UIShowButton::UIType::SCREEN;
    opener->resourcePath = "UI/Still Screen";
    ASSERT_TRUE(ClickButton(button));
    ASSERT_NE(ui->GetScreen(), nullptr);
    EXPECT_EQ(ui->GetScreen()->RESOURCE_PATH, "UI/Still Screen");
}

TEST_F(OpenerTest, ShowEventWaitsItsDelayAndGivesUpWhenDisabledOrGone) {
    SceneObject* o = world.CreateObject("Event Opener", ui->GetTransform());
    auto* ev = o->AddComponent<UIShowEvent>();
    ev->resourcePath = "UI/Still Screen";
    ev->delay = 0.5f;
    o->SendMessage("ShowUI");  // as an editor binding reaches it
    Seconds(0.45f);
    EXPECT_EQ(ui->GetScreen(), nullptr);
    Seconds(0.1f);
    ASSERT_NE(ui->GetScreen(), nullptr);

    // Cleared first, because the null checks below would otherwise find the screen opened above.
    ui->HideScreen();
    ev->resourcePath = "UI/Scale Screen";
    ev->ShowUI();
    ev->SetEnabled(false);
    Seconds(1.f);
    EXPECT_EQ(ui->GetScreen(), nullptr);  // the hidden one is gone and no new one came

    ev->SetEnabled(true);
    ev->ShowUI();
    // The object goes while its call is still pending, and the delay must not end in a screen.
    world.Destroy(o);
    Seconds(1.f);
    EXPECT_EQ(ui->GetScreen(), nullptr);
}

TEST_F(OpenerTest, ShowEventDisabledAndEnabledAgainDuringItsDelayStillGivesUp) {
    SceneObject* o = world.CreateObject("Event Opener", ui->GetTransform());
    auto* ev = o->AddComponent<UIShowEvent>();
    ev->resourcePath = "UI/Still Screen";
    ev->delay = 0.5f;
    ev->ShowUI();
    Seconds(0.2f);
    ev->SetEnabled(false);
    // On again with no frame in between and well before the 0.5 s are up. Looking only at whether
    // the component is enabled when the delay ends would miss the break.
    ev->SetEnabled(true);
    Seconds(1.f);
    EXPECT_EQ(ui->GetScreen(), nullptr);
    // A call made after it came back waits its own delay.
    ev->ShowUI();
    Seconds(0.6f);
    EXPECT_NE(ui->GetScreen(), nullptr);
}

TEST_F(OpenerTest, OpenerWithoutAButtonIsOneError) {
    // Capturing starts before Wake, since that is when the missing button is reported.
    LogCapture log;
    SceneObject* o = world.CreateObjectUnwoken("Opener", ui->GetTransform());
    o->AddComponent<UIShowButton>();
    world.Wake(o);
    EXPECT_EQ(log.Count(LogLevel::Error, "no Button"), 1);
}
