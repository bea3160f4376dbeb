#pragma once
// The kinds of carrier a dock calls up.
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

enum class TransportType { RAFT = 0 };

template <>
struct engine::EnumNames<TransportType> {
    using T = TransportType;
    static constexpr std::pair<T, std::string_view> table[] = {{T::RAFT, "RAFT"}};
};
