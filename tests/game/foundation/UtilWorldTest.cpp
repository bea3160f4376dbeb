// The helpers that reach the engine: tweens, ground casts, area attacks, UI and texts.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/NPCObject.h"
#include "game/foundation/Util.h"
#include "services/localization/TestLocalization.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// The least a character needs for an area attack.
struct Dummy : NPCObject {
    int hp = 100;
    int hits = 0;
    int GetMaxHP() const override { return 100; }
    void SetMaxHP(int) override {}
    int GetCurrentHP() const override { return hp; }
    void SetCurrentHP(int v) override { hp = v; }
    bool GetIsDie() const override { return hp <= 0; }
    void SetIsDie(bool) override {}
    HealthBar* GetHpBar() const override { return nullptr; }
    void SetHpBar(HealthBar*) override {}
    Animator* GetAnimator() const override { return nullptr; }
    void SetAnimator(Animator*) override {}
    Vector3 GetHpBarPosition() const override { return Vector3(0, 1.3f, 0); }
    void SetHpBarPosition(const Vector3&) override {}
    bool GetRagdollOnDie() const override { return false; }
    void SetRagdollOnDie(bool) override {}
    // Returned by reference, so the list has to be a member that lives as long as the component.
    const std::vector<Ref<Collider>>& GetRagdollColliders() const override { return colliders; }
    void SetRagdollColliders(std::vector<Ref<Collider>>) override {}
    std::shared_ptr<TaskUtil::TaskMethod> GetHpBarHideCoroutine() const override { return nullptr; }
    void SetHpBarHideCoroutine(std::shared_ptr<TaskUtil::TaskMethod>) override {}
    std::vector<Ref<Collider>> colliders;
    void InitHpBar() override {}
    // Counting calls apart from hp shows a double hit even if the damage were split. The two null
    // checks pin down that a radius attack names neither an attacker nor a cause.
    void TakeDamage(int damage, NPCObject* from, const std::string* cause) override {
        ++hits;
        hp -= damage;
        EXPECT_EQ(from, nullptr);
        EXPECT_EQ(cause, nullptr);
    }
    void Heal(int) override {}
    void OnChangeHP() override {}
    void Die(Transform*) override {}
    void ragdollEnable(Transform*) override {}
};

struct UtilWorldTest : testing_support::WorldTest {
    void SetUp() override {
        // Layer names are set through static calls, not on the world, so they are cleared before
        // and after each test to keep them out of the next one.
        PhysicsLayers::Reset();
        PhysicsLayers::SetLayerName(6, "Ground");
        PhysicsLayers::SetLayerName(8, "Enemy");
    }
    void TearDown() override { PhysicsLayers::Reset(); }
    // The box is 1 thick and centred at y = -0.5, so its top face is exactly y = 0. It reaches 50
    // units each way in x and z, which puts x = 500 well outside it.
    SceneObject* Ground() {
        SceneObject* g = world.CreateObject("ground");
        g->SetLayer(6);
        g->GetTransform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
        return g;
    }
};

}  // namespace

TEST_F(UtilWorldTest, GroundCastsHitOnlyTheGroundLayer) {
    Ground();
    // Its top face is at y = 10.5. A cast from above that ignored layers would stop there instead
    // of at 0.
    SceneObject* roof = world.CreateObject("roof");  // Default layer, above the point
    roof->GetTransform()->SetPosition({0, 10, 0});
    roof->AddComponent<BoxCollider>()->size = Vector3(10, 1, 10);
    Frames(1);
    Vector3 p = Util::GetGroundPosition({3, 5, 4});
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 3.f);
    // Off the ground: unchanged.
    EXPECT_EQ(Util::GetGroundPosition({500, 5, 0}), Vector3(500, 5, 0));

    SceneObject* mover = world.CreateObject("mover");
    mover->GetTransform()->SetPosition({1, 3, 1});
    Vector3 normal;
    // CastGround moves the transform itself onto the ground and hands back the surface normal,
    // which points straight up on this flat top.
    EXPECT_TRUE(Util::CastGround(mover->GetTransform(), normal));
    EXPECT_NEAR(mover->GetTransform()->GetPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(normal.y, 1.f, 1e-3f);
    mover->GetTransform()->SetPosition({500, 3, 0});
    EXPECT_FALSE(Util::CastGround(mover->GetTransform(), normal));
    // The earlier hit left about (0, 1, 0) in normal, so this shows that a miss clears it instead
    // of leaving the old value.
    EXPECT_EQ(normal, Vector3(0.f));
}

