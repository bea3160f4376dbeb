// The account and option records and the seven load hooks: what each keeps on the device,
// the user id the cloud write path reads, and the readers of the options.
#include "RecordsFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"

namespace records_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Login = SaveDatabase::LoginType;

class AccountRecordTest : public RecordsTest {
protected:
    void TearDown() override {
        // The volume is static and one test mutes it, so it goes back to full for the next test.
        engine::AudioListener::SetVolume(1.f);
        RecordsTest::TearDown();
    }
};

TEST_F(AccountRecordTest, TheHooksRegisterTheSevenRecordsUnderTheirKeys) {
    Register();
    std::vector<std::string> keys;
    // Compares with the last key alone, so fields of one record must be adjacent; a record split
    // into two runs would appear twice and fail the check.
    for (const auto& f : Manager().GetCloudFieldInfoDic())
        if (keys.empty() || keys.back() != f.owner->GetKey()) keys.push_back(f.owner->GetKey());
    EXPECT_EQ(keys, (Lines{"PLAYER", "DATABASE", "INVENTORY", "QUEST", "WORLD_ENVIROMENT"}));
    // The option and build-site records have no cloud fields and are absent from the list above,
    // so they are checked through their controllers.
    EXPECT_NE(Manager().OptionController(), nullptr);
    EXPECT_NE(Manager().WorldCollectController(), nullptr);
    EXPECT_EQ(Data<SaveWorldCollectData>().GetKey(), "WORLD_COLLECT");
    EXPECT_EQ(Data<SaveOptionData>().GetKey(), "OPTION");
    // The terms follow the five keys in order, 37 fields in all. Adding a cloud field to a record
    // means changing its term here.
    EXPECT_EQ(Manager().GetCloudFieldInfoDic().size(), 20u + 3u + 1u + 3u + 10u);
}

TEST_F(AccountRecordTest, TheSignInIsKeptOnTheDeviceAndFeedsTheWritePath) {
    Register();
    Database().SetLoginType(Login::GOOGLE);
    Database().SetUserID(uid);
    Database().UpdateRetention(engine::DateTime(2026, 2, 3));
    Flush();
    // The login type is stored as its number, so GOOGLE has to stay 2 for existing saves to load.
    EXPECT_EQ(Local("DATABASE"),
              R"({"_loginType":2,"_userID":")" + uid + R"(","_lastDate":"2026-02-03T00:00:00.0000000"})");
    EXPECT_TRUE(Written().empty());

    Database().AddPlayTime(30);
    Database().AddPlayTime(30);
    Flush();
    // Two additions end in one write per field, and the device id and version go along with the
    // play time that changed.
    EXPECT_EQ(Written(), (Lines{"Playtime", "DeviceID", "Version"}));
    EXPECT_EQ(CloudText("Playtime"), R"({"Value":60})");
    EXPECT_EQ(CloudText("DeviceID"), R"({"Value":")" + engine::Application::GetDeviceUniqueIdentifier() + "\"}");

    // Signed out: the write path has no user id, and writes nothing.
    Database().SetUserID(std::nullopt);
    cloud.ClearCalls();
    Database().SetVersion("1.4.0");
    LogCapture log;
    Flush();
    EXPECT_TRUE(Written().empty());
    // The new version still holds in memory; signing out stops the cloud write, not the change.
    EXPECT_EQ(Database().GetVersion(), "1.4.0");
}

TEST_F(AccountRecordTest, RetentionCountsALaterDayMonthOrYear) {
    Register();
    struct Case {
        engine::DateTime date;
        bool counted;
    };
    // The rows run in order against one record, each compared with the date kept so far. 1 April
    // counts by its month although day 1 is below 11, and 28 February counts because day 28 is
    // above 1. Reordering the rows changes the expected results.
    const Case cases[] = {
        {engine::DateTime(2026, 3, 10), true},  {engine::DateTime(2026, 3, 10, 23), false},
        {engine::DateTime(2026, 3, 11), true},  {engine::DateTime(2026, 4, 1), true},
        {engine::DateTime(2026, 2, 28), true},  // a later day of an earlier month still counts
        {engine::DateTime(2026, 2, 28), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Database().UpdateRetention(c.date), c.counted) << c.date.ToText();
}

TEST_F(AccountRecordTest, AnUnknownLoginTypeOnTheDeviceIsOneErrorAndTheRestLoads) {
    // The entry must be in the store before RegisterAll, because the records load during that
    // call.
    store->SaveObject("DATABASE", std::string_view(R"({"_loginType":7,"_userID":"u-9"})"));
    LogCapture log;
    SaveRecordHooks::RegisterAll();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "DATABASE"), 1);
    EXPECT_EQ(Database().GetLoginType(), Login::NONE);
    EXPECT_EQ(Database().GetUserID(), "u-9");
}

TEST_F(AccountRecordTest, OptionsSaveLocallyRaiseAndFeedSoundAndHaptics) {
    Register();
    EXPECT_TRUE(PlayerOptions::Sounds());
    Options().SetSounds(false);
    Options().SetHaptics(false);
    Options().SetReview(true);
    Options().SetSurvey(true);
    // Four setters but three keys: SetReview saves without raising an event.
    EXPECT_EQ(bus, (Lines{"ON_CHANGE_SOUNDS", "ON_CHANGE_HAPTICS", "ON_CHANGE_SURVEY"}));
    EXPECT_FALSE(PlayerOptions::Sounds());
    EXPECT_FALSE(PlayerOptions::Haptics());
    EXPECT_EQ(engine::AudioListener::GetVolume(), 0.f);
    Flush();
    EXPECT_EQ(Local("OPTION"), R"({"_haptics":false,"_sounds":false,"_review":true,"_first":false,"_survey":true})");
    EXPECT_TRUE(Written().empty());

    // Volume is turned back up to stand for a new launch; the start call has to mute it again from
    // the saved option.
    engine::AudioListener::SetVolume(1.f);
    Options().InitSettingOnStartGame();
    EXPECT_EQ(engine::AudioListener::GetVolume(), 0.f);
}

}  // namespace
}  // namespace records_test
