// A session's progress as the device and the cloud keep it: played, flushed, then loaded by a
// fresh launch from the local store and the user's cloud node alone.
#include "RecordsFixture.h"

namespace records_test {
namespace {

// Plays one session through the controllers, writes it out, destroys the save manager and checks
// that a second one restores the same progress. Only the SQLite file and a snapshot of the user's
// cloud node pass between the two, so a value that was never saved shows up as a default.
class RoundTripTest : public RecordsTest {};

TEST_F(RoundTripTest, ANewLaunchGetsBackWhatTheSessionSaved) {
    Register();
    Manager().LoadFromDatabase(UserNode("{}"));  // a new account: defaults uploaded
    world.GetActiveScene().name = "Game";
    Player().SavePlayerPositon(3, 0.5f, -7);
    Player().SavePlayerCurrentEquipment(EquipmentType::SWORD, 11);
    // Level 1 takes 50, so a gain of 70 should come back as level 2 with 20 left.
    Player().GetExp(70);
    Player().ChangePlayerSkin("skin-a");
    Inventory().GetItem(12, 30);
    Inventory().GetItem(13, 4);
    Inventory().GetItem(40, 2);
    Inventory().LossItem(13, 4);  // the middle slot goes
    Quest().SetQuest("q-1", IslandType::FOREST);
    Quest().SaveQeustTrigger("boat");
    Quest().AddKillCount(3);
    WorldState().AddBreakObject("tree-1");
    WorldState().AddBridge("bridge-1");
    WorldState().SetSummonAlive("altar-1", true);
    WorldState().AddCraftWatingQueue(40, 2);
    WorldState().AddUpgradeWaiting(21);
    Options().SetHaptics(false);
    Database().SetLoginType(SaveDatabase::LoginType::GUEST);
    Flush();
    Step(2);
    // Taken after the flush, once the reserved writes have gone out, and before the manager is
    // destroyed.
    const DataSnapshot node = cloud.Peek("User/" + uid);

    world.DestroyImmediate(SaveManager::Instance());
    UseSqliteStore();  // the same file, opened again
    // The store must be open by now, because registering reads the device's part of the records.
    // The fixture's Register is not used, since it would set the user id itself and hide one that
    // was not kept.
    SaveRecordHooks::RegisterAll();
    engine::LogCapture log;
    Manager().LoadFromDatabase(node);
    EXPECT_EQ(log.Errors(), 0);

    EXPECT_EQ(Player().GetLastestSavedScene(), "Game");
    EXPECT_EQ(Player().GetLastestSavedPositon("Game"), engine::Vector3(3, 0.5f, -7));
    EXPECT_EQ(Player().GetLastestSavedPositon("Intro"), PlayerSaveData::kIntroPosition);
    EXPECT_EQ(Player().GetSwordId(), 11);
    EXPECT_EQ(Player().GetPlayerLevel(), 2);
    EXPECT_EQ(Player().GetPlayerExp(), 20);
    EXPECT_EQ(Player().GetPlayerCurrentSkin(), "skin-a");
    EXPECT_TRUE(Player().CheckOwnedSkin("skin-a"));
    EXPECT_EQ(Slots(), (Lines{"12:30", "40:2"}));
    EXPECT_TRUE(Inventory().GetRecentItems().empty());  // run time only
    EXPECT_EQ(Quest().GetCurrentQuest(IslandType::FOREST), "q-1");
    EXPECT_TRUE(Quest().GetIsContainQuestTrigger("boat"));
    // The 3 passed to AddKillCount is a key and not an amount, so one call counts 1.
    EXPECT_EQ(Quest().GetKillCount(3), 1);
    // No quest call names item 12; its count of 30 comes from the inventory call alone.
    EXPECT_EQ(Quest().GetGatherCount(12), 30);
    EXPECT_TRUE(WorldState().ContainBreakObject("tree-1"));
    EXPECT_TRUE(WorldState().ContainBridge("bridge-1"));
    EXPECT_TRUE(WorldState().IsSummonAlive("altar-1"));
    EXPECT_EQ(WorldState().GetCraftWatingQueue(40), 2);
    EXPECT_EQ(WorldState().GetUpgradeWating(EquipmentType::SWORD), std::make_pair(true, 21));
    EXPECT_FALSE(Options().GetHaptics());
    EXPECT_EQ(Database().GetLoginType(), SaveDatabase::LoginType::GUEST);
    EXPECT_EQ(Database().GetUserID(), uid);
}

}  // namespace
}  // namespace records_test
