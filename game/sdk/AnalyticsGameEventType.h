#pragma once
// The kinds of "GAME_FLAG" event; a value's name is the first half of every flag text, so
// the names below are what the analytics reports are grouped by.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class AnalyticsGameEventType {
    EQUIPMENT = 0,
    DEATH = 1,
    KILL = 2,
    UI = 3,
    QUEST = 4,
    BRIDGE = 5,
    ISLAND = 6,
    CRAFT = 7,
    TREASURE = 8,
    EXPIRED = 9,
    TELEPORT = 10,
    SKIN = 11,
    COMPANION = 12,
};

template <>
struct engine::EnumNames<AnalyticsGameEventType> {
    using T = AnalyticsGameEventType;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::EQUIPMENT, "EQUIPMENT"}, {T::DEATH, "DEATH"},       {T::KILL, "KILL"},         {T::UI, "UI"},
        {T::QUEST, "QUEST"},         {T::BRIDGE, "BRIDGE"},     {T::ISLAND, "ISLAND"},     {T::CRAFT, "CRAFT"},
        {T::TREASURE, "TREASURE"},   {T::EXPIRED, "EXPIRED"},   {T::TELEPORT, "TELEPORT"}, {T::SKIN, "SKIN"},
        {T::COMPANION, "COMPANION"},
    };
};
