#pragma once
// What a slot shows: a plain stack, a locked or dimmed place, or a skin.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class ItemSlotType { INVENTORY = 0, CHEST = 1, LOCK = 2, RVLock = 3, SurveyLock = 4, HIDE = 5, SKIN = 6 };

template <>
struct engine::EnumNames<ItemSlotType> {
    using T = ItemSlotType;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::INVENTORY, "INVENTORY"}, {T::CHEST, "CHEST"},   {T::LOCK, "LOCK"}, {T::RVLock, "RVLock"},
        {T::SurveyLock, "SurveyLock"}, {T::HIDE, "HIDE"}, {T::SKIN, "SKIN"}};
};
