/*
 * Tests value-holding widgets and the two key-based helpers, gradients and curves. The slider
 * tests share a fixture that logs each notification, so they can check both the value and how
 * often listeners heard of it. Touches are queued on the feed and take effect when a frame runs,
 * so each one is followed by frames before the widget is read. The gradient and curve tests need
 * no world and evaluate plain objects.
 */
#include <cmath>
#include <limits>

#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* c = MakeCanvas("Canvas");
        Image* bg = MakeImage("Slider", c, {400, 40});
        slider = bg->GetSceneObject()->AddComponent<Slider>();
        // Stretched over the whole slider with no inset, so the fill's share of the area is also
        // its share of the 400 pixels.
        RectTransform* area = MakeRect("FillArea", bg, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        fill = MakeRect("Fill", area, {0, 0});
        slider->fillRect = Ref<RectTransform>(fill);
        slider->SetMaxValue(10);
        // Added after the maximum is set, so the log holds only what a test itself causes.
        slider->onValueChanged.AddListener([this](float v) { notified.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> notified;
};

// The steps run in order on one slider, and each expectation depends on the value the previous
// step left.
TEST_F(SliderTest, NotifiesOnlyWhenTheClampedValueChanges) {
    struct Step {
        const char* what;
        std::function<void(Slider*)> act;
        float value;
        bool notifies;
    } steps[] = {
        {"inside the range", [](Slider* s) { s->SetValue(4); }, 4, true},
        {"the same value", [](Slider* s) { s->SetValue(4); }, 4, false},
        {"above the maximum", [](Slider* s) { s->SetValue(25); }, 10, true},
        {"above again: still the maximum", [](Slider* s) { s->SetValue(30); }, 10, false},
        {"a lower maximum re-clamps", [](Slider* s) { s->SetMaxValue(6); }, 6, true},
        {"a higher maximum leaves it", [](Slider* s) { s->SetMaxValue(20); }, 6, false},
        {"a minimum above re-clamps", [](Slider* s) { s->SetMinValue(8); }, 8, true},
        {"silent set", [](Slider* s) { s->SetValueWithoutNotify(12.5f); }, 12.5f, false},
        {"whole numbers round half to even", [](Slider* s) { s->SetWholeNumbers(true); }, 12, true},
        {"whole numbers: 13.5 goes to 14", [](Slider* s) { s->SetValue(13.5f); }, 14, true},
        {"whole numbers: 14.4 stays 14", [](Slider* s) { s->SetValue(14.4f); }, 14, false},
    };
    for (const Step& s : steps) {
        size_t before = notified.size();
        s.act(slider);
        EXPECT_FLOAT_EQ(slider->GetValue(), s.value) << s.what;
        EXPECT_EQ(notified.size() - before, s.notifies ? 1u : 0u) << s.what;
        // The size check keeps back() from being called on an empty log when an expected
        // notification did not come.
        if (s.notifies && notified.size() > before) EXPECT_FLOAT_EQ(notified.back(), s.value) << s.what;
    }
}

TEST_F(SliderTest, NormalizedValueDrivesTheFill) {
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.25f);
    ExpectVec(fill->GetSize(), {100, 40});
    slider->SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 5.f);
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Filling from the right moves the other edge: the half now spans anchors 0.5 to 1.
    EXPECT_FLOAT_EQ(fill->GetAnchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 1.f);
    slider->SetMinValue(10);
    slider->SetMaxValue(10);
    // With equal limits there is no range to divide by, and the result must be 0.
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.f);
}

