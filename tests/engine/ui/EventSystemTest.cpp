/*
 * Feeds made-up touches and mouse clicks into a UI world and checks who receives them and how the
 * widgets react. The first tests ask the raycast which graphics lie under a point, topmost first.
 * The pointer tests look at the handler calls that follow, which small recording components write
 * into one shared list so that the order across objects can be compared. After that come buttons,
 * tint fades, scripted taps and scrolling. Feeds are followed by Frames, which gives the event
 * system the steps it needs to process them.
 */
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Writes every pointer event it receives into a shared log.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned. Null means that nothing is recorded.
    std::vector<std::string>* log = nullptr;
    void Add(const std::string& what) {
        if (log) log->push_back(GetSceneObject()->GetName() + ":" + what);
    }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin"); }
    void OnDrag(PointerEventData& e) override { Add("drag " + std::to_string(static_cast<int>(e.position.x))); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};

// Only presses and clicks, no drags.
class Clicker : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Has to be set before the first event, since the handlers use it unchecked. With no drag
    // handler on this component, a drag that starts here goes to a parent that has one.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(GetSceneObject()->GetName() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(GetSceneObject()->GetName() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(GetSceneObject()->GetName() + ":click"); }
};

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject ? h.gameObject->GetName() : "?");
    return out;
}

using Strings = std::vector<std::string>;

// The canvas with the higher sorting order comes first. Within a canvas the later one in the
// hierarchy wins, so children come before their parent and later siblings before earlier ones.
TEST_F(UiTest, RaycastOrdersHitsByCanvasThenHierarchy) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 5);
    Image* panel = MakeImage("Panel", back, {400, 400});
    MakeImage("PanelChild", panel, {100, 100});
    MakeImage("LaterSibling", back, {300, 300});
    MakeImage("Popup", front, {200, 200});
    Image* hole = MakeImage("NotATarget", front, {500, 500});
    // At 250 to each side of the centre it covers both of the first two sample points, so it would
    // show up in both lists if it counted.
    hole->raycastTarget = false;
    // The images share one centre, so here only the order decides. The next point, 180 to the
    // side, is within Panel's half width of 200 but past the 150 of LaterSibling.
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"Popup", "LaterSibling", "PanelChild", "Panel"}));
    // Off the small ones only the big panel is left; outside everything, nothing.
    EXPECT_EQ(Names(events().RaycastAll({540 + 180, 960})), (Strings{"Panel"}));
    EXPECT_TRUE(events().RaycastAll({10, 10}).empty());
    // A raised sorting order, a reordered sibling and an inactive object change the answer.
    back->SetSortingOrder(10);
    panel->GetTransform()->SetAsLastSibling();
    front->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"PanelChild", "Panel", "LaterSibling"}));
}

TEST_F(UiTest, OnlyCanvasesWithARaycasterAreHit) {
    // Sorting order 100 would put it on top if it took part; the false leaves out the raycaster.
    Canvas* plain = MakeCanvas("NoRaycaster", 100, false);
    MakeImage("Label", plain, {400, 400});
    Canvas* c = MakeCanvas("Canvas", 0);
    Image* panel = MakeImage("Panel", c, {400, 400});
    // A nested canvas needs its own raycaster.
    SceneObject* nested = MakeRect("Nested", panel, {400, 400})->GetSceneObject();
    // From here on the graphics below belong to the nested canvas, so the raycaster on the outer
    // one no longer covers them.
    nested->AddComponent<Canvas>();
    MakeImage("InNested", nested->GetComponent<RectTransform>(), {100, 100});
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"Panel"}));
    nested->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"InNested", "Panel"}));
}

TEST_F(UiTest, NestedCanvasOverridingSortingComesOnTop) {
    Canvas* c = MakeCanvas("Canvas", 0);
    SceneObject* nested = MakeRect("Nested", c, {400, 400})->GetSceneObject();
    Canvas* nc = nested->AddComponent<Canvas>();
    nested->AddComponent<GraphicRaycaster>();
    MakeImage("InNested", nested->GetComponent<RectTransform>(), {100, 100});
    MakeImage("Later", c, {100, 100});
    // Without the override the nested canvas sorts by its place in the hierarchy, and Later comes
    // after it.
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"Later", "InNested"}));
    // The canvas's own order counts only with the override on, and then 3 beats the outer canvas's
    // 0.
    nc->SetOverrideSorting(true);
    nc->SetSortingOrder(3);
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"InNested", "Later"}));
}

