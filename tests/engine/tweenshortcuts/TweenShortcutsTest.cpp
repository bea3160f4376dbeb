// The UI and material tween shortcuts reach their end values and die with their widget.
#include <gtest/gtest.h>

#include "engine/render/MaterialTweens.h"
#include "engine/ui/UITweens.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using testing_support::WorldTest;

TEST_F(WorldTest, UiShortcutsReachTheirEnds) {
    SceneObject* o = world.CreateObject("panel");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* image = o->AddComponent<Image>();
    // Not added by hand: adding the UI components above has to bring it along.
    auto* rect = o->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    uitween::Fade(group, 0.f, 0.4f);
    uitween::Fade(static_cast<Graphic*>(image), 0.25f, 0.4f);
    uitween::FillAmount(image, 0.5f, 0.4f);
    uitween::SizeDelta(rect, {300, 50}, 0.4f);
    uitween::AnchorPos(rect, {10, -70}, 0.4f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.5f);
    EXPECT_EQ(rect->GetSizeDelta(), Vector2(300, 50));
    EXPECT_NEAR(rect->GetAnchoredPosition().y, -70.f, 1e-4f);

    // Lasts 1 s, so after 0.1 s only the destruction of the object can have ended it.
    Tween t = uitween::Fade(group, 1.f, 1.f);
    world.Destroy(o);
    Seconds(0.1f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(WorldTest, MaterialShortcutsTweenANamedProperty) {
    // The tweens get the address of this local, so they have to end before it does: they last 0.3
    // s and 0.4 s are stepped.
    Material m;
    m.SetColor("_BaseColor", Color(1, 1, 1, 1));
    materialtween::ColorTo(&m, Color(1, 0, 0, 1), 0.3f);
    // The property name is optional: ColorTo above names none and changes _BaseColor.
    materialtween::Fade(&m, 0.5f, 0.3f, "_EmissionColor");
    Seconds(0.4f);
    EXPECT_EQ(m.GetColor("_BaseColor"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetColor("_EmissionColor").a, 0.5f);
}