// The slider covers x 340 to 740. A touch at 440 is 100 / 400 of the way, which is 2.5 of 10.
TEST_F(SliderTest, DraggingAlongTheSliderSetsTheValue) {
    feed.TouchBegin({540 - 100, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.5f);
    // This point is above the slider's 40 pixel height, but a drag in progress goes on and only x
    // counts: 350 / 400 gives 8.75.
    feed.TouchMove({540 + 150, 960 + 30});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 8.75f);
    feed.TouchMove({540 + 900, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.f);
    feed.TouchEnd();
    Frames(1);
    // Three moves changed the value; lifting the finger adds no notification.
    EXPECT_EQ(notified.size(), 3u);
}

TEST_F(UiTest, ToggleFlipsOnClickAndGroupsKeepOneOn) {
    Canvas* c = MakeCanvas("Canvas");
    ToggleGroup* group = c->GetSceneObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        Image* img = MakeImage("T" + std::to_string(i), c, {100, 100}, {-200.f + 200.f * i, 0});
        Toggle* t = img->GetSceneObject()->AddComponent<Toggle>();
        Image* check = MakeImage("Check", img, {50, 50});
        // The check mark lies on top of the toggle, so it is taken out of raycasts and the tap
        // reaches the toggle's image.
        check->raycastTarget = false;
        t->graphic = Ref<Graphic>(check);
        // The starting state is set silently and before the group is joined, so the change counts
        // begin at zero.
        t->SetIsOnWithoutNotify(i == 0);
        t->group = Ref<ToggleGroup>(group);
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    feed.Tap({540 + 200, 960});
    Frames(2);
    EXPECT_FALSE(toggles[0]->GetIsOn());
    EXPECT_TRUE(toggles[2]->GetIsOn());
    // The tap switched toggle 2 on and the group switched toggle 0 off, one notification each;
    // toggle 1 heard nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    // The last one on cannot be switched off while the group does not allow it.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->GetIsOn());
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Gives the check mark's fade time to finish before its alpha is read.
    Seconds(0.2f);
    EXPECT_NEAR(toggles[2]->graphic->GetTint().a, 0.f, 1e-5);
}

// At 0.25 the colour is halfway from red to green and alpha has fallen to 0.75. Times outside 0 to
// 1 take the end keys.
TEST(GradientTest, BlendsAndStepsBetweenKeys) {
    Gradient g;
    g.SetKeys({{Color(1, 0, 0, 1), 0.f}, {Color(0, 1, 0, 1), 0.5f}, {Color(0, 0, 1, 1), 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
    struct Case {
        float t;
        Color want;
    } blend[] = {
        {-1, Color(1, 0, 0, 1)}, {0, Color(1, 0, 0, 1)}, {0.25f, Color(0.5f, 0.5f, 0, 0.75f)}, {0.75f, Color(0, 0.5f, 0.5f, 0.25f)}, {2, Color(0, 0, 1, 0)},
    };
    for (const Case& k : blend) {
        Color c = g.Evaluate(k.t);
        EXPECT_NEAR(c.r, k.want.r, 1e-5) << k.t;
        EXPECT_NEAR(c.g, k.want.g, 1e-5) << k.t;
        EXPECT_NEAR(c.b, k.want.b, 1e-5) << k.t;
        EXPECT_NEAR(c.a, k.want.a, 1e-5) << k.t;
    }
    g.mode = Gradient::Mode::Fixed;
    // Fixed mode does not blend: between keys 0 and 0.5 it already shows the later one, green.
    EXPECT_EQ(g.Evaluate(0.25f).g, 1.f);
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_NEAR(linear.Evaluate(0.5f), 2.5f, 1e-5);
    EXPECT_NEAR(linear.Evaluate(-1), 0, 1e-6);
    EXPECT_NEAR(linear.Evaluate(3), 10, 1e-6);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5);  // 3t^2 - 2t^3
    // A key is time, value, incoming and outgoing tangent. At the midpoint the tangent of 6 adds
    // 0.125 * 6 = 0.75 to the blended value 0.5.
    AnimationCurve overshoot({{0, 0, 0, 6}, {1, 1, 0, 0}});
    EXPECT_NEAR(overshoot.Evaluate(0.5f), 1.25f, 1e-5);
    // An infinite tangent turns the segment into a step that holds 1 until the next key's exact
    // time.
    AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 5.f);
    AnimationCurve added;
    EXPECT_EQ(added.Evaluate(1), 0.f);
    added.AddKey(1, 3);
    // Keys are kept in time order, so the earlier key gets index 0 although it was added last.
    EXPECT_EQ(added.AddKey(0, 1), 0);
    EXPECT_NEAR(added.Evaluate(0.5f), 2.f, 1e-5);
}

}  // namespace
}  // namespace ui_test
