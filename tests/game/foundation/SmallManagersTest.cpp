/*
 * Tests three small helpers: a cache of tinted material copies, a component that relays trigger
 * contacts to handlers, and a button that tints several graphics together. Each test builds its
 * own objects in the world fixture and steps frames where physics or tinting needs them.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/foundation/MaterialManager.h"
#include "game/foundation/MultipleTargetButton.h"
#include "game/foundation/TriggerEvent.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using testing_support::WorldTest;

TEST_F(WorldTest, TintedMaterialCopiesAreMadeOncePerColour) {
    Material source;
    source.SetColor("_BaseColor", Color::White());
    MaterialManager* m = MaterialManager::Instance();
    Color red(1, 0, 0, 1);
    Material* a = m->GetCacheByColor("_BaseColor", &source, red);
    Material* b = m->GetCacheByColor("_BaseColor", &source, red);
    Material* c = m->GetCacheByColor("_BaseColor", &source, Color(0, 1, 0, 1));
    ASSERT_NE(a, nullptr);
    // The same source, property and colour give the same pointer back, while another colour gives
    // a separate copy. The source keeps its own white.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->GetColor("_BaseColor"), red);
    EXPECT_EQ(source.GetColor("_BaseColor"), Color::White());
    LogCapture log;
    EXPECT_EQ(m->GetCacheByColor("_BaseColor", nullptr, red), nullptr);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(WorldTest, TriggerEventRelaysContactsToItsHandlers) {
    SceneObject* pad = world.CreateObject("pad");
    auto* relay = pad->AddComponent<TriggerEvent>();
    auto* box = pad->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);  // required and added with it
    box->isTrigger = true;
    box->size = Vector3(2.f);
    std::vector<std::string> seen;
    relay->onTriggerEnter = [&](Collider* c) { seen.push_back("enter " + c->GetSceneObject()->GetName()); };
    relay->onTriggerExit = [&](Collider* c) { seen.push_back("exit " + c->GetSceneObject()->GetName()); };
    SceneObject* hero = world.CreateObject("hero");
    // The sphere starts at the origin, inside the 2 unit box, and is later moved to x = 10, well
    // outside it. Frames are stepped after each change because contacts are found while the world
    // runs, not when a position is set.
    hero->AddComponent<SphereCollider>()->radius = 0.5f;
    world.StepFrames(2, 0.02f);
    hero->GetTransform()->SetPosition({10, 0, 0});
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter hero", "exit hero"}));
}

TEST_F(WorldTest, MultipleTargetButtonTintsEveryTargetWhenPressed) {
    // The whole tree is built unwoken so that the button finds all three marked children when it
    // wakes.
    SceneObject* root = world.CreateObjectUnwoken("button", nullptr);
    std::vector<Image*> images;
    for (int i = 0; i < 3; ++i) {
        SceneObject* child = world.CreateObjectUnwoken("g" + std::to_string(i), root->GetTransform());
        images.push_back(child->AddComponent<Image>());
        child->AddComponent<TargetGraphic>();
    }
    auto* button = root->AddComponent<MultipleTargetButton>();
    world.Wake(root);
    EXPECT_EQ(button->ChildGraphics().size(), 3u);
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    button->colors.colorMultiplier = 1.f;
    // Without a fade the pressed colour is reached within one frame, and 0.5 times the multiplier
    // 1 gives the expected 0.5.
    button->colors.fadeDuration = 0.f;
    PointerEventData e;
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    Frames(1);
    for (Image* img : images) EXPECT_FLOAT_EQ(img->GetTint().r, 0.5f);
}
