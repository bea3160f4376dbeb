#pragma once
// A companion's kind (hired at a beacon, or the hero's for good) and which tool it has out.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class COMPANION_TYPE { NORMAL = 0, PERMANENT = 1 };

enum class COMPANION_ACTION_STATE { DEFAULT = 0, ATTACK = 1, FELLING = 2, MINING = 3 };

template <>
struct engine::EnumNames<COMPANION_TYPE> {
    using T = COMPANION_TYPE;
    static constexpr std::pair<T, std::string_view> table[] = {{T::NORMAL, "NORMAL"}, {T::PERMANENT, "PERMANENT"}};
};

template <>
struct engine::EnumNames<COMPANION_ACTION_STATE> {
    using T = COMPANION_ACTION_STATE;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::DEFAULT, "DEFAULT"}, {T::ATTACK, "ATTACK"}, {T::FELLING, "FELLING"}, {T::MINING, "MINING"}};
};
