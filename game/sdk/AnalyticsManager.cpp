/*
 * Turns game calls into named tracker events and keeps the play time that stamps them. GameEvent,
 * RewardVideoEvent and OnApplicationPause log their own event first, then hand the same value to
 * TimeEvent, which GameEvent does only on request; ErrorEvent stops after its own. The play time
 * comes from a replaceable IPlayTime, which TimeTask advances.
 */
#include "game/sdk/AnalyticsManager.h"

#include "engine/core/Format.h"
#include "engine/reflect/EnumNames.h"
#include "game/sdk/EventTracker.h"
#include "game/sdk/PlayTime.h"

using Lumbrook::EventParameters;
using Lumbrook::EventTracker;

namespace {
std::shared_ptr<IPlayTime>& PlayTimeSlot() {
    static std::shared_ptr<IPlayTime> source;
    return source;
}
}  // namespace

// Makes a RunPlayTime on first use, and again after SetCurrent was given null, so there is always
// an object to return. Do not keep the reference across SetCurrent, which may free that object.
IPlayTime& IPlayTime::Current() {
    if (!PlayTimeSlot()) PlayTimeSlot() = std::make_shared<RunPlayTime>();
    return *PlayTimeSlot();
}
void IPlayTime::SetCurrent(std::shared_ptr<IPlayTime> source) { PlayTimeSlot() = std::move(source); }

// KILL with "wolf" gives "KILL - wolf"; an empty additionInfo still leaves the separator, "KILL -
// ".
std::string AnalyticsManager::FlagText(AnalyticsGameEventType type, const std::string& additionInfo) {
    std::string text(engine::EnumToName(type));
    text += " - ";
    text += additionInfo;
    return text;
}

void AnalyticsManager::LoadInit() { Instance(); }

void AnalyticsManager::OnEnable() {
    // Being enabled again must not start a second loop, which would count the same play time
    // twice.
    if (playTimeStarted) return;
    playTimeStarted = true;
    playTimeLoop = TaskUtil::TaskWhile(this, kPlayTimeInterval, kPlayTimeInterval, [this] { TimeTask(); });
}

void AnalyticsManager::TimeTask() { IPlayTime::Current().AddPlayTime(kPlayTimeStep); }

void AnalyticsManager::GameEvent(AnalyticsGameEventType type, const std::string& additionInfo, bool timeEvent) {
    std::string flag = FlagText(type, additionInfo);
    EventTracker::LogCustomEvent("GAME_FLAG", EventParameters{{"FLAG_TYPE", flag}, {"OS_TYPE", "AOS"}});
    if (timeEvent) TimeEvent("FLAG_TYPE", flag);
}

void AnalyticsManager::RewardVideoEvent(const std::string& value) {
    EventTracker::LogCustomEvent("RV", EventParameters{{"RV_TYPE", value}, {"OS_TYPE", "AOS"}});
    TimeEvent("RV_TYPE", value);
}

void AnalyticsManager::ErrorEvent(const std::string& value) {
    EventTracker::LogCustomEvent("ERROR", EventParameters{{"ERROR_TYPE", value}, {"OS_TYPE", "AOS"}});
}

void AnalyticsManager::TimeEvent(const std::string& paramName, const std::string& value) {
    EventTracker::LogCustomEvent("TIME_TRACE", EventParameters{{"TIME", engine::text::IntText(IPlayTime::Current().GetPlayTime())},
                                                               {paramName, value},
                                                               {"OS_TYPE", "AOS"}});
}

void AnalyticsManager::OnApplicationPause(bool pause) {
    if (!pause) return;
    EventTracker::LogCustomEvent("GAME_FLAG", EventParameters{{"FLAG_TYPE", "PAUSE"}, {"OS_TYPE", "AOS"}});
    TimeEvent("FLAG_TYPE", "PAUSE");
}
