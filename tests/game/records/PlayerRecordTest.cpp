// The hero's record: defaults as a new account keeps them, position per scene, equipment and
// upgrade checks, experience over the level table, skins, and what the cloud receives.
#include <functional>

#include "RecordsFixture.h"

namespace records_test {
namespace {

using engine::LogCapture;
using engine::LogEntry;
using engine::LogLevel;

// Exercises the hero's record through its controller, from a call such as GetExp down to the bus
// keys raised and the texts that reach the cloud double. SetUp registers the records and empties
// the logs, so a test sees just what its own calls cause. Preconditions are often written straight
// into the record through Data, past the controller's own rules and bus keys. Saving is deferred:
// a controller call reserves a write, and a test must Step before it reads cloud or device, but
// must read the reservation itself before stepping.
class PlayerRecordTest : public RecordsTest {
protected:
    // The base comes first because it attaches the bus log and the seams; Register then clears
    // whatever registering wrote into them.
    void SetUp() override {
        RecordsTest::SetUp();
        Register();
    }
};

TEST_F(PlayerRecordTest, ANewAccountUploadsTheDefaultsAndNoEmptySkinList) {
    Manager().LoadFromDatabase(UserNode("{}"));
    // Records are written during physics steps, one record a step, so the cloud texts below can be
    // read only after stepping.
    Step(2);
    EXPECT_EQ(CloudText("Scene"), R"({"Value":"Intro"})");
    // A new account sends the position map as one value holding both scenes. A later change to a
    // single scene goes to that scene's own child path instead, such as Position/Game.
    EXPECT_EQ(WrittenText("Position"), R"({"Intro":{"x":0.5,"y":0.7,"z":-36.0},"Game":{"x":20.5,"y":0.3,"z":-20.8}})");
    EXPECT_EQ(CloudText("Player/Max HP"), R"({"Value":20})");
    EXPECT_EQ(CloudText("Equipment/SwordID"), R"({"Value":1})");
    EXPECT_EQ(CloudText("Equipment/PickaxeID"), R"({"Value":2})");
    EXPECT_EQ(CloudText("Equipment/AxeID"), R"({"Value":3})");
    EXPECT_EQ(CloudText("Equipment/ChestArmorID"), R"({"Value":100})");
    EXPECT_EQ(CloudText("Player/Level"), R"({"Value":1})");
    EXPECT_EQ(CloudText("Player/currentSkin"), R"({"Value":"5202bd8a-f307-4c7a-9e58-eb1aef009944"})");
    EXPECT_EQ(CloudText("Version"), R"({"Value":"1.3.0"})");
    // The default skin is the current one but is not listed as owned, so the list is empty here
    // and this upload leaves its path out.
    EXPECT_EQ(WrittenText("Player/ownedSkins"), "<not written>");
}

TEST_F(PlayerRecordTest, ExperienceClimbsTheLevelTable) {
    // A row gives the state before the call, the gain, and the state and bus keys wanted after it.
    // Level 1 takes 50 experience and level 2 takes 100, so level 1 with 30 plus 120 makes 150,
    // which pays for both climbs and ends at level 3 with 0. Level 11 takes 550 and level 12 is
    // the top, where experience no longer counts and its key is not raised.
    struct Case {
        int level, exp, gain;
        int wantLevel, wantExp;
        Lines events;
    };
    const Case cases[] = {
        {1, 30, 120, 3, 0, {"ON_PLAYER_LEVEL_CHANGE", "ON_PLAYER_LEVEL_CHANGE", "ON_PLAYER_EXP_CHANGE"}},
        {1, 0, 49, 1, 49, {"ON_PLAYER_EXP_CHANGE"}},
        {1, 0, 50, 2, 0, {"ON_PLAYER_LEVEL_CHANGE", "ON_PLAYER_EXP_CHANGE"}},
        {2, 10, 80, 2, 90, {"ON_PLAYER_EXP_CHANGE"}},
        {2, 10, 140, 3, 50, {"ON_PLAYER_LEVEL_CHANGE", "ON_PLAYER_EXP_CHANGE"}},
        {11, 0, 600, 12, 0, {"ON_PLAYER_LEVEL_CHANGE"}},  // the last 50 are dropped
        {12, 0, 500, 12, 0, {}},
        {0, 5, 500, 0, 5, {}},    // outside the table: nothing
        {15, 5, 500, 15, 5, {}},  // outside the table: nothing
    };
    for (const auto& c : cases) {
        // Level and experience are set in the record directly, because rows such as level 0 or 15
        // need a state outside the table. The bus is cleared afterwards, so it holds only what
        // GetExp raises.
        Data<PlayerSaveData>().playerLevel.Value = c.level;
        Data<PlayerSaveData>().playerExp.Value = c.exp;
        bus.clear();
        Player().GetExp(c.gain);
        const std::string name = "level " + std::to_string(c.level) + " +" + std::to_string(c.gain);
        EXPECT_EQ(Player().GetPlayerLevel(), c.wantLevel) << name;
        EXPECT_EQ(Player().GetPlayerExp(), c.wantExp) << name;
        // The whole list is compared, so the order counts too: one level key for each level
        // climbed, then a single experience key.
        EXPECT_EQ(bus, c.events) << name;
    }
}

TEST_F(PlayerRecordTest, ALevelFromTheCloudOutsideTheTableIsOneErrorAndTakesNoExperience) {
    LogCapture log;
    // The table ends at 12, so level 13 is the first one past it. The value is reported but kept,
    // and the max HP beside it still loads.
    Manager().LoadFromDatabase(UserNode(R"({"Player": {"Level": {"Value": 13}, "Exp": {"Value": 7}, "Max HP": {"Value": 30}}})"));
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Player/Level"), 1);
    EXPECT_EQ(Player().GetPlayerMaxHp(), 30);
    bus.clear();
    // With no table row for level 13 the gain is ignored entirely: the 7 from the cloud stays and
    // no bus key is raised.
    Player().GetExp(100);
    EXPECT_EQ(Player().GetPlayerLevel(), 13);
    EXPECT_EQ(Player().GetPlayerExp(), 7);
    EXPECT_TRUE(bus.empty());
    // Setting a level brings experience back.
    Player().SetPlayerLevel(3);
    // The result is 10 and not 17, so setting the level also dropped the 7 that came from the
    // cloud.
    Player().GetExp(10);
    EXPECT_EQ(Player().GetPlayerExp(), 10);
}

TEST_F(PlayerRecordTest, BadCloudValuesAreOneErrorEachAndStayAtTheirDefaults) {
    LogCapture log;
    // Two kinds of bad value: Max HP has a text where a number belongs, and SwordID is a bare 5
    // without the Value wrapper the other fields use. Both are skipped on their own, so Current HP
    // and Scene from the same node still load.
    Manager().LoadFromDatabase(UserNode(R"({"Scene": {"Value": "Game"},
        "Player": {"Max HP": {"Value": "lots"}, "Current HP": {"Value": 12}},
        "Equipment": {"SwordID": 5}})"));
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Player/Max HP"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Equipment/SwordID"), 1);
    EXPECT_EQ(Player().GetPlayerMaxHp(), 20);
    EXPECT_EQ(Player().GetSwordId(), 1);
    EXPECT_EQ(Player().GetPlayerCurrentHp(), 12);
    EXPECT_EQ(Player().GetLastestSavedScene(), "Game");
}

