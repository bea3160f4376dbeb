/*
 * Defines four action states with fixed numbers and pairs each with its text; a new state needs a
 * row in the table as well.
 */
#pragma once
// What the hero is doing with his hands.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class PLAYER_ACTION_STATE { DEFAULT = 0, ATTACK = 1, FELLING = 2, MINING = 3 };

template <>
struct engine::EnumNames<PLAYER_ACTION_STATE> {
    using T = PLAYER_ACTION_STATE;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::DEFAULT, "DEFAULT"}, {T::ATTACK, "ATTACK"}, {T::FELLING, "FELLING"}, {T::MINING, "MINING"}};
};
