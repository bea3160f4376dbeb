// The shipped walk-to-the-tree script on the shipped "Game": the hero walks from where he
// stands to the nearest tree and, held there, fells it into the inventory.
#include "tests/game/characters/GatherFixture.h"

#include "engine/input/Input.h"

using namespace engine;
using gather_test::GatherTest;

namespace {

TEST_F(GatherTest, TheWalkToTreeScriptGathersWoodIntoTheInventory) {
    LogCapture log;
    LoadGame();
    WorldEnviromentObject* tree = nullptr;
    for (auto* r : world.FindObjectsOfType<WorldEnviromentObject>())
        if (r->GetSceneObject()->GetName() == "Tree 1") tree = r;
    ASSERT_NE(tree, nullptr);
    const Vector3 start = Hero()->GetTransform()->GetPosition();
    ASSERT_TRUE(world.GetSystem<Input>().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/WalkToTree.json"));
    Seconds(8.f);
    // Walked up to it, not through it.
    const Vector3 at = Hero()->GetTransform()->GetPosition();
    EXPECT_GT(at.z - start.z, 2.f);
    EXPECT_LT(glm::length(at - tree->GetTransform()->GetPosition()), 1.8f);
    // A phase cleared, paid into "INVENTORY" as the device keeps it: the cloud node.
    EXPECT_GT(tree->GetCurrentPhaseIndex(), 0);
    const int wood = Count(1);
    EXPECT_GE(wood, 2);
    Frames(20);
    const std::string slots = cloud.Peek("User/" + uid).Child("Inventory/Items").GetRawJsonValue();
    EXPECT_NE(slots.find("\"ID\":1"), std::string::npos) << slots;
    EXPECT_NE(slots.find("\"Count\":" + std::to_string(Count(1))), std::string::npos) << slots;
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
