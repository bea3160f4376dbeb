// The hero's automatic swing on the shipped "Game": what he chooses, what one swing hits,
// and the ways it must not lock up or leak.
#include "tests/game/characters/GatherFixture.h"

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"

using namespace engine;
using gather_test::GatherTest;

namespace {

using S = PLAYER_ACTION_STATE;

// The slime stands 1.0 from the spot and the tree 1.2, both in reach at once, so the swing's
// state, its weapon and the shown sword object must all agree on the enemy.
TEST_F(GatherTest, AnEnemyAndATreeInReachTheSwordWins) {
    LoadAtSpot();
    MakeResource(spot + Vector3(0, 0, 1.2f));
    MakeSlime(spot + Vector3(0.8f, 0, 0.6f));
    ASSERT_TRUE(UntilSwing());
    EXPECT_EQ(Attack()->playerCurrentState, S::ATTACK);
    EXPECT_EQ(Attack()->currentWeapon.Get(), Attack()->currentSword.Get());
    EXPECT_TRUE(Attack()->currentSword->GetSceneObject()->ActiveSelf());
    // Layer 1 carries the swing: its weight is 1 while one runs and is expected back at 0 when it
    // ends, as the two-tree test checks.
    EXPECT_FLOAT_EQ(Attack()->animator->GetLayerWeight(1), 1.f);
}

// The trees stand mirrored about the hero's forward line, both about 1.43 away, so one swing can
// pass through both.
TEST_F(GatherTest, OneAxeSwingThroughTwoTreesDamagesEachOnce) {
    LoadAtSpot();
    auto* left = MakeResource(spot + Vector3(-0.6f, 0, 1.3f), EquipmentType::AXE, 1, "Left Tree");
    auto* right = MakeResource(spot + Vector3(0.6f, 0, 1.3f), EquipmentType::AXE, 1, "Right Tree");
    ASSERT_TRUE(UntilSwing());
    EXPECT_EQ(Attack()->playerCurrentState, S::FELLING);
    ASSERT_TRUE(UntilSwingEnds());
    // The expected loss is read from the equipped axe, so retuning its damage does not break the
    // test. The equality is exact: a tree struck twice in the swing would stand at 10 - 2 * axe.
    const int axe = Attack()->currentAxe->GetEquipment()->Damage;
    EXPECT_EQ(left->GetCurrentHealth(), 10 - axe);
    EXPECT_EQ(right->GetCurrentHealth(), 10 - axe);
    EXPECT_EQ(Attack()->playerCurrentState, S::DEFAULT);
    EXPECT_FALSE(Attack()->currentAxe->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Attack()->animator->GetLayerWeight(1), 0.f);
}

// The tool type given to the resource decides the state, here PICKAXE and so MINING; the 2 beside
// it is the id that Count is asked for at the end.
TEST_F(GatherTest, ARockTakesThePickaxeAndPaysStone) {
    LoadAtSpot();
    auto* rock = MakeResource(spot + Vector3(0, 0, 1.2f), EquipmentType::PICKAXE, 2, "Test Rock");
    ASSERT_TRUE(UntilSwing());
    EXPECT_EQ(Attack()->playerCurrentState, S::MINING);
    Seconds(4.f);
    EXPECT_LT(rock->GetCurrentPhaseIndex() * 10 + (10 - rock->GetCurrentHealth()), 40);
    EXPECT_GT(Count(2), 0);
}

// The body lies at 1.0, nearer than the tree at 1.2, and in the same places a living slime wins.
// Only its being dead can turn the choice to FELLING.
TEST_F(GatherTest, ADeadEnemyIsPassedOverForTheTree) {
    LoadAtSpot();
    NPC* slime = Spawn(MakeBeacon(spot + Vector3(0.8f, 0, 0.6f)));
    ASSERT_NE(slime, nullptr);
    slime->TakeDamage(1000, nullptr, nullptr);
    ASSERT_TRUE(slime->GetIsDie());
    MakeResource(spot + Vector3(0, 0, 1.2f));
    ASSERT_TRUE(UntilSwing());
    EXPECT_EQ(Attack()->playerCurrentState, S::FELLING);
}

// SWORD is a valid equipment type but no gathering tool, so no action state fits this resource.
// The hero must report that and stay free, not begin a swing that nothing would end.
TEST_F(GatherTest, AResourceNoToolBreaksDoesNotLockTheHeroUp) {
    LoadAtSpot();
    LogCapture log;
    MakeResource(spot + Vector3(0, 0, 1.2f), EquipmentType::SWORD, 1, "Odd Tree");
    Frames(30);
    EXPECT_FALSE(Attack()->isAttacking);
    EXPECT_GT(log.Count(LogLevel::Error), 1);  // repeats while it is in reach
    EXPECT_TRUE(log.Contains("해당되는 타입이 없습니다."));
    // The detector has to stay on after the failed choice, or the tree placed next would never be
    // noticed.
    EXPECT_TRUE(Attack()->playerObjectDetector->detector->GetEnabled());
    // Something the hero can gather comes into reach: he gathers it.
    auto* tree = MakeResource(spot + Vector3(-0.8f, 0, 0.8f));
    ASSERT_TRUE(UntilSwing());
    EXPECT_EQ(Attack()->playerCurrentState, S::FELLING);
    ASSERT_TRUE(UntilSwingEnds());
    EXPECT_LT(tree->GetCurrentHealth(), 10);
}

// The hero dies in mid-swing, after the tool is out but with the tree still at full health.
TEST_F(GatherTest, ADeadHerosToolsHitNothing) {
    LoadAtSpot();
    auto* tree = MakeResource(spot + Vector3(0, 0, 1.2f));
    ASSERT_TRUE(UntilSwing());
    Hero()->TakeDamage(100000, nullptr, nullptr);
    ASSERT_TRUE(Hero()->GetIsDie());
    // Called by hand, this is the swing's trigger arriving after the death; the frames that follow
    // give an overlap time to be reported.
    Attack()->AttackTriggerOn();
    Frames(5);
    EXPECT_EQ(tree->GetCurrentHealth(), 10);
}

TEST_F(GatherTest, TheSwordHitEffectGoesBackToThePoolAfterTheSwordIsPutAway) {
    LoadAtSpot();
    ObjectPool* pool = ObjectPool::Instance();
    const size_t idle = pool->IdleCount(PlayerEquipment::SWORD_HIT_EFFECT);
    MakeSlime(spot + Vector3(0, 0, 1.0f));
    ASSERT_TRUE(UntilSwing());
    ASSERT_TRUE(UntilSwingEnds());
    // The sword is already inactive here, so the effect's return must not depend on the sword's
    // object still being active.
    EXPECT_FALSE(Attack()->currentSword->GetSceneObject()->ActiveSelf());
    EXPECT_LT(pool->IdleCount(PlayerEquipment::SWORD_HIT_EFFECT), idle + 1);
    // Stop swinging so no new effect is taken, then wait out the return.
    Attack()->playerObjectDetector->SetEnabled(false);
    Attack()->playerObjectDetector->detector->SetEnabled(false);
    // Targets already listed are dropped as well, so that none is left to swing at.
    Attack()->playerObjectDetector->triggeredObjects.clear();
    Seconds(2.2f);
    // With 3 idle at the start, the count comes back to 3. With none idle, the hit had to create
    // an effect, and its return leaves 1, hence the max.
    EXPECT_EQ(pool->IdleCount(PlayerEquipment::SWORD_HIT_EFFECT), std::max<size_t>(idle, 1));
}

// The saved id, the equipment shown and the id the component reports have to stay in step, so a
// failed lookup must leave all three alone.
TEST_F(GatherTest, AnUnknownIdChangesNothingSaved) {
    LoadAtSpot();
    const int before = Record().GetSwordId();
    const Equipment* shown = Attack()->currentSword->GetEquipment();
    LogCapture log;
    Attack()->GenearteEquipment(EquipmentType::SWORD, 999);
    EXPECT_TRUE(log.Contains("해당되는 ID의 장비를 찾지 못했습니다."));
    EXPECT_EQ(Record().GetSwordId(), before);
    EXPECT_EQ(Attack()->currentSword->GetEquipment(), shown);
    EXPECT_EQ(Attack()->currentSwordID(), before);
}

TEST_F(GatherTest, EquippingANextTierSavesItAndShowsIt) {
    LoadAtSpot();
    Attack()->GenearteEquipment(EquipmentType::AXE, 13);
    EXPECT_EQ(Record().GetAxeId(), 13);
    EXPECT_EQ(Attack()->currentAxe->GetEquipment()->ID, 13);
    // The collider must take the new axe's size along with its id, or the hero would swing the new
    // tool with the old one's reach.
    EXPECT_EQ(Attack()->currentAxe->GetWeaponCollider()->size,
              Attack()->currentAxe->GetEquipment()->weaponCollider->size);
}

// No equipment has the id 555, and the bare component sits on an object of its own. Armour is
// asked for twice but only one error may be logged, since a lasting lack should not repeat at
// every call.
TEST_F(GatherTest, NoChestArmourIsArmourZeroWithOneError) {
    LoadAtSpot();
    Record().SavePlayerCurrentEquipment(EquipmentType::CHEST, 555);
    SceneObject* o = world.CreateObject("Bare Hero");
    auto* bare = o->AddComponent<PlayerAttack>();
    LogCapture log;
    EXPECT_EQ(bare->GetArmor(), 0);
    EXPECT_EQ(bare->GetArmor(), 0);
    EXPECT_EQ(log.Errors(), 1);
    // The real hero still answers from the chest piece he wears, although the record now names
    // 555.
    EXPECT_EQ(Attack()->GetArmor(), Attack()->currentChestArmor->GetEquipment()->Armor);
}

TEST_F(GatherTest, EverySwingTriggerOfTheToolsIsInTheHerosAnimator) {
    LoadAtSpot();
    EXPECT_EQ(PlayerAttack::CheckSwingTriggers(Attack()->animator->GetController(), "Player"), 0);
    // With only the sword's trigger present, the swords pass and the result counts each other tool
    // whose trigger is missing.
    AnimatorController bare;
    bare.AddParameter("Sword", AnimatorParameterType::Trigger);
    LogCapture log;
    EXPECT_EQ(PlayerAttack::CheckSwingTriggers(&bare, "Bare"), 6);  // three pickaxes, three axes
    EXPECT_TRUE(log.Contains("Bare: the animator has no trigger 'Axe' for equipment 3"));
}

TEST_F(GatherTest, TheF1KeyRaisesEveryToolOneTier) {
    LoadAtSpot();
    InputFeed(world).TapKey(KeyCode::F1);
    Frames(3);
    EXPECT_EQ(Record().GetSwordId(), 11);
    EXPECT_EQ(Record().GetPickaxeId(), 12);
    EXPECT_EQ(Record().GetAxeId(), 13);
    EXPECT_EQ(Record().GetChestArmorId(), 101);
    // The new tier must reach the animator as well as the record, so the swing speed is checked
    // beside the saved ids.
    EXPECT_FLOAT_EQ(Attack()->animator->GetFloat("Speed"), 1.25f);
}

}  // namespace

