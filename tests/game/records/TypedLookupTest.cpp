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