TEST_F(UiTest, CanvasGroupThatStopsRaycastsLetsTapsThrough) {
    Canvas* c = MakeCanvas("Canvas");
    Image* under = MakeImage("Under", c, {400, 400});
    Image* cover = MakeImage("Cover", c, {400, 400});
    MakeImage("CoverChild", cover, {50, 50});
    auto* group = cover->GetSceneObject()->AddComponent<CanvasGroup>();
    // Applies to the whole subtree, so CoverChild drops out as well.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"Under"}));
    // A child group cannot undo its parent's, unless it ignores its parents.
    auto* childGroup = cover->GetTransform()->GetChild(0)->GetSceneObject()->AddComponent<CanvasGroup>();
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"Under"}));
    // Cuts the child off from the parent group, while Cover itself still lets taps through.
    childGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"CoverChild", "Under"}));
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(Names(events().RaycastAll({540, 960})), (Strings{"CoverChild", "Cover", "Under"}));
    EXPECT_EQ(under->GetDisplayColor(), Color::White());
}

TEST_F(UiTest, CanvasGroupAlphaAndInteractableAreInherited) {
    Canvas* c = MakeCanvas("Canvas");
    Image* panel = MakeImage("Panel", c, {400, 400});
    auto* outer = panel->GetSceneObject()->AddComponent<CanvasGroup>();
    Image* btnImage = MakeImage("Button", panel, {100, 100});
    Button* b = btnImage->GetSceneObject()->AddComponent<Button>();
    outer->SetAlpha(0.5f);
    auto* inner = btnImage->GetSceneObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    // Group alphas multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(btnImage->GetDisplayColor().a, 0.25f, 1e-6);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // The inner group still allows interaction, but an outer group that says no wins. The button's
    // state follows at once, with no frame stepped.
    outer->SetInteractable(false);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_FALSE(ClickButton(b));
    outer->SetInteractable(true);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal);
    EXPECT_TRUE(ClickButton(b));
    EXPECT_EQ(clicks, 1);
}

// A 200 wide Button inside an 800 wide Area, both centred. Button handles presses and clicks, Area
// also drags, so a touch at 540 + 300 reaches Area alone, and a drag begun on Button is handed to
// Area.
class PointerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* c = MakeCanvas("Canvas");
        Image* area = MakeImage("Area", c, {800, 800});
        recorder = area->GetSceneObject()->AddComponent<Recorder>();
        recorder->log = &log;
        Image* button = MakeImage("Button", area, {200, 200});
        clicker = button->GetSceneObject()->AddComponent<Clicker>();
        clicker->log = &log;
    }
    std::vector<std::string> log;
    Recorder* recorder = nullptr;
    Clicker* clicker = nullptr;
};

TEST_F(PointerTest, TapPressesReleasesAndClicksTheHandlerUnderTheFinger) {
    feed.Tap({540, 960});
    Frames(2);
    EXPECT_EQ(log, (Strings{"Button:down", "Button:up", "Button:click"}));
    log.clear();
    feed.Tap({540 + 300, 960});
    Frames(2);
    EXPECT_EQ(log, (Strings{"Area:down", "Area:up", "Area:click"}));
}

TEST_F(PointerTest, LiftingElsewhereGivesNoClick) {
    feed.TouchBegin({540, 960});
    Frames(1);
    feed.TouchMove({540 + 8, 960});  // below the drag threshold
    Frames(1);
    // The move and the lift arrive together, and the drag must still begin, step and end.
    feed.TouchMove({540 + 150, 960 + 150});
    feed.TouchEnd();
    Frames(3);
    // The press was taken over by the drag on the area: released, never clicked.
    EXPECT_EQ(log, (Strings{"Button:down", "Area:begin", "Button:up", "Area:drag 690", "Area:end"}));
}