TEST_F(UtilWorldTest, RadiusAttackDamagesEachCharacterOnceOnTheMaskOnly) {
    SceneObject* enemy = world.CreateObject("enemy");
    enemy->SetLayer(8);
    auto* dummy = enemy->AddComponent<Dummy>();
    // Two colliders on one object can both lie in the radius, yet the character must take damage
    // once: 100 - 10 = 90, not 80.
    enemy->AddComponent<SphereCollider>()->radius = 0.5f;
    enemy->AddComponent<BoxCollider>()->size = Vector3(1);
    SceneObject* friendObj = world.CreateObject("friend");
    // The bystander stands at the same point as the enemy, so distance cannot spare it; the layer
    // mask is what keeps it out.
    auto* bystander = friendObj->AddComponent<Dummy>();
    friendObj->AddComponent<SphereCollider>();
    Frames(1);
    // The first argument is a bit mask, not a layer number: bit 8 selects the layer named Enemy in
    // SetUp.
    Util::RadiusAttack(1 << 8, {0, 0, 0}, 3.f, 10);
    EXPECT_EQ(dummy->hits, 1);
    EXPECT_EQ(dummy->hp, 90);
    EXPECT_EQ(bystander->hits, 0);
}

TEST_F(UtilWorldTest, ManualToAndNumberTweensReachTheirEnds) {
    std::vector<float> steps;
    bool done = false;
    Util::ManualTo([&](float v) { steps.push_back(v); }, 0.5f, [&] { done = true; });
    // Runs 0.1 s past the duration, so the tween must have finished. Its last step has to be
    // exactly 1, or callers would stop just short of their end value.
    Seconds(0.6f);
    ASSERT_FALSE(steps.empty());
    EXPECT_FLOAT_EQ(steps.back(), 1.f);
    EXPECT_TRUE(done);

    auto* text = world.CreateObject("t")->AddComponent<Text>();
    Util::UINumberTween(text, "Gold %d", 0, 2500, 1.f);
    // The start value is written by the call itself, before any frame runs, so the old text is not
    // shown for a frame.
    EXPECT_EQ(text->GetText(), "Gold 0");
    Seconds(1.1f);
    // The integer form passes its value through the short number format, hence 2.5K and not 2500.
    EXPECT_EQ(text->GetText(), "Gold 2.5K");
    // 2.25 is exact in binary, so this is a real tie: rounding half to even would give 2.2.
    Util::UINumberTween(text, "%f m", 0.f, 2.25f, 0.5f);
    EXPECT_EQ(text->GetText(), "0.0 m");
    Seconds(0.6f);
    EXPECT_EQ(text->GetText(), "2.3 m");  // ties away from zero
}

TEST_F(UtilWorldTest, JumpLiveFollowsAMovingTarget) {
    Transform* item = world.CreateObject("item")->GetTransform();
    Transform* hero = world.CreateObject("hero")->GetTransform();
    hero->SetPosition({10, 0, 0});
    Util::DoJumpLive(item, hero, 2.f, 1.f, Vector3(0, 1, 0));
    Seconds(0.5f);
    // The target moves in the middle of the jump. Landing at x = 20 proves its position is read
    // during the flight and not fixed at the start; y = 1 is the offset added to the target.
    hero->SetPosition({20, 0, 0});
    Seconds(0.6f);
    Vector3 p = item->GetPosition();
    EXPECT_NEAR(p.x, 20.f, 1e-3f);
    EXPECT_NEAR(p.y, 1.f, 1e-3f);
}

TEST_F(UtilWorldTest, PointerOverUiOnlyCountsTheUiLayer) {
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->SetLayer(5);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    SceneObject* button = world.CreateObject("Button", canvas->GetTransform());
    button->SetLayer(5);
    button->AddComponent<Image>();
    auto* rect = button->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The button keeps its default position and is 200 units wide and high, so the middle of the
    // screen falls on it.
    rect->SetSizeDelta({200, 200});
    InputFeed feed(world);
    feed.MouseMove({540, 960});  // the middle of the screen
    Frames(1);
    EXPECT_TRUE(Util::IsPointerOverUIElement());
    button->SetLayer(0);
    // No frame runs between the layer change and this check, so the layer is read when the
    // question is asked. The canvas is still on layer 5 but does not count by itself.
    EXPECT_FALSE(Util::IsPointerOverUIElement());
    feed.MouseMove({10, 10});
    // The button returns to the UI layer first, so the miss below can come only from the pointer's
    // position.
    button->SetLayer(5);
    Frames(1);
    EXPECT_FALSE(Util::IsPointerOverUIElement());
}

TEST_F(UtilWorldTest, LocalisedTextsAndTheValuePlaceholder) {
    auto loc = std::make_shared<services::TestLocalization>();
    loc->SetString("UI", "DEAD_REVIVE", "Revive in @ s");
    services::UseLocalization(loc);
    auto* text = world.CreateObject("t")->AddComponent<Text>();
    Util::LocalizedString(text, "UI", "DEAD_REVIVE");
    EXPECT_EQ(text->GetText(), "Revive in @ s");
    // The @ in the stored text is replaced by the value passed in; the plain lookup above leaves
    // it as it is.
    EXPECT_EQ(LocalizationManager::Instance()->GetLocalizedStringValue("UI", "DEAD_REVIVE", "5"), "Revive in 5 s");
    LogCapture log;
    // A missing key comes back as its own name with one warning, so the screen shows something
    // that can be traced.
    EXPECT_EQ(LocalizationManager::Instance()->GetLocalizedString("UI", "MISSING"), "MISSING");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The service is installed through a free function and not on the world, so it is taken out
    // again for the tests that follow.
    services::UseLocalization(nullptr);
}
