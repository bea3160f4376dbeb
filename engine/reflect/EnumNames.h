#pragma once
// An enum's exact name table, for content and for texts that carry enum names. Specialise
//   template <> struct engine::EnumNames<PoolingType> {
//       static constexpr std::pair<PoolingType, std::string_view> table[] = {
//           {PoolingType::GAMEOBJECT, "GAMEOBJECT"}, {PoolingType::UI, "UI"}};
//   };
// An enum without a table reads and writes as its number.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames {};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires { EnumNames<E>::table; };

// The name of a value; empty when the table has none (or there is no table).
template <class E>
std::string_view EnumToName(E value) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& [v, n] : EnumNames<E>::table)
            if (v == value) return n;
    }
    return {};
}

// The value of a name, matched exactly.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& [v, n] : EnumNames<E>::table)
            if (n == name) return v;
    }
    return std::nullopt;
}

// The name, or the number as text when the value has no name.
template <class E>
std::string EnumToString(E value) {
    std::string_view n = EnumToName(value);
    if (!n.empty()) return std::string(n);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

}  // namespace engine
