#pragma once
// The game's analytics: shapes its four custom events ("GAME_FLAG", "RV", "TIME_TRACE",
// "ERROR"), adds 30 s to the account's play time every 30 s of game time while it is active,
// and reports pauses. Every event goes through the SDK's tracker, which holds it until the
// analytics service is ready. Main thread only.
#include <memory>
#include <string>

#include "game/foundation/Singleton.h"
#include "game/foundation/TaskUtil.h"
#include "game/sdk/AnalyticsGameEventType.h"

class AnalyticsManager : public SingletonStatic<AnalyticsManager> {
public:
    static constexpr float kPlayTimeInterval = 30.f;
    static constexpr int kPlayTimeStep = 30;

    // "GAME_FLAG" with "FLAG_TYPE" = "{type} - {additionInfo}"; then, asked for, its time trace.
    void GameEvent(AnalyticsGameEventType type, const std::string& additionInfo, bool timeEvent);
    // "RV" with "RV_TYPE" = value, then its time trace.
    void RewardVideoEvent(const std::string& value);
    // "ERROR" with "ERROR_TYPE" = value; no time trace.
    void ErrorEvent(const std::string& value);
    // "TIME_TRACE" with "TIME" (the account's play time), paramName = value and "OS_TYPE".
    void TimeEvent(const std::string& paramName, const std::string& value);
    // Kept for the loading screen's call; retention is measured by the service itself.
    void RetentionEvent() {}

    // Load hook after the first scene: makes the manager.
    static void LoadInit();

    void OnEnable() override;
    void OnApplicationPause(bool pause) override;

    // The text of a flag: "{0} - {1}".
    static std::string FlagText(AnalyticsGameEventType type, const std::string& additionInfo);

private:
    void TimeTask();
    bool playTimeStarted = false;
    std::shared_ptr<TaskUtil::WhileTaskMethod> playTimeLoop;
};
