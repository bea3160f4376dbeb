/*
 * Defines the states and temperaments of AI characters, together with the tables that pair each
 * enumerator with its text name for reflection.
 */
#pragma once
// What an AI character is doing (AI_STATE) and how it behaves towards the hero (AI_TYPE).
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// NONE is -1, so it cannot serve as an array index.
enum class AI_STATE { NONE = -1, IDLE = 0, PATROL = 1, FOLLOW = 2, ATTACk = 3, RETURN = 4, SLEEP = 5, COLLECT = 6, RUNAWAY = 7 };

enum class AI_TYPE { NEUTRAL = 0, AGGRESSIVE = 1, FRIENDLY = 2, COMPANION = 3, PREY = 4 };

// A new enumerator needs its own row here. The text matches the identifier exactly, including the
// lower-case k of ATTACk.
template <>
struct engine::EnumNames<AI_STATE> {
    using T = AI_STATE;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::NONE, "NONE"},     {T::IDLE, "IDLE"},   {T::PATROL, "PATROL"},   {T::FOLLOW, "FOLLOW"},
        {T::ATTACk, "ATTACk"}, {T::RETURN, "RETURN"}, {T::SLEEP, "SLEEP"}, {T::COLLECT, "COLLECT"},
        {T::RUNAWAY, "RUNAWAY"}};
};

template <>
struct engine::EnumNames<AI_TYPE> {
    using T = AI_TYPE;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::NEUTRAL, "NEUTRAL"}, {T::AGGRESSIVE, "AGGRESSIVE"}, {T::FRIENDLY, "FRIENDLY"},
        {T::COMPANION, "COMPANION"}, {T::PREY, "PREY"}};
};
