// The shipped stations script on the shipped "Game": the hero walks to the crafting bench,
// orders planks through its panel's button and gets them a unit's time later; then walks on
// to the sword anvil, orders the upgrade, and after its time wears the next sword, which the
// record keeps, with the banner shown.
#include "tests/game/ui/screens/StationsFixture.h"

#include "engine/input/Input.h"

using namespace engine;
using stations_test::StationsTest;
using namespace stations_test;

namespace {

TEST_F(StationsTest, TheShippedStationsScriptCraftsPlanksAndUpgradesTheSword) {
    LogCapture log;
    Give(kWood, 28);  // 14 planks' worth: the slider opens at 3.5 and orders 4, leaving 20
    Give(kStone, 10);
    LoadGame();
    WorldFloatingUI* bench = Named(world, "Crafting Bench");
    WorldFloatingUI* anvil = Named(world, "Sword Anvil");
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(anvil, nullptr);
    // Four units to the bench's left, on the line to the anvil.
    PlaceHero(bench->GetTransform()->GetPosition() + Vector3(-4.f, 0.f, 0.f));
    ASSERT_TRUE(world.GetSystem<Input>().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/Stations.json"));
    for (int i = 0; i < 600 && World().GetCraftWatingQueue(kPlank) == 0 && Count(kPlank) == 0; ++i) Frames(1);
    EXPECT_EQ(Count(kWood), 20) << "the order was paid";
    Seconds(4.5f);
    EXPECT_EQ(Count(kPlank), 4);
    EXPECT_EQ(World().GetCraftWatingQueue(kPlank), 0);

    for (int i = 0; i < 900 && !World().GetUpgradeWating(EquipmentType::SWORD).first; ++i) Frames(1);
    ASSERT_TRUE(World().GetUpgradeWating(EquipmentType::SWORD).first) << "the upgrade was ordered";
    EXPECT_EQ(Count(kWood), 0);
    EXPECT_EQ(Count(kStone), 0);
    std::vector<int> shown;
    for (int i = 0; i < 32 * 60 && shown.empty(); ++i) {
        Frames(1);
        shown = Banners();
    }
    EXPECT_EQ(shown, std::vector<int>{kSword2});
    EXPECT_EQ(Record().GetSwordId(), kSword2);
    EXPECT_NE(CloudChild("Equipment/SwordID").find(std::to_string(kSword2)), std::string::npos);
    EXPECT_EQ(CloudChild("World/Upgrade").find(std::to_string(kSword2)), std::string::npos);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