TEST_F(PlayerRecordTest, PositionsPerSceneReachTheCloudChildByChild) {
    // SavePlayerPositon takes no scene; it files the position under the active scene's name and
    // makes that the latest saved scene. The name must therefore be set before the call.
    world.GetActiveScene().name = "Game";
    Player().SavePlayerPositon(1.5f, 0.f, -2.f);
    EXPECT_EQ(bus, Lines{"ON_PLAYER_POSITION_CHANGE"});
    EXPECT_EQ(Player().GetLastestSavedScene(), "Game");
    Step(2);
    // The record is written as a whole, in this order, except that the position map goes child by
    // child: Game changed and is sent, Intro did not and is absent. The owned skins path is part
    // of this write even though no skin is owned.
    EXPECT_EQ(Written(), (Lines{"Scene", "Position/Game", "Player/Max HP", "Player/Current HP",
                                "Player/Hunger System Apply", "Player/Max Hunger", "Player/Current Hunger",
                                "Player/Stamina System Apply", "Player/Max Stamina", "Player/Current Stamina",
                                "Equipment/SwordID", "Equipment/PickaxeID", "Equipment/AxeID",
                                "Equipment/ChestArmorID", "Player/Intro", "Player/Level", "Player/Exp",
                                "Player/currentSkin", "Player/ownedSkins", "Companion/usedTrial"}));
    EXPECT_EQ(CloudText("Position/Game"), R"({"x":1.5,"y":0.0,"z":-2.0})");
    EXPECT_EQ(CloudText("Scene"), R"({"Value":"Game"})");
}

