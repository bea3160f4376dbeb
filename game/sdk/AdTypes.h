#pragma once
// The ad kinds the SDK's ads facade creates, and the order it creates them in.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace Lumbrook {

enum class AdType : uint8_t { Banner = 1, Interstitial = 2, Rewarded = 4, All = 7 };

inline AdType operator|(AdType a, AdType b) { return AdType(uint8_t(a) | uint8_t(b)); }
inline AdType operator&(AdType a, AdType b) { return AdType(uint8_t(a) & uint8_t(b)); }

// Creator index 0 is the banner, 1 the interstitial, 2 the rewarded; the first creator's
// index sits in bits 7-8, the second's in bits 4-5, the third's in bits 1-2.
enum class AdInitializationOrder : uint16_t {
    Inter_Reward_Banner = 161,
    Inter_Banner_Reward = 140,
    Reward_Inter_Banner = 273,
    Reward_Banner_Inter = 266,
    Banner_Inter_Reward = 84,
    Banner_Reward_Inter = 98,
};

}  // namespace Lumbrook

template <>
struct engine::EnumNames<Lumbrook::AdType> {
    static constexpr std::pair<Lumbrook::AdType, std::string_view> table[] = {
        {Lumbrook::AdType::Banner, "Banner"},
        {Lumbrook::AdType::Interstitial, "Interstitial"},
        {Lumbrook::AdType::Rewarded, "Rewarded"},
        {Lumbrook::AdType::All, "All"},
    };
};

template <>
struct engine::EnumNames<Lumbrook::AdInitializationOrder> {
    using O = Lumbrook::AdInitializationOrder;
    static constexpr std::pair<O, std::string_view> table[] = {
        {O::Inter_Reward_Banner, "Inter_Reward_Banner"}, {O::Inter_Banner_Reward, "Inter_Banner_Reward"},
        {O::Reward_Inter_Banner, "Reward_Inter_Banner"}, {O::Reward_Banner_Inter, "Reward_Banner_Inter"},
        {O::Banner_Inter_Reward, "Banner_Inter_Reward"}, {O::Banner_Reward_Inter, "Banner_Reward_Inter"},
    };
};
