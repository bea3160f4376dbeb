#pragma once
// Item content: one asset per kind of material or food, known everywhere by its integer ID.
// The inventory keeps only ids and counts; names, icons, models and food values live here.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "game/foundation/VerificationObject.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

// The inventory screen's tabs.
enum class ItemCategoryType { NONE = 0, MATERIAL = 1, FOOD = 2 };

template <>
struct engine::EnumNames<ItemCategoryType> {
    using T = ItemCategoryType;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::NONE, "NONE"}, {T::MATERIAL, "MATERIAL"}, {T::FOOD, "FOOD"}};
};

class Item : public VerificationObject {
public:
    // Authoring-time only; play never calls it.
    void Verification() override {}

    // The most one inventory slot holds.
    static constexpr int MaxStack = 9999999;

    int ID = 0;
    engine::LocalizedString NameLocal;
    engine::LocalizedString DescLocal;
    ItemCategoryType ItemType = ItemCategoryType::NONE;
    engine::Ref<engine::Sprite> Icon;
    engine::Ref<engine::Mesh> Mesh;
    // Empty: the flying item keeps its template's look.
    std::vector<engine::Ref<engine::Material>> Materials;

    virtual int GetHealValue() const { return 0; }
    virtual int GetHungerValue() const { return 0; }

    template <class A>
    void Fields(A& a) {
        a("ID", ID)("NameLocal", NameLocal)("DescLocal", DescLocal)("ItemType", ItemType)("Icon", Icon)(
            "Mesh", Mesh)("Materials", Materials);
    }
};

class Food : public Item {
public:
    int HealValue = 0;
    int HungerValue = 0;

    int GetHealValue() const override { return HealValue; }
    int GetHungerValue() const override { return HungerValue; }

    template <class A>
    void Fields(A& a) {
        Item::Fields(a);
        a("HealValue", HealValue)("HungerValue", HungerValue);
    }
};

// An item and a count: recipes, rewards and yields.
struct ItemStack {
    engine::Ref<::Item> Item;
    int Count = 0;

    template <class A>
    void Fields(A& a) {
        a("Item", Item)("Count", Count);
    }
};