TEST_F(PointerTest, DragSequenceOnTheDragHandler) {
    feed.TouchBegin({540 + 300, 960});
    Frames(1);
    // 5 is still under the drag threshold. The step to 320 passes it, and the begin and the first
    // drag then come in the same frame.
    feed.TouchMove({540 + 305, 960});
    Frames(1);
    feed.TouchMove({540 + 320, 960});
    Frames(1);
    Frames(1);  // holding still: no drag step
    feed.TouchMove({540 + 340, 960});
    Frames(1);
    feed.TouchEnd();
    Frames(2);
    // Press and drag are the same object, so the drag keeps the click.
    EXPECT_EQ(log, (Strings{"Area:down", "Area:begin", "Area:drag 860", "Area:drag 880", "Area:up", "Area:click", "Area:end"}));
}

TEST_F(PointerTest, EachFingerIsItsOwnPointer) {
    feed.TouchBegin(1, {540, 960});
    feed.TouchBegin(2, {540 + 300, 960});
    Frames(1);
    // Lifted in another order than pressed, which would mix up the presses if the fingers shared
    // any state.
    feed.TouchEnd(2);
    Frames(1);
    feed.TouchEnd(1);
    Frames(2);
    EXPECT_EQ(log, (Strings{"Button:down", "Area:down", "Area:up", "Area:click", "Button:up", "Button:click"}));
}

TEST_F(PointerTest, PointerOverUiFollowsTheFirstTouch) {
    EXPECT_FALSE(events().IsPointerOverGameObject());
    feed.TouchBegin({10, 10});
    Frames(1);
    EXPECT_FALSE(events().IsPointerOverGameObject());
    feed.TouchMove({540, 960});
    Frames(1);
    EXPECT_TRUE(events().IsPointerOverGameObject());
    // Pointer 0 is the first touch. Its press position stays at the point of first contact
    // although the finger has moved on.
    const PointerEventData* p = events().GetPointer(0);
    ASSERT_NE(p, nullptr);
    ExpectVec(p->pressPosition, {10, 10});
}

TEST_F(PointerTest, HandlerThatDestroysItsObjectEndsTheSequenceSafely) {
    class Killer : public Behaviour, public IPointerDownHandler {
    public:
        // Destroys the object in the middle of the dispatch, along with this component and the
        // Clicker beside it, so nothing here may use a member after the call.
        void OnPointerDown(PointerEventData&) override { GetWorld().DestroyImmediate(GetSceneObject()); }
    };
    clicker->GetSceneObject()->AddComponent<Killer>();
    LogCapture capture;
    // The release half of the tap finds its press target gone and has to cope without logging an
    // error.
    feed.Tap({540, 960});
    Frames(3);
    EXPECT_EQ(capture.Errors(), 0);
    EXPECT_EQ(world.Find("Button"), nullptr);
}

TEST_F(PointerTest, FedMouseClicksToo) {
    feed.MouseMove({540, 960});
    feed.MouseDown();
    Frames(1);
    feed.MouseUp();
    Frames(1);
    EXPECT_EQ(log, (Strings{"Button:down", "Button:up", "Button:click"}));
}

// ---- buttons ----

class Counter : public Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST_F(UiTest, RemoveAllListenersKeepsEditorBindings) {
    // The binding below names its method only by the text Hit, so the type and the method have to
    // be registered before a click can find them.
    TypeRegistry::Get().Entry(typeid(Counter), "UiTestCounter");
    TypeRegistry::Get().Message<Counter>("Hit", &Counter::Hit);
    Canvas* c = MakeCanvas("Canvas");
    Button* b = MakeImage("Button", c)->GetSceneObject()->AddComponent<Button>();
    Counter* counter = world.CreateObject("Target")->AddComponent<Counter>();
    b->onClick.AddBinding({Ref<Object>(counter), "Hit", std::nullopt});
    int code = 0;
    b->onClick.AddListener([&] { ++code; });
    feed.Tap({540, 960});
    Frames(2);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(code, 1);
    // Drops the listeners added in code and leaves the binding, hence the next click takes hits to
    // 2 while code stays at 1.
    b->onClick.RemoveAllListeners();
    EXPECT_TRUE(ClickButton(b));
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(code, 1);
}

