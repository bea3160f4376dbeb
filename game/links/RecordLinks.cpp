/*
 * Fills the hook slots through which the records, the screens and analytics call one another.
 * Install only stores callbacks; each one looks up its manager or controller when it is called, so
 * no controller pointer is kept from start-up. A callback that finds no save controller answers 0
 * or false, or does nothing. Install has to run before the first call that goes through these
 * hooks.
 */
#include "game/links/RecordLinks.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/RecordSeams.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveOptionData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/PlayTime.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIManager.h"

namespace {

// Analytics reads and bumps the account's play time through the account record.
class AccountPlayTime : public IPlayTime {
public:
    // Without an account controller the play time reads as 0, and seconds passed to AddPlayTime
    // are dropped, not kept for later.
    int GetPlayTime() override {
        auto* c = SaveManager::Instance()->DatabaseController();
        return c ? c->GetPlayTime() : 0;
    }
    void AddPlayTime(int seconds) override {
        if (auto* c = SaveManager::Instance()->DatabaseController()) c->AddPlayTime(seconds);
    }
};

// The records' event kinds cast straight across to the analytics layer's.
static_assert(static_cast<int>(AnalyticsGameEventType::QUEST) == static_cast<int>(RecordGameEvent::QUEST));
// The kinds cross the seam as a plain int, so these values must match. Renumbering either enum
// stops the build here instead of filing events under the wrong kind; a new kind shared by both
// needs its own line.
static_assert(static_cast<int>(AnalyticsGameEventType::BRIDGE) == static_cast<int>(RecordGameEvent::BRIDGE));
static_assert(static_cast<int>(AnalyticsGameEventType::ISLAND) == static_cast<int>(RecordGameEvent::ISLAND));
static_assert(static_cast<int>(AnalyticsGameEventType::TREASURE) == static_cast<int>(RecordGameEvent::TREASURE));
static_assert(static_cast<int>(AnalyticsGameEventType::TELEPORT) == static_cast<int>(RecordGameEvent::TELEPORT));

}  // namespace

void RecordLinks::Install() {
    SaveRecordHooks::AddAll();
    IPlayTime::SetCurrent(std::make_shared<AccountPlayTime>());
    // `type` holds a RecordGameEvent value. The cast is valid only for kinds whose numbers agree
    // in both enums, which the assertions above check.
    RecordSeams::gameEvent = [](int type, const std::string& info, bool timeEvent) {
        AnalyticsManager::Instance()->GameEvent(static_cast<AnalyticsGameEventType>(type), info, timeEvent);
    };
    RecordSeams::showAlwaysViewUI = [](const std::string& path) {
        // The screen manager belongs to a scene and can be absent, so the request is reported with
        // its path and dropped.
        if (UIManager* ui = UIManager::Instance()) ui->ShowAlwaysViewUI(path);
        else engine::Log::Error("RecordLinks: no screen manager in the scene to show \"{}\"", path);
    };
    // The hero's hunger (RecordSeams::consumeHunger) is connected by the hero's layer.
    UIHooks::hungerSystemApplied = [] {
        // With no player controller the answer is false, the same as a system that has not been
        // applied yet.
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
    // The side buttons' tags.
    UIHooks::uiGameEvent = [](const std::string& tag, bool withStage) {
        // The kind is fixed to UI here, so this route passes no number between enums and needs no
        // matching assertion.
        AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::UI, tag, withStage);
    };
}
