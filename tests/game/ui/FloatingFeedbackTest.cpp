/*
 * Drives the feedback shown over the world and the death popup on the real game canvas, with a
 * pool and, where needed, a camera that the tests place themselves. Texts and alerts are asked of
 * one manager, which takes them from the pool, puts them under the canvas and gives them back when
 * their time is up; icons and health bars are taken from the pool directly and hang on a world
 * object. Timed behaviour is checked by stepping the clock to just before and just after a change,
 * so durations in the game code and the waits here must move together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/ui/Billboard.h"
#include "game/ui/FloatingIcon.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextManager.h"
#include "game/ui/HealthBar.h"
#include "game/ui/PlayerDiePanel.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace engine;

namespace {

// The game's own templates, with the canvas of the game scene.
struct FeedbackTest : ui_test::UiTest {
    // Both pointers are borrowed from the world and are set anew for each test; one test destroys
    // the pool's object, after which that pointer must not be used.
    UIManager* ui = nullptr;
    ObjectPool* pool = nullptr;
    std::string Root() const override { return std::string(ISLANDS_SOURCE_DIR) + "/content"; }
    void SetUp() override {
        UiTest::SetUp();
        // The scene has to be loaded first, since the canvas and its manager come from it. The
        // pool is made only once the scene's own managers are gone, so the one the tests count is
        // the one in use.
        ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
        // Only the canvas: these tests place their own pool and camera.
        for (const char* root : {"Persistent Managers", "Scene Managers", "Hero Spawn", "Player"})
            if (SceneObject* o = world.Find(root, true)) world.DestroyImmediate(o);
        pool = MakePool();
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
    // The floating texts under the canvas, in sibling order.
    std::vector<FloatingText*> Texts() const {
        // Inactive texts are skipped, so one that has gone back to the pool does not count. A new
        // text becomes the first sibling, which is why the tests read the latest one at index 0.
        std::vector<FloatingText*> out;
        for (Transform* c : ui->GetTransform()->Children())
            if (auto* t = c->GetSceneObject()->GetComponent<FloatingText>(); t && c->GetSceneObject()->ActiveSelf())
                out.push_back(t);
        return out;
    }
    static std::string Label(FloatingText* t) { return t->outerText->GetText(); }
    static bool IconShown(FloatingText* t) { return t->icon->GetSceneObject()->ActiveSelf(); }
};

}  // namespace

TEST_F(FeedbackTest, DamageAndHealTextsReadAsThePlayerSeesThem) {
    auto* ftm = FloatingTextManager::Instance();
    const Color yellow(1.f, 0.92156863f, 0.015686275f, 1.f);
    // The flag picks the form of the label: false gives a minus and the number, true a plus, a
    // space and the number. So 12 reads "-12" and 5 reads "+ 5".
    ftm->GenearteFloatingText_Damage(12, yellow, Vector3(100.f, 200.f, 0.f), false);
    ftm->GenearteFloatingText_Damage(5, Color(0, 1, 0, 1), Vector3(0.f), true);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The newer text is drawn behind the older: it is the first sibling.
    EXPECT_EQ(Label(texts[0]), "+ 5");
    EXPECT_EQ(Label(texts[1]), "-12");
    EXPECT_EQ(texts[1]->outerText->GetColor(), yellow);
    EXPECT_TRUE(IconShown(texts[0]));
    EXPECT_TRUE(IconShown(texts[1]));
    // One unit above the point; with no camera the point's x and y are the screen place.
    EXPECT_EQ(texts[1]->point, Vector3(100.f, 201.f, 0.f));
    EXPECT_EQ(texts[1]->GetTransform()->GetPosition(), Vector3(100.f, 201.f, 0.f));
}

TEST_F(FeedbackTest, PickUpEquipmentAndCustomTexts) {
    auto* ftm = FloatingTextManager::Instance();
    // A null sprite is accepted: the label still reads "x 1" and the icon object stays active.
    ftm->GenerateFloatingText_ItemPickUp(nullptr, 1, Vector3(0.f));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Label(Texts()[0]), "x 1");
    EXPECT_EQ(Texts()[0]->outerText->GetColor(), Color::White());
    EXPECT_TRUE(IconShown(Texts()[0]));

    ftm->GenerateFloatingText_Equipment(nullptr, "", Vector3(0.f));
    EXPECT_EQ(Label(Texts()[0]), "");  // no localised name: an empty label

    // Three texts are now alive, and index 0 is this one. Its last argument is the font size, and
    // a custom text switches the icon off.
    ftm->GenerateCustomText("Level Up!", Color(1, 0.92156863f, 0.015686275f, 1), Vector3(0.f, 1.5f, 0.f), 150);
    FloatingText* custom = Texts()[0];
    EXPECT_EQ(Label(custom), "Level Up!");
    EXPECT_EQ(custom->outerText->fontSize, 150);
    EXPECT_FALSE(IconShown(custom));
}

TEST_F(FeedbackTest, TextsGoBackToThePoolAfter15SecondsAndAreReused) {
    auto* ftm = FloatingTextManager::Instance();
    ftm->GenearteFloatingText_Damage(3, Color::White(), Vector3(0.f), false);
    // Kept as a reference to compare identity later: the second text must be this very object, not
    // an equal copy.
    Ref<FloatingText> first(Texts()[0]);
    // The lifetime is bracketed: still active at 1.45 seconds, gone at 1.55. Widening either wait
    // past 1.5 breaks the pair.
    Seconds(1.45f);
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    Seconds(0.1f);
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
    // Exactly one idle object shows that the text was handed back rather than merely hidden, and
    // the next request must take that one.
    EXPECT_EQ(pool->IdleCount(FloatingTextManager::TEXT_PATH), 1u);
    ftm->GenearteFloatingText_Damage(4, Color::White(), Vector3(0.f), false);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], first.Get());
    EXPECT_EQ(Label(Texts()[0]), "-4");
}

// A text filled again keeps its earlier layout only while that is still what a layout pass
// would give: after every fill, a forced pass moves nothing.
TEST_F(FeedbackTest, RefilledTextIsLaidOutAsAFreshPassWouldLayItOut) {
    // A snapshot of what layout decides: the text's own size, then the position and size of each
    // direct child in sibling order.
    struct Shape {
        Vector2 size;
        std::vector<std::pair<Vector3, Vector2>> pieces;
        // Equality is exact, with no tolerance, so a piece that moves by the smallest amount
        // counts as a difference.
        bool operator==(const Shape&) const = default;
    };
    auto shapeOf = [](FloatingText* t) {
        Shape s{t->rectTransform->GetSizeDelta(), {}};
        for (Transform* k : t->GetTransform()->Children())
            s.pieces.emplace_back(k->GetLocalPosition(), k->GetSceneObject()->GetComponent<RectTransform>()->GetSizeDelta());
        return s;
    };
    auto* ftm = FloatingTextManager::Instance();
    ftm->GenearteFloatingText_Damage(7, Color::White(), Vector3(0.f), false);
    Ref<FloatingText> text(Texts()[0]);
    // The label is looked up once and captured by the step that resizes it, so it has to stay the
    // same object through all the fills.
    RectTransform* label = text->outerText->GetSceneObject()->GetComponent<RectTransform>();

    struct Step {
        const char* what;
        std::function<void(FloatingText*)> fill;
    };
    // The steps run in order on one text, each starting from what the last one left. That makes
    // the first a true repeat of 7 and the heal a change of prefix only, "-12345" to "+ 12345";
    // reordering them changes what they cover.
    const Step steps[] = {
        {"the same number again", [](FloatingText* t) { t->SetDamageText(Color::White(), 7, false); }},
        {"another number as long", [](FloatingText* t) { t->SetDamageText(Color::White(), 8, false); }},
        {"a longer number", [](FloatingText* t) { t->SetDamageText(Color::White(), 12345, false); }},
        {"a heal of as many digits", [](FloatingText* t) { t->SetDamageText(Color::White(), 12345, true); }},
        {"plain text without its icon", [](FloatingText* t) { t->SetPlainText(Color::White(), 150, "Level Up!"); }},
        {"the same text at another size", [](FloatingText* t) { t->SetPlainText(Color::White(), 45, "Level Up!"); }},
        {"the label resized by hand, then the same text",
         [label](FloatingText* t) {
             // The text, colour and size stay as in the step before, so only the label's altered
             // rectangle tells the fill that the earlier layout no longer holds.
             label->SetSizeDelta(Vector2(1.f, 1.f));
             t->SetPlainText(Color::White(), 45, "Level Up!");
         }},
        {"the icon back with a pick-up", [](FloatingText* t) { t->SetPickupText(Color::White(), nullptr, 3); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.fill(text.Get());
        // Taken before the forced pass; afterwards it would compare the pass with itself.
        const Shape filled = shapeOf(text.Get());
        LayoutRebuilder::ForceRebuildLayoutImmediate(text->rectTransform.Get());
        EXPECT_EQ(filled, shapeOf(text.Get()));
    }
    // The cases above do move the pieces: a longer label is wider than a short one.
    text->SetDamageText(Color::White(), 1, false);
    EXPECT_EQ(Label(text.Get()), "-1");
    // Guards against a hollow pass: if the layout never changed at all, every comparison above
    // would hold too. "-100000" must come out wider than "-1".
    const float narrow = label->GetSizeDelta().x;
    text->SetDamageText(Color::White(), 100000, false);
    EXPECT_GT(label->GetSizeDelta().x, narrow);

    // Handed out again by the pool, with the number it showed last time.
    Seconds(1.6f);
    // The wait above outlasts the text's life, so this request gets the same object back, still
    // laid out for the same "-100000". That is the case where keeping the old layout is most
    // tempting.
    ftm->GenearteFloatingText_Damage(100000, Color::White(), Vector3(0.f), false);
    ASSERT_EQ(Texts().size(), 1u);
    ASSERT_EQ(Texts()[0], text.Get());
    const Shape reused = shapeOf(text.Get());
    LayoutRebuilder::ForceRebuildLayoutImmediate(text->rectTransform.Get());
    EXPECT_EQ(reused, shapeOf(text.Get()));
}

// The point lies at y -1 and a text floats one unit above its point, so it sits at y 0, straight
// ahead of a camera at (0, 0, -10), and projects to the middle of the screen.
TEST_F(FeedbackTest, TextFollowsItsWorldPointThroughTheCamera) {
    SceneObject* camObject = world.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    camObject->GetTransform()->SetPosition(Vector3(0.f, 0.f, -10.f));
    FloatingTextManager::Instance()->GenearteFloatingText_Damage(1, Color::White(), Vector3(0.f, -1.f, 0.f), false);
    FloatingText* t = Texts()[0];
    const Vector3 centre = t->GetTransform()->GetPosition();
    EXPECT_NEAR(centre.x, Screen::Width() / 2.f, 0.5f);
    EXPECT_NEAR(centre.y, Screen::Height() / 2.f, 0.5f);
    // Moving the camera two units right must shift the text left by more than 10 pixels, though
    // nothing touches the text itself: it projects its world point again in the next frame.
    camObject->GetTransform()->SetPosition(Vector3(2.f, 0.f, -10.f));
    Frames(1);
    EXPECT_LT(t->GetTransform()->GetPosition().x, centre.x - 10.f);  // the world spot went left
}

TEST_F(FeedbackTest, NoPoolOrNoManagerFloatsNothing) {
    // Destroyed immediately rather than at the end of the frame, so the calls below already find
    // no pool. Each of the two logs one error and leaves the canvas without a text.
    world.DestroyImmediate(pool->GetSceneObject());
    LogCapture log;
    FloatingTextManager::Instance()->GenearteFloatingText_Damage(1, Color::White(), Vector3(0.f), false);
    FloatingTextManager::Instance()->GenerateMaterialAlert(Vector3(0.f));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(log.Errors(), 2);
}

TEST_F(FeedbackTest, AlertsPopInRiseAndShrinkThenGoBackAt1Second) {
    auto* ftm = FloatingTextManager::Instance();
    // With no camera the point is used as the screen place, so the alert starts from y 400 and the
    // later 450 is a rise of 50.
    ftm->GenerateCraftItem(Vector3(300.f, 400.f, 0.f), nullptr);
    Transform* alert = ui->GetTransform()->Find("Craft Alert");
    ASSERT_NE(alert, nullptr);
    // It starts at scale zero and grows, so it is present under the canvas before it can be seen.
    EXPECT_EQ(alert->GetLocalScale(), Vector3(0.f));
    EXPECT_NE(alert->Find("Icon"), nullptr);
    Seconds(0.25f);
    EXPECT_NEAR(alert->GetLocalScale().x, 1.f, 1e-3f);
    Seconds(0.3f);
    EXPECT_NEAR(alert->GetPosition().y, 450.f, 1e-2f);
    // The waits add up: full size by 0.25 seconds, risen by 0.55, still active at 0.95 and back in
    // the pool at 1.05.
    Seconds(0.4f);
    EXPECT_TRUE(alert->GetSceneObject()->ActiveSelf());
    Seconds(0.1f);
    EXPECT_FALSE(alert->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("UI/Craft Alert"), 1u);

    // Both members take just a position, so one loop can call them through a member pointer.
    for (auto op : {&FloatingTextManager::GenerateMaterialAlert, &FloatingTextManager::GenerateBuildingExist})
        (ftm->*op)(Vector3(0.f));
    EXPECT_NE(ui->GetTransform()->Find("Material Alert"), nullptr);
    EXPECT_NE(ui->GetTransform()->Find("Building Exist"), nullptr);
    LogCapture log;
    // A path with no template behind it costs one logged error and nothing worse.
    ftm->GenerateCustomAlert(Vector3(0.f), "UI/No Such Alert");
    EXPECT_EQ(log.Errors(), 1);
}

namespace {
// Parents the icon to the hero through the pool. Null means that either the template or its
// component is missing, and callers assert on it.
FloatingIcon* TakeIcon(ObjectPool* pool, SceneObject* hero) {
    SceneObject* o = pool->GetPool("UI/Floating Icon", hero->GetTransform());
    return o ? o->GetComponent<FloatingIcon>() : nullptr;
}
}  // namespace

TEST_F(FeedbackTest, FloatingIconPopsOnceAndHidesOnlyWhenShown) {
    SceneObject* hero = world.CreateObject("Hero");
    FloatingIcon* icon = TakeIcon(pool, hero);
    ASSERT_NE(icon, nullptr);
    // Setting up by type hides the label and leaves the icon at scale zero, unseen until it is
    // shown.
    icon->Init(FloatingIcon::IconType::HUNGER);
    EXPECT_FALSE(icon->text->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(icon->GetTransform()->GetLocalScale(), Vector3(0.f));

    int hidden = 0;
    icon->Hide([&] { ++hidden; });  // not shown: nothing, and no callback
    Seconds(0.5f);
    EXPECT_EQ(hidden, 0);

    icon->Show();
    Seconds(0.2f);
    const Vector3 mid = icon->GetTransform()->GetLocalScale();
    icon->Show();  // already showing: the running pop goes on
    EXPECT_EQ(icon->GetTransform()->GetLocalScale(), mid);
    Seconds(0.25f);
    // Full size is 0.005, not 1, so the tolerance is as small as a millionth. By now 0.45 seconds
    // have passed since the first show.
    EXPECT_NEAR(icon->GetTransform()->GetLocalScale().x, 0.005f, 1e-6f);
    EXPECT_TRUE(icon->IsShow());

    icon->Hide([&] { ++hidden; });
    // The shown state drops as soon as the hide begins, while the callback waits for the shrinking
    // to end.
    EXPECT_FALSE(icon->IsShow());
    Seconds(0.45f);
    EXPECT_EQ(hidden, 1);
    EXPECT_NEAR(icon->GetTransform()->GetLocalScale().x, 0.f, 1e-6f);

    // The overload with a sprite and a name brings the label back; the null sprite does not
    // prevent that.
    icon->Init(nullptr, "Wood");
    EXPECT_TRUE(icon->text->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(icon->text->GetText(), "Wood");
    icon->SetOrder(7);
    EXPECT_EQ(icon->canvas->GetSortingOrder(), 7);
}

TEST_F(FeedbackTest, FloatingIconInitDuringAHideEndsItAndRunsItsCompletionOnce) {
    SceneObject* hero = world.CreateObject("Hero");
    FloatingIcon* icon = TakeIcon(pool, hero);
    ASSERT_NE(icon, nullptr);
    icon->Init(FloatingIcon::IconType::HUNGER);
    icon->Show();
    Seconds(0.5f);
    int hidden = 0;
    icon->Hide([&] { ++hidden; });
    Seconds(0.2f);
    // The hide is still under way, 0.2 seconds in. Setting the icon up again must finish it on the
    // spot: the callback runs within this call, the animation stops and the scale is zero.
    icon->Init(FloatingIcon::IconType::FIRE);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(icon->IsAnimating());
    EXPECT_EQ(icon->GetTransform()->GetLocalScale(), Vector3(0.f));
    // Waits beyond the point where the hide would have ended by itself, to show that its
    // completion does not run a second time.
    Seconds(0.5f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(icon->GetTransform()->GetLocalScale(), Vector3(0.f));

    // A pop still running is ended too, and an icon marked hidden does not grow.
    icon->Show();
    Seconds(0.1f);
    // The set-up cuts the pop short and clears the shown state, so half a second later the icon is
    // still at scale zero. No hide was running, so the count stays at 1.
    icon->Init(FloatingIcon::IconType::HUNGER);
    Seconds(0.5f);
    EXPECT_FALSE(icon->IsShow());
    EXPECT_EQ(icon->GetTransform()->GetLocalScale(), Vector3(0.f));
    EXPECT_EQ(hidden, 1);
}

TEST_F(FeedbackTest, HealthBarBadgeAndGradientFill) {
    SceneObject* bar = pool->GetPool("UI/Hp bar", world.CreateObject("Enemy")->GetTransform());
    ASSERT_NE(bar, nullptr);
    HealthBar* hp = bar->GetComponentInChildren<HealthBar>();
    ASSERT_NE(hp, nullptr);
    // The badge is the parent of the level label, reached that way because the template nests the
    // one in the other.
    SceneObject* badge = hp->level->GetTransform()->GetParent()->GetSceneObject();

    // Setting the maximum also fills the bar, so value and maximum are both 100 and the fill takes
    // the gradient's colour at 1. Without a level the badge stays hidden.
    hp->SetMaxHealth(100);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_FLOAT_EQ(hp->slider->GetMaxValue(), 100.f);
    EXPECT_FLOAT_EQ(hp->slider->GetValue(), 100.f);
    EXPECT_EQ(hp->fill->GetColor(), hp->gradient.Evaluate(1.f));

    hp->SetMaxHealth(100, 3);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(hp->level->GetText(), "3");

    hp->SetHealth(25);
    EXPECT_FLOAT_EQ(hp->slider->GetValue(), 25.f);
    // The gradient is read at value over maximum: 25 of 100 gives 0.25.
    EXPECT_EQ(hp->fill->GetColor(), hp->gradient.Evaluate(0.25f));
    hp->SetHealth(250.f);  // the slider clamps
    EXPECT_FLOAT_EQ(hp->slider->GetValue(), 100.f);
}

TEST_F(FeedbackTest, BillboardFacesTheCameraAfterTheFrame) {
    SceneObject* camObject = world.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    // A tilt and a turn together, so that a bar following only one of the angles would fail on
    // some axis.
    camObject->GetTransform()->SetEulerAngles(Vector3(30.f, 45.f, 0.f));
    SceneObject* bar = pool->GetPool("UI/Hp bar", world.CreateObject("Enemy")->GetTransform());
    Frames(1);
    // The bar copies the direction the camera looks in rather than pointing at it, so the two
    // forward vectors must match.
    const Vector3 f = bar->GetTransform()->Forward();
    const Vector3 want = camObject->GetTransform()->Forward();
    EXPECT_NEAR(f.x, want.x, 1e-4f);
    EXPECT_NEAR(f.y, want.y, 1e-4f);
    EXPECT_NEAR(f.z, want.z, 1e-4f);
}

TEST_F(FeedbackTest, ReviveCountdownTicksEverySecondPastZeroUntilHidden) {
    // The "@" is where the remaining count goes, so 2.5 reads "Revive in 2.5".
    strings->SetString("UI", "DEAD_REVIVE", "Revive in @");
    auto* panel = dynamic_cast<PlayerDiePanel*>(ui->ShowPopup(PlayerDiePanel::RESOURCE));
    ASSERT_NE(panel, nullptr);
    panel->ReviveIn(2.5f);
    const auto label = [&] { return panel->reviveCountText->GetText(); };
    EXPECT_EQ(label(), "Revive in 2.5");
    // Each second takes off one whole unit and nothing stops the count at zero: 1.5, 0.5, -0.5,
    // -1.5.
    const char* expected[] = {"Revive in 1.5", "Revive in 0.5", "Revive in -0.5", "Revive in -1.5"};
    for (const char* e : expected) {
        Seconds(1.f);
        EXPECT_EQ(label(), e);
    }
    panel->Hide();
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf());
    // Showing the panel again does not start the countdown; only asking for a revive does, so the
    // label keeps its last text.
    panel->Show();
    Seconds(3.f);
    EXPECT_EQ(label(), "Revive in -1.5");  // the loop ended with the hide
    // The field holds the starting value, and the ticks do not count it down.
    EXPECT_FLOAT_EQ(panel->count, 2.5f);
}

TEST_F(FeedbackTest, DeathPopupCountsDownThenHandsOverToTheRevive) {
    strings->SetString("UI", "DEAD_REVIVE", "@");
    int revives = 0;
    // The hook captures a local by reference, so it must not be called once this test has
    // returned.
    UIHooks::reviveHero = [&] { ++revives; };
    PlayerDiePanel* panel = PlayerDiePanel::OpenAndRevive(5.f);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->reviveCountText->GetText(), "5");
    // Four ticks take 5 down to 1; the extra 0.05 seconds keeps the check clear of the tick
    // itself. The revive must not have run yet.
    Seconds(4.05f);
    EXPECT_EQ(panel->reviveCountText->GetText(), "1");
    EXPECT_EQ(revives, 0);
    Seconds(1.f);
    // The fifth tick reaches zero: the hero is revived exactly once and the popup hides itself.
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf());
    // The panel is hidden, not destroyed: it stays under the canvas, ready to be shown again.
    EXPECT_EQ(panel->GetTransform()->GetParent(), ui->GetTransform());
}
