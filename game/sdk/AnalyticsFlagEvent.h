#pragma once
// Lets scene content send a "GAME_FLAG" event without code: a control or an animation calls
// Event by name.
#include <string>

#include "engine/core/Component.h"
#include "game/sdk/AnalyticsGameEventType.h"

class AnalyticsFlagEvent : public engine::Behaviour {
public:
    AnalyticsGameEventType type = AnalyticsGameEventType::UI;
    std::string additionInfo;

    void Event();

    template <class Archive> void Fields(Archive& a) { a("type", type)("additionInfo", additionInfo); }
};
