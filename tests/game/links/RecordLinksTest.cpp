// The records connected to analytics and the screens at start-up.
#include "game/links/RecordLinks.h"

#include "game/sdk/PlayTime.h"
#include "game/ui/UIHooks.h"
#include "tests/game/records/RecordsFixture.h"

namespace records_test {
namespace {

class RecordLinksTest : public RecordsTest {
protected:
    // The hooks and the play time source read the records, so they are cut loose before the base
    // class tears the records down.
    void TearDown() override {
        UIHooks::Reset();
        IPlayTime::SetCurrent(nullptr);
        RecordsTest::TearDown();
    }
};

TEST_F(RecordLinksTest, AnalyticsPlayTimeAndTheScreensReadTheRecords) {
    RecordLinks::Install();
    Register();
    IPlayTime::Current().AddPlayTime(30);
    IPlayTime::Current().AddPlayTime(30);
    // The play time goes in through the interface and is read back from the record: 30 + 30 = 60,
    // with a cloud save reserved.
    EXPECT_EQ(Database().GetPlayTime(), 60);
    EXPECT_EQ(IPlayTime::Current().GetPlayTime(), 60);
    EXPECT_EQ(Manager().GetSaveReserve(Data<SaveDatabase>()), SaveManager::SaveType::ONLY_DATABASE);

    // Each hook is asked before and after the change, which shows that it reads the current record
    // and not a value taken at Install.
    EXPECT_FALSE(UIHooks::SurveyAnswered());
    Options().SetSurvey(true);
    EXPECT_TRUE(UIHooks::SurveyAnswered());
    EXPECT_FALSE(UIHooks::HungerSystemApplied());
    Player().HungerSystemApply();
    EXPECT_TRUE(UIHooks::HungerSystemApplied());
    // Hunger and stamina are separate flags; applying one must not switch on the other.
    EXPECT_FALSE(UIHooks::StaminaSystemApplied());
}

TEST_F(RecordLinksTest, TheRecordsHooksAreListedForTheEngine) {
    RecordLinks::Install();
    // Register is not called here, so the controllers below can come only from the hooks that
    // Install listed.
    SaveManager::RunRecordHooks();
    EXPECT_NE(Manager().PlayerController(), nullptr);
    EXPECT_NE(Manager().WorldController(), nullptr);
}

}  // namespace
}  // namespace records_test