TEST_F(UiTest, ClickButtonOnlyWhenActiveEnabledAndInteractable) {
    Canvas* c = MakeCanvas("Canvas");
    Image* panel = MakeImage("Panel", c);
    Button* b = MakeImage("Button", panel)->GetSceneObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Each case blocks the button in one way and then undoes it, so the next one is tested alone
    // and the button works again after the loop.
    struct Case {
        const char* what;
        std::function<void()> set, reset;
    } cases[] = {
        {"parent inactive", [&] { panel->GetSceneObject()->SetActive(false); }, [&] { panel->GetSceneObject()->SetActive(true); }},
        {"disabled", [&] { b->SetEnabled(false); }, [&] { b->SetEnabled(true); }},
        {"not interactable", [&] { b->SetInteractable(false); }, [&] { b->SetInteractable(true); }},
    };
    for (auto& k : cases) {
        k.set();
        EXPECT_FALSE(ClickButton(b)) << k.what;
        k.reset();
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ClickButton(b));
    EXPECT_EQ(clicks, 1);
    // Opened only now, so the single error counted is that of the null call.
    LogCapture log;
    EXPECT_FALSE(ClickButton(nullptr));
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(UiTest, ButtonTintFollowsItsStates) {
    Canvas* c = MakeCanvas("Canvas");
    Image* img = MakeImage("Button", c);
    Button* b = img->GetSceneObject()->AddComponent<Button>();
    b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    b->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.4f);
    // The multiplier applies to alpha too and nothing is clamped: pressed gives 0.5 * 2 = 1 with
    // alpha 1 * 2 = 2, disabled gives 0.2 * 2 = 0.4 with alpha 0.4 * 2 = 0.8.
    b->colors.colorMultiplier = 2;
    // With no fade the tint lands at once and can be compared without further steps.
    b->colors.fadeDuration = 0;
    feed.TouchBegin({540, 960});
    Frames(1);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(img->GetTint(), Color(1, 1, 1, 2));
    feed.TouchEnd();
    Frames(1);
    // A released button stays selected and does not go back to normal.
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Selected);
    b->SetInteractable(false);
    EXPECT_EQ(img->GetTint(), Color(0.4f, 0.4f, 0.4f, 0.8f));
    // The authored colour is never touched.
    EXPECT_EQ(img->GetColor(), Color::White());
}

// A button that tints every graphic of its children, through the overridable steps.
class MultiTintButton : public Button {
public:
    // Filled once in Awake, so the children have to exist before the component is added; later
    // ones are not tinted.
    std::vector<Graphic*> targets;
    int transitions = 0;

protected:
    void Awake() override {
        Button::Awake();
        targets = GetComponentsInChildren<Graphic>(true);
    }
    // Does not call the base, so the tint of the targets comes from here alone. The two flags make
    // the fade ignore the time scale and include alpha.
    void DoStateTransition(SelectionState state, bool instant) override {
        ++transitions;
        Color tint = colors.ForState(state) * colors.colorMultiplier;
        for (Graphic* g : targets) g->CrossFadeColor(tint, instant ? 0 : colors.fadeDuration, true, true);
    }
};

TEST_F(UiTest, SubclassReplacesTheStateTransition) {
    Canvas* c = MakeCanvas("Canvas");
    Image* root = MakeImage("Multi", c, {300, 300});
    Image* a = MakeImage("A", root, {50, 50});
    Image* b = MakeImage("B", root, {50, 50});
    auto* btn = root->GetSceneObject()->AddComponent<MultiTintButton>();
    // Three, because the search also returns the graphic on the button's own object.
    ASSERT_EQ(btn->targets.size(), 3u);
    btn->colors.pressedColor = Color(0.5f, 0, 0, 1);
    feed.TouchBegin({540 + 100, 960 + 100});  // on the root, off the children
    Frames(1);
    Seconds(0.2f);
    for (Graphic* g : {static_cast<Graphic*>(root), static_cast<Graphic*>(a), static_cast<Graphic*>(b)})
        EXPECT_EQ(g->GetTint(), Color(0.5f, 0, 0, 1)) << g->GetSceneObject()->GetName();
    EXPECT_GT(btn->transitions, 0);
}

// ---- fades ----

