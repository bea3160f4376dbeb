/*
 * Checks the hero's health over time: what a saved record becomes at scene start, regeneration and
 * its pause, the HP bar, hunger, death and revive. Saved loads the game to get a record and writes
 * into it; the values reach the hero only at the ReloadGame that follows. Hero() is therefore
 * fetched after the reload. Deaths picks the death reports out of the flags, which tells what the
 * hero died of.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ui/FloatingIcon.h"
#include "game/ui/UIManager.h"
#include "tests/game/characters/CharactersFixture.h"

using namespace engine;
using characters_test::CharactersTest;

namespace {

struct PlayerTest : CharactersTest {
    // The player record as the next scene start reads it.
    void Saved(int hp, bool hungerOn = false, int hunger = 100) {
        LoadGame();
        auto& d = *SaveManager::Instance()->GetSaveData<PlayerSaveData>();
        d.playerCurrentHp.Value = hp;
        d._hungerSystemApply.Value = hungerOn;
        d.playerCurrentHunger.Value = hunger;
        d.intro.Value = true;
        d.playerMaxHp.Value = 20;
    }
    std::vector<std::string> Deaths() {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        for (const auto& f : Flags())
            if (f.rfind("DEATH - ", 0) == 0) out.push_back(f);
        return out;
    }
};

}  // namespace

// The first regeneration tick comes before the death test: a hero saved at 0 HP (the app
// stopped during the death pop-up) starts alive with 1.
TEST_F(PlayerTest, ASavedHpOfZeroStartsAtOneAndLives) {
    Saved(0);
    ReloadGame();
    EXPECT_FALSE(Hero()->isDie);
    EXPECT_EQ(Hero()->currentHP, 1);
    // The first tick is written back as well, so the record no longer holds the 0.
    EXPECT_EQ(Record().GetPlayerCurrentHp(), 1);
    EXPECT_FALSE(Hero()->GetHpBarObject()->ActiveSelf()) << "the set-up hides the bar last";
}

TEST_F(PlayerTest, BackFromAReviveTheHeroHealsTenAndEats) {
    Saved(5, true, 30);
    // Saved does not touch this flag, so it is set separately, before the reload reads it.
    SaveManager::Instance()->GetSaveData<PlayerSaveData>()->revive = true;
    ReloadGame();
    // 5, the first tick 6, the revive's heal 16.
    EXPECT_EQ(Hero()->currentHP, 16);
    // 30 from the record and 20 from the meal.
    EXPECT_EQ(Hero()->currentHunger, 50);
}

TEST_F(PlayerTest, HitsPauseRegenerationForFiveSecondsFromTheLastHit) {
    LoadGame();
    Player* hero = Hero();
    hero->TakeDamage(10, nullptr, nullptr);  // armour 5: 5
    EXPECT_EQ(hero->currentHP, 15);
    Seconds(3.f);
    hero->TakeDamage(6, nullptr, nullptr);  // 1, and the pause starts again
    EXPECT_EQ(hero->currentHP, 14);
    // 7.9 s after the first hit, whose own pause would have ended at 5 s; still 14, so the second
    // hit did restart the count.
    Seconds(4.9f);
    EXPECT_EQ(hero->currentHP, 14);
    Seconds(1.2f);
    // At least one tick has come by 6.1 s; the exact number is left open.
    EXPECT_GE(hero->currentHP, 15);
    EXPECT_EQ(Record().GetPlayerCurrentHp(), hero->currentHP) << "every change is saved";
}

TEST_F(PlayerTest, TheHpBarShowsForThreeSecondsAfterTheLastChange) {
    LoadGame();
    Player* hero = Hero();
    // Costs 2. The hit also holds regeneration back for five seconds, so no tick changes the HP
    // and renews the bar's three seconds meanwhile.
    hero->TakeDamage(7, nullptr, nullptr);
    EXPECT_TRUE(hero->GetHpBarObject()->ActiveSelf());
    Seconds(2.9f);
    EXPECT_TRUE(hero->GetHpBarObject()->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(hero->GetHpBarObject()->ActiveSelf());
}

TEST_F(PlayerTest, HungerAtZeroCostsHpWithTheCauseHunger) {
    Saved(1, true, 0);
    ReloadGame();
    Player* hero = Hero();
    ASSERT_EQ(hero->currentHP, 2);
    // Saved 1 plus the first tick makes 2; with regeneration off, only hunger changes it from
    // here.
    hero->hpRegen = false;
    // On an empty stomach a call costs 1 HP whatever its amount: 2, 1, then 0 and death.
    hero->ConsumeHunger(5);
    EXPECT_EQ(hero->currentHP, 1);
    EXPECT_EQ(hero->currentHunger, 0);
    EXPECT_TRUE(Deaths().empty());
    hero->ConsumeHunger(5);
    EXPECT_TRUE(hero->isDie);
    EXPECT_EQ(Deaths(), std::vector<std::string>{"DEATH - HUNGER"});
}

TEST_F(PlayerTest, AFullStomachHealsAndTheWarningShowsBelowAQuarter) {
    Saved(10, true, 60);
    ReloadGame();
    Player* hero = Hero();
    hero->hpRegen = false;
    // Read after the reload, so the first tick is already in it and the gain of 2 below comes from
    // the stomach alone.
    const int hp = hero->currentHP;
    {
        LogCapture log;
        hero->Eat(30);  // 90
        hero->ConsumeHunger(10);  // 80: above 70 %
        EXPECT_TRUE(log.Contains("배부픔 효과 : 체력회복"));
    }
    EXPECT_EQ(hero->currentHP, hp + 2);
    hero->ConsumeHunger(55);  // 25: exactly a quarter
    ASSERT_NE(hero->GetFloatingIcon(), nullptr);
    EXPECT_FALSE(hero->GetFloatingIcon()->IsShow());
    // 24 of 100. The warning needs less than a quarter, so 25 did not show it.
    hero->ConsumeHunger(1);
    EXPECT_TRUE(hero->GetFloatingIcon()->IsShow());
}

// Death: the pop-up, the revive after 5 s through the fade, "Game" again with the hero at the
// respawn point, full health, and the revive flag cleared.
TEST_F(PlayerTest, DeathRevivesIntoAFreshGameAtTheRespawnPoint) {
    Saved(20);
    ReloadGame();
    Ref<Player> first(Hero());
    // A saved place away from the respawn point: ending at kGamePosition proves that the revive
    // overrules it.
    Record().SavePlayerPositon(30.f, 0.f, -10.f);
    first->TakeDamage(100, nullptr, nullptr);
    EXPECT_TRUE(first->isDie);
    EXPECT_FALSE(first->animator->GetEnabled());
    ASSERT_FALSE(UIManager::Instance()->Popups().empty());
    Seconds(4.9f);
    EXPECT_EQ(Hero(), first.Get());
    // Waits for the old hero to go and a new one to appear, without relying on the fade's length;
    // 600 frames is the limit, after which the next check fails.
    for (int i = 0; i < 600 && (first || !Hero()); ++i) Frames(1);
    ASSERT_FALSE(first) << "the scene was loaded again";
    Frames(3);
    Player* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(world.GetActiveScene().name, "Game");
    EXPECT_FALSE(hero->isDie);
    EXPECT_EQ(hero->currentHP, hero->maxHP);
    const Vector3 at = hero->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, PlayerSaveData::kGamePosition.x, 0.05f);
    EXPECT_NEAR(at.z, PlayerSaveData::kGamePosition.z, 0.05f);
    // Left set, the flag would give the next start the revive's heal again.
    EXPECT_FALSE(Record().GetRevive());
}
