// UI components read from content through their field lists.
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/reflect/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEnumNames.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Runs the component's own field list against a JSON text and returns true when the context
// recorded no failure. The component keeps whatever was read before a failure. Text that is not
// valid JSON never gets that far, because parse throws and fails the test.
template <class T>
bool Read(T& target, const char* text) {
    ReadContext c("ui.json");
    JsonPath root;
    nlohmann::json j = nlohmann::json::parse(text);
    JsonReader reader(j, c, root);
    target.Fields(reader);
    return !c.Failed();
}

TEST_F(UiTest, RegisteredUiTypesHaveFieldArchives) {
    RegisterUiTypes();
    for (const char* name : {"RectTransform", "Canvas", "Image", "Text", "Button", "Slider", "Toggle", "GridLayoutGroup",
                             "VerticalLayoutGroup", "ContentSizeFitter", "CanvasGroup", "Outline", "ScrollRect"}) {
        // The lookup depends on RegisterUiTypes having run. A missing name stops the test here,
        // since the checks below dereference the result.
        const TypeInfo* t = TypeRegistry::Get().FindByName(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->readFields && t->writeFields) << name;
        EXPECT_TRUE(t->isComponent) << name;
    }
    EXPECT_EQ(TypeRegistry::Get().FindByName("Button")->base, TypeRegistry::Get().Find(typeid(Selectable)));
}

TEST_F(UiTest, ContentFieldsOfWidgetsAndLayouts) {
    Canvas* c = MakeCanvas("Canvas");
    SceneObject* o = MakeRect("Widget", c)->GetSceneObject();
    auto* grid = o->AddComponent<GridLayoutGroup>();
    // Nested objects, enum names and two-number arrays each go through the same reader, so one
    // text covers those forms together.
    ASSERT_TRUE(Read(*grid, R"({"padding": {"left": 4, "top": 2}, "childAlignment": "MiddleCenter", "cellSize": [120, 80],
                               "constraint": "FixedColumnCount", "constraintCount": 5})"));
    EXPECT_EQ(grid->padding.left, 4);
    EXPECT_EQ(grid->childAlignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(grid->cellSize, Vector2(120, 80));
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    auto* img = o->AddComponent<Image>();
    ASSERT_TRUE(Read(*img, R"({"color": "#ff000080", "raycastTarget": false, "type": "Filled", "fillAmount": 0.25})"));
    EXPECT_FALSE(img->raycastTarget);
    EXPECT_EQ(img->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(img->GetFillAmount(), 0.25f);
    auto* b = o->AddComponent<Button>();
    ASSERT_TRUE(Read(*b, R"({"interactable": false, "colors": {"pressedColor": "#808080", "fadeDuration": 0.2}})"));
    EXPECT_FALSE(b->GetInteractable());
    EXPECT_FLOAT_EQ(b->colors.fadeDuration, 0.2f);
    RectTransform* rt = o->GetComponent<RectTransform>();
    ASSERT_TRUE(Read(*rt, R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]})"));
    // The size is queried only after FieldsChanged, once the new anchors and size delta are in.
    rt->FieldsChanged();
    // Anchors 0 to 1 span the 1080 x 1920 canvas and the size delta adds -20 on each axis, giving
    // 1060 x 1900.
    ExpectVec(rt->GetSize(), {1060, 1900});
}

}  // namespace
}  // namespace ui_test
