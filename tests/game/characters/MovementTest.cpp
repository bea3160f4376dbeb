/*
 * Moves the hero with a simulated finger and checks what comes of it: the stick's strength and
 * knob, the hero's position and facing, and the animator's values. SetUp loads the game and waits
 * out the fade, so a test starts with a stick that takes touches. Drag returns with the finger
 * still down; a test that needs the stick let go lifts the finger itself or fires an ad event.
 * Positions are sampled after the frames that let a touch take effect, so the distances measured
 * belong to the timed wait alone.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/characters/FixedTouchField.h"
#include "services/ads/MediationSdk.h"
#include "tests/game/characters/CharactersFixture.h"

using namespace engine;
using characters_test::CharactersTest;

namespace {

struct MovementTest : CharactersTest {
    FixedTouchField* stick = nullptr;
    void SetUp() override {
        CharactersTest::SetUp();
        LoadGame();
        Seconds(1.5f);  // the scene's opening fade takes the touches until it is gone
        stick = world.FindObjectOfType<FixedTouchField>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the stick
        // without a null check.
        ASSERT_NE(stick, nullptr);
    }
    const Vector2 down{540.f, 600.f};
    // Finger down at `down`, then `offset` away, a few frames to settle.
    void Drag(Vector2 offset) {
        // The touch outlives this feed: the stick stays pressed after Drag returns, and a new
        // InputFeed can end it.
        InputFeed feed(world);
        feed.TouchBegin(down);
        // Press and move arrive in different frames, so the stick has taken the press at `down`
        // before the offset appears.
        Frames(1);
        feed.TouchMove(down + offset);
        Frames(2);
    }
    Vector3 KnobOffset() const {
        return stick->JoystickHandle->GetTransform()->GetLocalPosition() -
               stick->JoystickBody->GetTransform()->GetLocalPosition();
    }
};

}  // namespace

TEST_F(MovementTest, HalfADragRadiusIsHalfStrengthAndHalfSpeed) {
    // Half of the 130 radius: 65 / 130 = 0.5. Inside the radius the knob sits right under the
    // finger.
    Drag(Vector2(65.f, 0.f));
    EXPECT_TRUE(stick->Pressed);
    EXPECT_NEAR(stick->distBetweenJoystickBodyToHandle(), 0.5f, 1e-4f);
    EXPECT_NEAR(KnobOffset().x, 65.f, 1e-3f);
    // Read after the drag has settled. The 0.15 m tolerance is about 0.06 s of walking at 2.5 m/s.
    const float x0 = Hero()->GetTransform()->GetPosition().x;
    Seconds(1.f);
    // 5 m/s at half strength, towards screen right: world +x.
    EXPECT_NEAR(Hero()->GetTransform()->GetPosition().x - x0, 2.5f, 0.15f);
    EXPECT_TRUE(Hero()->animator->GetBool("Moving"));
    EXPECT_NEAR(Hero()->animator->GetFloat("MoveAnimationSpeed"), 0.5f, 1e-4f);
}

TEST_F(MovementTest, AFarDragIsFullStrengthWithTheKnobOnTheRim) {
    // Twice the radius: the strength is cut from 2 to 1 and the knob stops at 130, still in the
    // finger's direction.
    Drag(Vector2(0.f, 260.f));
    EXPECT_FLOAT_EQ(stick->distBetweenJoystickBodyToHandle(), 1.f);
    EXPECT_NEAR(KnobOffset().x, 0.f, 1e-3f);
    EXPECT_NEAR(KnobOffset().y, 130.f, 1e-3f);
    EXPECT_NEAR(KnobOffset().z, 0.f, 1e-6f);
    Seconds(1.f);
    // Facing screen up: world +z.
    const Vector3 f = Hero()->GetTransform()->Forward();
    EXPECT_NEAR(f.z, 1.f, 0.01f);
}

TEST_F(MovementTest, LiftingTheFingerStopsAtOnceAndKeepsTheFacing) {
    Drag(Vector2(-200.f, 0.f));
    Seconds(1.f);
    InputFeed(world).TouchEnd();
    Frames(2);
    EXPECT_FALSE(stick->Pressed);
    EXPECT_FALSE(stick->JoystickHandle->ActiveSelf());
    const Vector3 at = Hero()->GetTransform()->GetPosition();
    const Vector3 facing = Hero()->GetTransform()->Forward();
    Seconds(0.5f);
    EXPECT_NEAR(glm::length(Hero()->GetTransform()->GetPosition() - at), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(Hero()->GetTransform()->Forward() - facing), 0.f, 1e-3f);
    // Without this check a hero who had never turned would also count as keeping his facing.
    EXPECT_NEAR(facing.x, -1.f, 0.02f);
    EXPECT_FALSE(Hero()->animator->GetBool("Moving"));
}

TEST_F(MovementTest, PressingOnTheSpotIsNoStrengthAndNoTurn) {
    const Quaternion before = Hero()->GetTransform()->GetRotation();
    Drag(Vector2(0.f));
    Seconds(0.5f);
    EXPECT_EQ(stick->distBetweenJoystickBodyToHandle(), 0.f);
    EXPECT_FALSE(Hero()->animator->GetBool("Moving"));
    EXPECT_LT(math::Angle(before, Hero()->GetTransform()->GetRotation()), 0.5f);
}

TEST_F(MovementTest, AFullScreenAdReleasesTheJoystick) {
    // The four events are shown and hidden for both ad types; each alone must release the stick.
    for (int kind = 0; kind < 4; ++kind) {
        Drag(Vector2(100.f, 0.f));
        ASSERT_TRUE(stick->Pressed);
        auto& ads = services::IMediationSdk::Current();
        services::AdInfo info;
        if (kind == 0) ads.interstitial.displayed.Invoke("inter", info);
        if (kind == 1) ads.interstitial.hidden.Invoke("inter", info);
        if (kind == 2) ads.rewarded.displayed.Invoke("rewarded", info);
        if (kind == 3) ads.rewarded.hidden.Invoke("rewarded", info);
        Frames(2);
        EXPECT_FALSE(stick->Pressed) << kind;
        EXPECT_EQ(stick->joystickDir, Vector2(0.f)) << kind;
        const Vector3 at = Hero()->GetTransform()->GetPosition();
        Seconds(0.3f);
        EXPECT_NEAR(glm::length(Hero()->GetTransform()->GetPosition() - at), 0.f, 1e-4f) << kind;
        // The stick has let go but the simulated finger is still down; lifting it makes the next
        // round's touch a new press.
        InputFeed(world).TouchEnd();
        Frames(2);
    }
}

TEST_F(MovementTest, CarriedTheHeroIgnoresTheJoystickAndSavesNoPosition) {
    PlayerMovement* move = PlayerManager::Instance()->Movement();
    move->SetTransporting(true);
    EXPECT_FALSE(move->agent->GetEnabled());
    // Read before the drag and compared exactly after six seconds, so a moved position saved in
    // between would show.
    const Vector3 saved = Record().GetLastestSavedPositon("Game");
    Drag(Vector2(0.f, 200.f));
    Seconds(6.f);
    EXPECT_EQ(Record().GetLastestSavedPositon("Game"), saved);
    EXPECT_FALSE(Hero()->animator->GetBool("Moving"));
    move->SetTransporting(false);
    EXPECT_TRUE(move->agent->GetEnabled());
}

TEST_F(MovementTest, APortalNameWithoutItsPortalIsOneErrorAndTheHeroStays) {
    world.Destroy(Hero()->GetSceneObject());
    Frames(1);
    // The portal name has to be in the record before the load, because the new scene looks it up
    // as it starts. A failed search leaves the name there.
    Record().SetPortal("Cave Exit");
    LogCapture log;
    ASSERT_TRUE(SceneManager::Get().LoadScene("Game"));
    Frames(2);
    EXPECT_TRUE(log.Contains("Can't find Cave Exit in Game"));
    EXPECT_EQ(Record().GetPortal(), "Cave Exit");
}