TEST_F(PlayerRecordTest, ASceneWithoutAPositionIsOneErrorAndTheRespawnPoint) {
    LogCapture log;
    // An unknown scene is no failure for the caller: it gets the respawn position, and the error
    // line quotes the name that was asked for.
    const engine::Vector3 p = Player().GetLastestSavedPositon("Cave");
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Cave\""), 1);
    EXPECT_EQ(p, Player().GetRespawnData().first);
    EXPECT_EQ(Player().GetRespawnData().second, "Game");
    EXPECT_EQ(Player().GetLastestSavedPositon("Intro"), PlayerSaveData::kIntroPosition);
}

TEST_F(PlayerRecordTest, ReviveRestoresBothPositionsTheGameSceneAndFullHealth) {
    world.GetActiveScene().name = "Intro";
    // Moves Intro off its default, so the check below proves that revive resets the scene the hero
    // stood in as well as Game.
    Player().SavePlayerPositon(9, 9, 9);
    Data<PlayerSaveData>().playerCurrentHp.Value = 3;
    Player().SetRevive(true);
    EXPECT_TRUE(Player().GetRevive());
    EXPECT_EQ(Player().GetLastestSavedScene(), "Game");
    EXPECT_EQ(Player().GetLastestSavedPositon("Intro"), PlayerSaveData::kIntroPosition);
    EXPECT_EQ(Player().GetLastestSavedPositon("Game"), PlayerSaveData::kGamePosition);
    // Revive heals to the max HP, which is still the default 20 here, from the 3 set above.
    EXPECT_EQ(Player().GetPlayerCurrentHp(), 20);
    // Read before stepping, since the write uses the reservation up. Revive reserves device and
    // cloud together, unlike an equipment change, which reserves the cloud only.
    EXPECT_EQ(Manager().GetSaveReserve(Data<PlayerSaveData>()), SaveManager::SaveType::LOCAL_WITH_DATABASE);
    Step(2);
    EXPECT_EQ(Local("PLAYER"), "{}");  // nothing of the hero is kept on the device
    EXPECT_EQ(CloudText("Scene"), R"({"Value":"Game"})");
}

TEST_F(PlayerRecordTest, EquipmentOfAnUnknownTypeStoresNothingButStillSavesAndRaises) {
    LogCapture log;
    // HAND has no slot in the record. The error does not end the call early: the bus key is still
    // raised and the save still reserved, while all four ids keep their defaults.
    Player().SavePlayerCurrentEquipment(EquipmentType::HAND, 5);
    EXPECT_EQ(log.Count(LogLevel::Error, "해당되는 장비 타입이 없습니다."), 1);
    EXPECT_EQ(bus, Lines{"ON_PLAYER_EQUIPMENT_CHANGE"});
    EXPECT_EQ(Manager().GetSaveReserve(Data<PlayerSaveData>()), SaveManager::SaveType::ONLY_DATABASE);
    EXPECT_EQ((std::vector<int>{Player().GetSwordId(), Player().GetPickaxeId(), Player().GetAxeId(), Player().GetChestArmorId()}),
              (std::vector<int>{1, 2, 3, 100}));
    Player().SavePlayerCurrentEquipment(EquipmentType::AXE, 13);
    EXPECT_EQ(Player().GetAxeId(), 13);
}

TEST_F(PlayerRecordTest, UpgradeChecksFollowTheNextTiersRecipe) {
    // The inventory is a list of item id and count pairs, one pair to a slot. The sword with id 1
    // needs five of item 12 and two of item 13 for its next tier, and stacks are added up, so 3
    // and 2 of item 12 in separate slots are enough. A top tier is a plain no, while an unknown id
    // or a type without a slot is a no with one error.
    struct Case {
        const char* name;
        EquipmentType type;
        int equipped;
        std::vector<std::pair<int, int>> inventory;
        bool want;
        int errors;
    };
    const Case cases[] = {
        {"recipe held", EquipmentType::SWORD, 1, {{12, 5}, {13, 2}}, true, 0},
        {"recipe held over two stacks", EquipmentType::SWORD, 1, {{12, 3}, {13, 2}, {12, 2}}, true, 0},
        {"one item short", EquipmentType::SWORD, 1, {{12, 5}, {13, 1}}, false, 0},
        {"an empty recipe", EquipmentType::PICKAXE, 2, {}, true, 0},
        {"the top tier", EquipmentType::SWORD, 21, {{12, 500}}, false, 0},
        {"an id no asset has", EquipmentType::SWORD, 999, {{12, 500}}, false, 1},
        {"a type without a slot", EquipmentType::HAND, 1, {}, false, 1},
    };
    for (const auto& c : cases) {
        // Fill appends slots, and the rows share one record, so items of the previous row would
        // otherwise count towards this one.
        Data<SaveInventoryData>()._inventory.BaseClear();
        Fill(c.inventory);
        if (c.type != EquipmentType::HAND) Player().SavePlayerCurrentEquipment(c.type, c.equipped);
        // Capturing starts after the equipment is stored, so only errors of the check itself are
        // counted.
        LogCapture log;
        EXPECT_EQ(Player().CheckPossibleUpgradeNextEquipment(c.type), c.want) << c.name;
        EXPECT_EQ(log.Errors(), c.errors) << c.name;
    }
}

