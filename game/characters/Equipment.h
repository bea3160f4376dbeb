#pragma once
// Equipment content: one asset per tier of each tool and of the chest armour, chained by
// NextEquipment into upgrade lines.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "game/characters/Item.h"
#include "game/foundation/VerificationObject.h"

// Also names the tool a breakable resource needs and the kind of an upgrade station.
enum class EquipmentType { HAND = 0, SWORD = 1, PICKAXE = 2, AXE = 3, CHEST = 4 };

template <>
struct engine::EnumNames<EquipmentType> {
    using T = EquipmentType;
    static constexpr std::pair<T, std::string_view> table[] = {
        {T::HAND, "HAND"}, {T::SWORD, "SWORD"}, {T::PICKAXE, "PICKAXE"}, {T::AXE, "AXE"}, {T::CHEST, "CHEST"}};
};

// A tool's hit box.
class WeaponCollider : public engine::Asset {
public:
    engine::Vector3 center{0.f};
    engine::Vector3 size{1.f};

    template <class A>
    void Fields(A& a) {
        a("center", center)("size", size);
    }

    void SetColliderValue(engine::BoxCollider* box) const {
        if (!box) return;
        box->center = center;
        box->size = size;
    }
};

class Equipment : public VerificationObject {
public:
    // Authoring-time only; play never calls it.
    void Verification() override {}

    int ID = 0;
    EquipmentType Type = EquipmentType::HAND;
    int Tier = 0;
    engine::LocalizedString NameLocal;
    engine::LocalizedString DescLocal;
    int Damage = 0;
    int Armor = 0;
    engine::Ref<engine::Sprite> Icon;
    std::string CraftExpectedTime;
    // What an upgrade to this tier costs.
    std::vector<ItemStack> Recipe;
    engine::Ref<engine::Mesh> mesh;
    // None at the top tier.
    engine::Ref<Equipment> NextEquipment;
    // Seconds an upgrade station works to make this tier.
    float Time = 0.f;
    engine::Ref<WeaponCollider> weaponCollider;  // none for armour
    std::string attackTriggerStr;
    bool trailOn = false;
    int RV_RequireLVL = 0;

    template <class A>
    void Fields(A& a) {
        a("ID", ID)("Type", Type)("Tier", Tier)("NameLocal", NameLocal)("DescLocal", DescLocal)("Damage", Damage)(
            "Armor", Armor)("Icon", Icon)("CraftExpectedTime", CraftExpectedTime)("Recipe", Recipe)("mesh", mesh)(
            "NextEquipment", NextEquipment)("Time", Time)("weaponCollider", weaponCollider)(
            "attackTriggerStr", attackTriggerStr)("trailOn", trailOn)("RV_RequireLVL", RV_RequireLVL);
    }
};
