#pragma once
// The island kinds. A value's name keys the per-island quest records ("FOREST").
#include <string_view>
#include <utility>

#include "engine/content/Asset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"

enum class IslandType { NONE = 0, FOREST = 1 };

template <>
struct engine::EnumNames<IslandType> {
    using T = IslandType;
    static constexpr std::pair<T, std::string_view> table[] = {{T::NONE, "NONE"}, {T::FOREST, "FOREST"}};
};

// Names an island kind for the screens (folder "Island").
class IslandScriptable : public engine::Asset {
public:
    IslandType islandType = IslandType::NONE;
    engine::Ref<engine::Sprite> icon;
    engine::LocalizedString nameLocal;

    template <class A>
    void Fields(A& a) {
        a("islandType", islandType)("icon", icon)("nameLocal", nameLocal);
    }
};
