// The shipped "Game" scene under the shipped quest script: an account just past the intro
// (carrying the wood and stone of the fixture save) fells a tree, breaks a rock and builds the
// first island's site, and so clears the first three quests of the FOREST chain one after the
// other, each kept in "QUEST" and the user's node, each paying experience.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/characters/CharacterGameTypes.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/CameraManager.h"
#include "game/links/RecordLinks.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/RecordSeams.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/records/SaveWorldData.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/startup/StartupLinks.h"
#include "game/ui/UIQuest.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/world/QuestManager.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldSeams.h"
#include "game/world/WorldTypes.h"
#include "services/cloud/CloudDouble.h"
#include "services/localization/ILocalization.h"
#include "services/signin/SignInDoubles.h"
#include "services/store/MemoryLocalStore.h"
#include "tests/game/startup/ShippedGameFixture.h"

using namespace engine;

namespace {

constexpr const char* kRoot = "e57b7cbf-13d9-46ca-9f59-935990d536f2";
constexpr const char* kSecond = "3c9f1e24-8a57-4b0e-9d61-5f2a7c4e8b13";
constexpr const char* kThird = "a41d7e90-2c3b-4f68-8e15-6b9d0c2f7a54";
constexpr const char* kFourth = "7d7be67b-006f-419a-89fb-5f34ef1d94a9";

struct QuestRoadTest : shipped_game::ShippedGameTest {
    // The game's own string tables: the panel shows the quests' titles.
    std::shared_ptr<services::ContentLocalization> content =
        std::make_shared<services::ContentLocalization>(std::string(ISLANDS_SOURCE_DIR) + "/content/Localization");

    void SetUp() override {
        ShippedGameTest::SetUp();
        RegisterWorldLoadHooks();  // the quest manager, made at the first scene's load
        services::UseLocalization(content);
        QuestManager::requestReview = [] {};
    }
    void TearDown() override {
        QuestManager::requestReview = nullptr;
        RecordSeams::Reset();
        ShippedGameTest::TearDown();
    }
    void StoredAccount() {
        ShippedGameTest::StoredAccount();
        RecordLinks::Install();  // the quest record's analytics
    }
    SaveQuestData::Controller& Quests() { return *SaveManager::Instance()->QuestController(); }
    PlayerSaveData::Controller& PlayerRecord() { return *SaveManager::Instance()->PlayerController(); }
    int TotalXp() {
        int total = PlayerRecord().GetPlayerExp();
        for (int l = 0; l < PlayerRecord().GetPlayerLevel() && l < static_cast<int>(PlayerSaveData::requiredEXP.size()); ++l)
            total += PlayerSaveData::requiredEXP[l];
        return total;
    }
    std::string CurrentInCloud() {
        return cloud.Peek("User/" + uid + "/Quest/Current/FOREST/Value").GetRawJsonValue();
    }
    // The device's "QUEST" entry as JSON.
    nlohmann::json LocalQuest() {
        auto it = store->Rows().find("QUEST");
        if (it == store->Rows().end() || !std::holds_alternative<std::string>(it->second.value)) return nlohmann::json();
        return nlohmann::json::parse(std::get<std::string>(it->second.value), nullptr, false);
    }
    // "GAME_FLAG" texts sent so far.
    std::vector<std::string> Flags() {
        JoinWorkers();
        std::vector<std::string> out;
        for (const auto& e : analytics->Events())
            if (e.name == "GAME_FLAG")
                for (const auto& p : e.parameters)
                    if (p.name == "FLAG_TYPE") out.push_back(std::get<std::string>(p.value));
        return out;
    }
    bool Flagged(const std::string& text) {
        const std::vector<std::string> flags = Flags();
        return std::find(flags.begin(), flags.end(), text) != flags.end();
    }
};

}  // namespace

TEST_F(QuestRoadTest, TheShippedQuestScriptClearsTheFirstThreeForestQuests) {
    StoredAccount();
    LogCapture log;
    RunToGame();
    ASSERT_TRUE(QuestManager::InstanceExist());
    UIQuest* panel = QuestManager::Instance()->QuestUI();
    ASSERT_NE(panel, nullptr) << "the panel is made in the game scene";
    EXPECT_EQ(Quests().GetCurrentQuest(IslandType::FOREST).value_or(""), kRoot);
    EXPECT_EQ(panel->progressText->GetText(), "0/4");

    ASSERT_TRUE(Input::Get().ReplayFile(std::string(ISLANDS_SOURCE_DIR) + "/content/Input/FirstQuests.json"));
    // Felling the tree by the start, breaking the rock east of it, then building the site
    // west of it: each quest is cleared, then 2 s later the next is current and paid for.
    struct Step {
        float until;
        const char* current;
        int paid;
        const char* gathered;  // the device's lifetime counts in "QUEST"
    };
    const int xp = TotalXp();
    float at = 0.f;
    for (const Step& s : {Step{6.5f, kSecond, 10, "\"1\":4"}, Step{10.5f, kThird, 25, "\"2\":4"},
                          Step{18.5f, kFourth, 45, "\"2\":4"}}) {
        Seconds(s.until - at);
        at = s.until;
        Settle(30);  // the records' writes
        at += 30.f / 60.f;
        EXPECT_EQ(Quests().GetCurrentQuest(IslandType::FOREST).value_or(""), s.current);
        EXPECT_EQ(CurrentInCloud(), std::string("\"") + s.current + "\"");
        EXPECT_FALSE(Quests().GetQuestClear(IslandType::FOREST)) << s.current;
        EXPECT_EQ(TotalXp(), xp + s.paid) << s.current;
        const nlohmann::json local = LocalQuest();
        EXPECT_NE(local.dump().find(s.gathered), std::string::npos) << local.dump();
    }
    EXPECT_TRUE(SaveManager::Instance()->WorldController()->ContainIsland("cc8d84e1-919c-48f8-bac7-320a27a33120"));
    EXPECT_TRUE(Quests().GetIsContainQuestTrigger("OpenStoneIsland"));
    EXPECT_EQ(panel->progressText->GetText(), "0/2");
    for (const char* quest : {kSecond, kThird, kFourth}) EXPECT_TRUE(Flagged(std::string("QUEST - ") + quest)) << quest;

    // The panel's tap: the camera goes to the slimes the review quest asks for.
    panel->QuestClick();
    EXPECT_TRUE(Flagged("QUEST - Navigation"));
    VirtualCamera* cam = CameraManager::Instance()->GetCurrentVirtualCamera();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->GetFollow(), nullptr);
    EXPECT_EQ(cam->GetFollow()->GetSceneObject()->GetName(), "Slimes");
    for (const auto& e : log.Entries())
        if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;
}

TEST_F(QuestRoadTest, TheMigrationNamesTheForestRootAndTheShippedChainPassesItsCheck) {
    StartupLinks::Install();
    ASSERT_TRUE(StartupLinks::rootQuestGuid);
    EXPECT_EQ(StartupLinks::rootQuestGuid(IslandType::FOREST), kRoot);
    EXPECT_EQ(StartupLinks::rootQuestGuid(IslandType::NONE), "");
    LogCapture log;
    QuestManager::CheckContent();
    EXPECT_EQ(log.Errors(), 0);
    // Root to the review quest and on, each a quest of the folder.
    int length = 0;
    for (const QuestScriptable* q = QuestManager::GetRootQuest(IslandType::FOREST); q && length < 50; q = q->NextQuest())
        ++length;
    EXPECT_GE(length, 6);
    StartupLinks::rootQuestGuid = nullptr;
}