namespace {

// The swing is set up by hand, with isAttacking already true when the tree appears, so that the
// hero does not choose the axe for it.
TEST_F(GatherTest, APickaxeGrazingATreeShowsTheAxeEffectAndDoesNoDamage) {
    LoadAtSpot();
    PlayerAttack* attack = Attack();
    // A pickaxe swing under way before the tree comes into reach.
    attack->isAttacking = true;
    attack->playerCurrentState = PLAYER_ACTION_STATE::MINING;
    attack->currentWeapon = attack->currentPickaxe;
    attack->Equip();
    ObjectPool* pool = ObjectPool::Instance();
    const size_t idle = pool->IdleCount(PlayerEquipment::AXE_HIT_EFFECT);
    auto* tree = MakeResource(spot + Vector3(0, 0, 1.2f));
    attack->AttackTriggerOn();
    Frames(3);
    EXPECT_EQ(tree->GetCurrentHealth(), 10);
    // A graze must not enter the swing's list of hits, even though it shows an effect.
    EXPECT_FALSE(attack->HasHit(tree->GetSceneObject()->GetComponent<Collider>()));
    // One effect is out at this point: from 3 idle, 2 remain and 2 + 1 is 3; from none, a new one
    // is made and 0 + 1 is 1.
    EXPECT_EQ(pool->IdleCount(PlayerEquipment::AXE_HIT_EFFECT) + 1, std::max<size_t>(idle, 1));
}

}  // namespace
