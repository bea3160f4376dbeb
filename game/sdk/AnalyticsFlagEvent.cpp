/*
 * Sends the component's type and text as a flag event, always with its time trace.
 */
#include "game/sdk/AnalyticsFlagEvent.h"

#include "game/sdk/AnalyticsManager.h"

void AnalyticsFlagEvent::Event() { AnalyticsManager::Instance()->GameEvent(type, additionInfo, true); }
