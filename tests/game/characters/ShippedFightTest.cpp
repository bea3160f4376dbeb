// The fight and the hire as they play on the shipped "Game" scene.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/Enemy.h"
#include "tests/game/characters/GatherFixture.h"

using namespace engine;
using gather_test::GatherTest;

namespace {

struct ShippedFightTest : GatherTest {
    template <class T>
    T* Find(const std::string& name) {
        for (T* c : world.FindObjectsOfType<T>())
            if (c->GetSceneObject()->GetName() == name && !c->GetSceneObject()->IsDestroying()) return c;
        return nullptr;
    }
    Enemy* Wolf() {
        NPCBeacon* den = Find<NPCBeacon>("Wolf Den");
        return den ? dynamic_cast<Enemy*>(den->GetSpawnedNPC()) : nullptr;
    }
};

}  // namespace

// The hero walks up to the den: the wolf chases and bites, the hero's sword kills it, the
// kill is counted, and a new wolf comes back at the den.
TEST_F(ShippedFightTest, TheWolfChasesBitesAndDiesToTheHerosSwordThenRespawns) {
    LoadGame();
    Seconds(1.5f);
    Enemy* wolf = Wolf();
    ASSERT_NE(wolf, nullptr);
    Ref<Enemy> first(wolf);
    const Vector3 den = Find<NPCBeacon>("Wolf Den")->GetTransform()->GetPosition();
    PlaceHero(wolf->GetTransform()->GetPosition() - Vector3(0.f, 0.f, 3.5f));  // facing it
    Hero()->maxHP = Hero()->currentHP = 200;
    bool chased = false;
    for (int i = 0; i < 60 * 30 && first && !first->GetIsDie(); ++i) {
        Frames(1);
        if (first && (first->currentSTATE == AI_STATE::FOLLOW || first->currentSTATE == AI_STATE::ATTACk)) chased = true;
    }
    EXPECT_TRUE(chased);
    EXPECT_LT(Hero()->currentHP, 200) << "bitten";
    ASSERT_TRUE(!first || first->GetIsDie()) << "the sword killed it";
    const auto flags = Flags();
    EXPECT_NE(std::find(flags.begin(), flags.end(), "KILL - Wolf"), flags.end());
    EXPECT_EQ(Quests().GetKillCount(2), 1);
    // Away from the den, so the new wolf does not meet the hero at once.
    PlaceHero(spot);
    Seconds(22.f);
    Enemy* next = Wolf();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.Get());
    EXPECT_LT(glm::length(next->GetTransform()->GetPosition() - den), 4.f);
}

// The trial through the panel's seam: the companion follows the hero to a tree and fells it
// with the hero's axe, then leaves at 30 s.
TEST_F(ShippedFightTest, TheTrialCompanionFollowsGathersAndLeavesAtThirty) {
    Player::permanentCompanionEnabled = false;
    LoadGame();
    Seconds(1.5f);
    CompanionSpawnBeacon* beacon = Find<CompanionSpawnBeacon>("Companion Beacon");
    ASSERT_NE(beacon, nullptr);
    Ref<Companion> c(beacon->GetCompanion());
    ASSERT_TRUE(c);
    c->OnClickTrialBtn();
    ASSERT_TRUE(c->GetHired());
    auto* tree = Find<WorldEnviromentObject>("Tree 1");
    ASSERT_NE(tree, nullptr);
    const int health = tree->GetCurrentHealth();
    const int phase = tree->GetCurrentPhaseIndex();
    PlaceHero(tree->GetTransform()->GetPosition() + Vector3(-2.5f, 0.f, -1.5f));
    Hero()->GetSceneObject()->GetComponent<PlayerAttack>()->SetEnabled(false);  // the companion's work only
    bool followed = false;
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        if (c && glm::length(c->GetTransform()->GetPosition() - Hero()->GetTransform()->GetPosition()) < 3.f) followed = true;
    }
    EXPECT_TRUE(followed);
    EXPECT_TRUE(tree->GetCurrentHealth() < health || tree->GetCurrentPhaseIndex() > phase) << "felled with the axe";
    Seconds(11.f);
    EXPECT_FALSE(c) << "gone after 30 s";
}

// The shipped script walks the hero from his spawn toward the den until the wolf finds him.
TEST_F(ShippedFightTest, TheShippedWalkToTheDenMeetsTheWolf) {
    LoadGame();
    Enemy* wolf = Wolf();
    ASSERT_NE(wolf, nullptr);
    Ref<Enemy> first(wolf);
    Hero()->maxHP = Hero()->currentHP = 200;
    ASSERT_TRUE(world.GetSystem<Input>().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/WolfFight.json"));
    bool found = false;
    for (int i = 0; i < 60 * 12 && !found; ++i) {
        Frames(1);
        found = first && first->GetCurrentTarget() == Hero();
    }
    EXPECT_TRUE(found) << "hero at " << Hero()->GetTransform()->GetPosition().x << ", "
                       << Hero()->GetTransform()->GetPosition().z;
    for (int i = 0; i < 60 * 30 && first && !first->GetIsDie(); ++i) Frames(1);
    EXPECT_LT(Hero()->currentHP, 200) << "bitten";
    EXPECT_TRUE(!first || first->GetIsDie()) << "the sword killed it";
    EXPECT_EQ(Quests().GetKillCount(2), 1);
}