TEST_F(PlayerRecordTest, EquipmentDataOfAnUnknownIdIsOneErrorAndNull) {
    LogCapture log;
    EXPECT_EQ(PlayerSaveData::GetEquipmentData(4242), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "해당되는 ID의 장비를 찾지 못했습니다."), 1);
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_NE(Player().GetCurrentEquipmentData(EquipmentType::CHEST), nullptr);
    EXPECT_EQ(Player().GetCurrentEquipmentData(EquipmentType::CHEST)->Armor, 2);
}

// The error lines are the game's own texts, word for word; what was asked goes on a debug line.
TEST_F(PlayerRecordTest, EquipmentErrorsAreTheirExactTexts) {
    // The calls are held as functions so that a static lookup and calls on this test's controller
    // fit in one table. The detail is the id or type name expected on the debug line.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* text;
        const char* detail;
    };
    const Case cases[] = {
        {"an id no asset has", [] { PlayerSaveData::GetEquipmentData(4242); }, "해당되는 ID의 장비를 찾지 못했습니다.",
         "4242"},
        {"storing a type without a slot", [this] { Player().SavePlayerCurrentEquipment(EquipmentType::HAND, 5); },
         "해당되는 장비 타입이 없습니다.", "HAND"},
        {"reading a type without a slot", [this] { Player().GetCurrentEquipmentData(EquipmentType::HAND); },
         "해당되는 타입의 장비가 없습니다.", "HAND"},
    };
    // The error texts are gathered and compared as a full list, so a second error or an added word
    // fails the row. What was asked is looked for on the debug level only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.call();
        std::vector<std::string> errors;
        for (const LogEntry& e : log.Entries())
            if (e.level == LogLevel::Error) errors.push_back(e.text);
        EXPECT_EQ(errors, std::vector<std::string>{c.text});
        EXPECT_EQ(log.Count(LogLevel::Debug, c.detail), 1);
    }
}

TEST_F(PlayerRecordTest, HungerSystemRaisesThenShowsItsBarAndTakesHalfTheHunger) {
    // An odd maximum shows the rounding: half of 101 is taken as 50.
    Data<PlayerSaveData>().playerMaxHunger.Value = 101;
    // This listener writes into calls rather than bus, which puts the bus key on the same list as
    // the screen and hunger calls and makes their order checkable.
    GameObserverStatic::SetListener(world.Find("bus log")->GetComponent<BusLog>(),
                                    GameObserverType::Player::ON_APPLY_HUNGER_SYSTEM,
                                    [this] { calls.push_back("listener"); });
    Player().HungerSystemApply();
    EXPECT_TRUE(Player().GetHungerSystemApply());
    EXPECT_EQ(calls, (Lines{"listener", "Show UI/HungerUI", "ConsumeHunger 50"}));
    calls.clear();
    Player().StaminaSystemApply();
    EXPECT_EQ(bus.back(), "ON_APPLY_STAMINA_SYSTEM");
    // Stamina shows its bar but consumes nothing, unlike hunger.
    EXPECT_EQ(calls, Lines{"Show UI/StaminaUI"});
}

TEST_F(PlayerRecordTest, SkinsAreOwnedOnceByChangingAndAsOftenAsAcquired) {
    // Changing to a skin adds it to the owned list only if it is not there yet; acquiring appends
    // without looking and leaves the current skin alone. Two calls of each therefore give skin-a
    // once and skin-b twice.
    Player().ChangePlayerSkin("skin-a");
    Player().ChangePlayerSkin("skin-a");
    Player().AcquireNewPlayerSkin("skin-b");
    Player().AcquireNewPlayerSkin("skin-b");
    EXPECT_EQ(Player().GetPlayerCurrentSkin(), "skin-a");
    EXPECT_TRUE(Player().CheckOwnedSkin("skin-b"));
    EXPECT_FALSE(Player().CheckOwnedSkin(PlayerSaveData::kDefaultSkin));
    Step(2);
    EXPECT_EQ(WrittenText("Player/ownedSkins"), R"([{"Value":"skin-a"},{"Value":"skin-b"},{"Value":"skin-b"}])");
    EXPECT_EQ(CloudText("Player/currentSkin"), R"({"Value":"skin-a"})");
}

}  // namespace
}  // namespace records_test
