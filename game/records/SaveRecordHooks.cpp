#include "game/records/SaveRecordHooks.h"

#include "game/foundation/PlayerOptions.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveOptionData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/records/SaveWorldData.h"
#include "game/records/RecordSeams.h"
#include "game/save/DatabaseManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/PlayTime.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"

namespace {

// Analytics reads and bumps the account's play time through the account record.
class AccountPlayTime : public IPlayTime {
public:
    int GetPlayTime() override {
        auto* c = SaveManager::Instance()->DatabaseController();
        return c ? c->GetPlayTime() : 0;
    }
    void AddPlayTime(int seconds) override {
        if (auto* c = SaveManager::Instance()->DatabaseController()) c->AddPlayTime(seconds);
    }
};

}  // namespace

void SaveRecordHooks::InitPlayerData() { SaveManager::RegisterDataClass<PlayerSaveData>(); }

void SaveRecordHooks::InitDatabase() {
    SaveManager::RegisterDataClass<SaveDatabase>();
    // Read afresh at every write: sign-in changes it during the run.
    DatabaseManager::SetUserIdSource([] {
        auto* c = SaveManager::Instance()->DatabaseController();
        return c ? c->GetUserID().value_or(std::string()) : std::string();
    });
    IPlayTime::SetCurrent(std::make_shared<AccountPlayTime>());
}

void SaveRecordHooks::InitSaveOptionData() {
    SaveManager::RegisterDataClass<SaveOptionData>();
    PlayerOptions::SetReaders(
        [] {
            auto* c = SaveManager::Instance()->OptionController();
            return c ? c->GetSounds() : true;
        },
        [] {
            auto* c = SaveManager::Instance()->OptionController();
            return c ? c->GetHaptics() : true;
        });
}

void SaveRecordHooks::InitInventoryData() { SaveManager::RegisterDataClass<SaveInventoryData>(); }
void SaveRecordHooks::InitQuestData() { SaveManager::RegisterDataClass<SaveQuestData>(); }
void SaveRecordHooks::InitWorldCollectData() { SaveManager::RegisterDataClass<SaveWorldCollectData>(); }
void SaveRecordHooks::InitWorldEnviromentData() { SaveManager::RegisterDataClass<SaveWorldData>(); }

void SaveRecordHooks::AddAll() {
    SaveManager::AddRecordHook("InitPlayerData", &InitPlayerData);
    SaveManager::AddRecordHook("InitDatabase", &InitDatabase);
    SaveManager::AddRecordHook("InitInventoryData", &InitInventoryData);
    SaveManager::AddRecordHook("InitSaveOptionData", &InitSaveOptionData);
    SaveManager::AddRecordHook("InitQuestData", &InitQuestData);
    SaveManager::AddRecordHook("InitWorldCollectData", &InitWorldCollectData);
    SaveManager::AddRecordHook("InitWorldEnviromentData", &InitWorldEnviromentData);
}

void SaveRecordHooks::Install() {
    AddAll();
    RecordSeams::gameEvent = [](int type, const std::string& info, bool timeEvent) {
        AnalyticsManager::Instance()->GameEvent(static_cast<AnalyticsGameEventType>(type), info, timeEvent);
    };
    RecordSeams::showAlwaysViewUI = [](const std::string& path) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowAlwaysViewUI(path);
        else engine::Log::Error("SaveRecords: no screen manager in the scene to show \"{}\"", path);
    };
    // The hero's hunger is connected by the hero when it exists.
    UIHooks::hungerSystemApplied = [] {
        auto* c = SaveManager::Instance()->PlayerController();
        return c && c->GetHungerSystemApply();
    };
    UIHooks::staminaSystemApplied = [] {
        auto* c = SaveManager::Instance()->PlayerController();
        return c && c->GetStaminaSystemApply();
    };
    UIHooks::surveyAnswered = [] {
        auto* c = SaveManager::Instance()->OptionController();
        return c && c->GetSurvey();
    };
    UIHooks::initSettingOnStartGame = [] {
        if (auto* c = SaveManager::Instance()->OptionController()) c->InitSettingOnStartGame();
    };
}

void SaveRecordHooks::RegisterAll() {
    InitPlayerData();
    InitDatabase();
    InitSaveOptionData();
    InitInventoryData();
    InitQuestData();
    InitWorldCollectData();
    InitWorldEnviromentData();
}

// The records' event kinds cast straight across to the analytics layer's.
static_assert(static_cast<int>(AnalyticsGameEventType::QUEST) == static_cast<int>(RecordGameEvent::QUEST));
static_assert(static_cast<int>(AnalyticsGameEventType::BRIDGE) == static_cast<int>(RecordGameEvent::BRIDGE));
static_assert(static_cast<int>(AnalyticsGameEventType::ISLAND) == static_cast<int>(RecordGameEvent::ISLAND));
static_assert(static_cast<int>(AnalyticsGameEventType::TREASURE) == static_cast<int>(RecordGameEvent::TREASURE));
static_assert(static_cast<int>(AnalyticsGameEventType::TELEPORT) == static_cast<int>(RecordGameEvent::TELEPORT));
