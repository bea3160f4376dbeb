#pragma once
// The equipment screen ("UI/Equipment"): the four worn pieces with their levels and a few
// stats, and the upgrade card of a tapped slot's next tier, paid from the inventory or
// granted for a rewarded video from the tier's player level.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/Equipment.h"
#include "game/characters/Item.h"
#include "game/foundation/Singleton.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIDynamicPanel.h"

class EquipmentUI : public SingletonInstance<EquipmentUI> {
public:
    static constexpr const char* kResourcePath = "UI/Equipment";
    static inline const engine::Color kShortColor{1.f, 0.f, 0.f, 1.f};
    static inline const engine::Color kEnoughColor{0.f, 0.f, 0.f, 1.f};

    // One ingredient row of the card.
    struct UpgradeIngredients {
        engine::Ref<engine::Button> ingredientButton;
        engine::Ref<engine::Image> ingredientIcon;
        engine::Ref<engine::Text> ingredientNeedCount;

        template <class A>
        void Fields(A& a) {
            a("ingredientButton", ingredientButton)("ingredientIcon", ingredientIcon)(
                "ingredientNeedCount", ingredientNeedCount);
        }

        void InitIngredient(int id, int needCount);
        void Clear();
    };

    engine::Ref<engine::Image> currentEquipemnt_swordImage, currentEquipemnt_axeImage, currentEquipemnt_pickaxeImage,
        currentEquipemnt_chestIamge;
    engine::Ref<engine::Text> sword_Lv, axe_Lv, pickaxe_Lv, chest_Lv;
    engine::Ref<engine::Text> stat_sword, stat_axe, stat_pickaxe, stat_hunger, stat_hp;
    engine::Ref<UIDynamicPanel> dynamic;
    engine::Ref<engine::Image> NextUpgradeEquipment_Image;
    engine::Ref<engine::Text> NextUpgradeEquipment_Name, NextUpgradeEquipment_Description;
    std::vector<UpgradeIngredients> NextUpgradeEquipment_Ingredients;
    engine::Ref<engine::Button> upgradeBtn;
    engine::Ref<engine::Button> RvButton;
    engine::Ref<engine::Button> infoItemPopup;
    engine::Ref<engine::Image> infoItemPopupIcon;
    engine::Ref<engine::Text> infoItemPopupName;

    // Run time.
    engine::Tween infoItemTween;
    engine::Ref<Equipment> selectedEquipment;

    template <class A>
    void Fields(A& a) {
        a("currentEquipemnt_swordImage", currentEquipemnt_swordImage)(
            "currentEquipemnt_axeImage", currentEquipemnt_axeImage)(
            "currentEquipemnt_pickaxeImage", currentEquipemnt_pickaxeImage)(
            "currentEquipemnt_chestIamge", currentEquipemnt_chestIamge)("sword_Lv", sword_Lv)("axe_Lv", axe_Lv)(
            "pickaxe_Lv", pickaxe_Lv)("chest_Lv", chest_Lv)("stat_sword", stat_sword)("stat_axe", stat_axe)(
            "stat_pickaxe", stat_pickaxe)("stat_hunger", stat_hunger)("stat_hp", stat_hp)("dynamic", dynamic)(
            "NextUpgradeEquipment_Image", NextUpgradeEquipment_Image)(
            "NextUpgradeEquipment_Name", NextUpgradeEquipment_Name)(
            "NextUpgradeEquipment_Description", NextUpgradeEquipment_Description)(
            "NextUpgradeEquipment_Ingredients", NextUpgradeEquipment_Ingredients)("upgradeBtn", upgradeBtn)(
            "RvButton", RvButton)("infoItemPopup", infoItemPopup)("infoItemPopupIcon", infoItemPopupIcon)(
            "infoItemPopupName", infoItemPopupName);
    }

    void OnEnable() override;
    void OnDestroy() override;

    void UpdateUI();
    void OnClickEquipmentSlot(EquipmentType type);
    // The slot buttons' binding: the type by its name ("SWORD", ...).
    void OnClickEquipmentSlotNamed(const std::string& type);
    void OnClickUpgradeBtn();
    void OnClickRV();
    void UpgradeSelectedWeapon();
    void ClearIngredientSlots();
    void ShowItemInfo(Item* item, engine::Vector3 pos);
    void CloseItemInfo();

private:
    // The card is still about what the hero wears and nothing of that type waits at an
    // anvil; otherwise the card is prepared again (or collapsed) and false.
    bool SelectionStillWorn();
    // Steps 3 and 4 of an upgrade, whoever paid.
    void FinishUpgrade(Equipment* next);
    bool listenerAdded = false;
};

class EquipmentUIBase : public UIBase {
public:
    void Show() override {}
    void Hide() override { HideAnimationAndDestroy(); }
};