TEST_F(UiTest, CrossFadeIgnoringTimeScaleRunsWhileTheGameIsPaused) {
    Canvas* c = MakeCanvas("Canvas");
    Image* unscaled = MakeImage("Unscaled", c);
    Image* scaled = MakeImage("Scaled", c);
    world.GetTime().timeScale = 0;
    unscaled->CrossFadeColor(Color(1, 0, 0, 0), 1.f, true, true);
    scaled->CrossFadeColor(Color(1, 0, 0, 0), 1.f, false, true);
    Seconds(0.5f, 0.05f);
    // Half of the 1 s fade is done: green and alpha go from 1 to 0 and stand at 0.5.
    EXPECT_NEAR(unscaled->GetTint().g, 0.5f, 1e-3);
    EXPECT_NEAR(unscaled->GetTint().a, 0.5f, 1e-3);
    EXPECT_EQ(scaled->GetTint(), Color::White());
    Seconds(0.6f, 0.05f);
    EXPECT_EQ(unscaled->GetTint(), Color(1, 0, 0, 0));
    EXPECT_FALSE(unscaled->IsFading());
    // Without useAlpha the alpha stays; a zero duration lands at once.
    scaled->CrossFadeColor(Color(0, 0, 1, 0.1f), 0, false, false);
    // The time scale is still 0, so the new tint comes from the call itself and not from a fade
    // step.
    EXPECT_EQ(scaled->GetTint(), Color(0, 0, 1, 1));
}

TEST_F(UiTest, NewFadeReplacesARunningOne) {
    Canvas* c = MakeCanvas("Canvas");
    Image* img = MakeImage("Img", c);
    img->CrossFadeColor(Color(0, 0, 0, 1), 1.f, true, true);
    Seconds(0.5f, 0.05f);
    img->CrossFadeColor(Color(1, 1, 1, 1), 0.5f, true, true);
    Seconds(0.25f, 0.05f);
    // The second fade starts from the tint reached so far, 0.5, and not from white. Halfway from
    // there to 1 is 0.75.
    EXPECT_NEAR(img->GetTint().r, 0.75f, 1e-3);
    Seconds(0.3f, 0.05f);
    EXPECT_EQ(img->GetTint(), Color::White());
}

// ---- scripted taps ----

TEST_F(UiTest, ScriptTapsANamedButtonWhenItAppears) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* login = MakeRect("Login", c, {600, 600});
    // Placed off the centre, so a tap that ignored the object's position would miss it.
    Image* guest = MakeImage("GuestButton", login, {200, 100}, {100, -200});
    Button* b = guest->GetSceneObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Hidden before the script starts, so its step has to wait and must not tap or give up.
    login->GetSceneObject()->SetActive(false);
    auto& input = world.GetSystem<Input>();
    events();
    input.Replay(InputScript::FromText(R"([{"when_visible": "Canvas/Login/GuestButton", "tap_object": true}])"));
    Frames(3);
    EXPECT_EQ(clicks, 0);
    login->GetSceneObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

// ---- scroll ----

TEST_F(UiTest, ScrollRectDragsContentWithinTheViewport) {
    Canvas* c = MakeCanvas("Canvas");
    Image* view = MakeImage("View", c, {400, 400});
    RectTransform* content = MakeRect("Content", view, {400, 1000}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    // The anchors span the view's width, so 0 means as wide as the view. A height of 1000 in a
    // view of 400 leaves 600 to scroll.
    content->SetSizeDelta({0, 1000});
    auto* scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content);
    scroll->horizontal = false;
    // Clamped stops the content at its edges with no stretch to settle afterwards, so the position
    // can be compared right after the drag.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 1.f, 1e-4);
    feed.TouchBegin({540, 960});
    Frames(1);
    // The 20 to the side is ignored with horizontal off. The 300 upwards counts from the press
    // point, threshold included, and 300 of 600 is half way between 1 at the top and 0 at the
    // bottom.
    feed.TouchMove({560, 960 + 300});
    Frames(1);
    ExpectVec(content->GetAnchoredPosition(), {0, 300});
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0.5f, 1e-4);
    feed.TouchMove({560, 960 + 2000});
    Frames(1);
    feed.TouchEnd();
    Frames(2);
    ExpectVec(content->GetAnchoredPosition(), {0, 600});
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0.f, 1e-4);
}

}  // namespace
}  // namespace ui_test
