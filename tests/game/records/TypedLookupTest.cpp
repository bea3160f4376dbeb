// The resource manager's typed lookups over the content folders.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/render/Sprite.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/Equipment.h"
#include "game/characters/Item.h"
#include "game/foundation/ResourceManager.h"
#include "game/world/IslandType.h"
#include "game/world/WorldTypes.h"
#include "tests/support/WorldFixture.h"

struct TypedLookupTest : testing_support::WorldTest {
    void SetUp() override {
        RegisterCharacterTypes();
        RegisterWorldTypes();
        engine::Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/records");
    }
    void TearDown() override { engine::Resources::UnloadAll(); }
};

TEST_F(TypedLookupTest, FindsByKeyInTheFolderAndNothingForAnUnknownKey) {
    ResourceManager* r = ResourceManager::Instance();
    Item* wood = r->GetItem(12);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->ID, 12);
    EXPECT_EQ(r->GetItem(99999), nullptr);
    Equipment* sword = r->GetEquipment(11);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Tier, 2);
    EXPECT_EQ(r->GetEquipment(-1), nullptr);
    ASSERT_NE(r->GetIsland(IslandType::FOREST), nullptr);
    EXPECT_EQ(r->GetIsland(IslandType::NONE), nullptr);
    EXPECT_NE(r->GetTrnasparentSprite(), nullptr);
}

// The ID lookups go through an index of the folder: it must give what a walk over the folder
// gives when the assets change under it.
TEST_F(TypedLookupTest, IdLookupsFollowAssetsChangedAfterTheFirstLookup) {
    Item* stone = CharacterResources::GetItem(13);
    Item* wood = CharacterResources::GetItem(12);
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(wood, nullptr);

    stone->ID = 14;  // moved to a key nobody had
    EXPECT_EQ(CharacterResources::GetItem(13), nullptr);
    EXPECT_EQ(CharacterResources::GetItem(14), stone);

    wood->ID = 15;
    stone->ID = 12;  // taken over a key that another asset just left
    EXPECT_EQ(CharacterResources::GetItem(12), stone);
    EXPECT_EQ(CharacterResources::GetItem(15), wood);

    Equipment* sword = CharacterResources::GetEquipment(11);
    ASSERT_NE(sword, nullptr);
    sword->ID = 1011;
    EXPECT_EQ(CharacterResources::GetEquipment(11), nullptr);
    EXPECT_EQ(CharacterResources::GetEquipment(1011), sword);
}

TEST_F(TypedLookupTest, IdLookupsFindTheAssetsOfAReloadNeverFreedOnes) {
    ASSERT_NE(CharacterResources::GetItem(12), nullptr);
    ASSERT_NE(CharacterResources::GetEquipment(11), nullptr);
    // The assets freed under the same manager: nothing instead of a freed asset.
    engine::Resources::UnloadAll();
    EXPECT_EQ(CharacterResources::GetItem(12), nullptr);
    EXPECT_EQ(CharacterResources::GetEquipment(11), nullptr);
    // A new manager over the content read again: the new assets.
    world.DestroyImmediate(ResourceManager::Instance());
    Item* again = CharacterResources::GetItem(12);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ID, 12);
    ASSERT_NE(CharacterResources::GetEquipment(11), nullptr);
}
