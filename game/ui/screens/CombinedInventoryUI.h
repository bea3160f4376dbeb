/*
 * Holds the scene references and the little state of the inventory screen, and offers the calls
 * that fill it and answer its buttons. Fields ties each reference to a name, the grid and skin
 * slots come from pooled templates by path, and the slots themselves call back through the
 * singleton. A second, small class handles showing and hiding.
 */
#pragma once
// The main inventory screen ("UI/CombinedInventory"): the item grid, the four equipped items
// with their levels, max HP and sword damage, the slide-out skin panel and the turning
// preview of the hero.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Equipment.h"
#include "game/characters/Item.h"
#include "game/foundation/Singleton.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIDynamicPanel.h"

// Forward declarations are enough, since only pointers to the slots are used here.
class InventorySlot;
class SkinSlot;

class CombinedInventoryUI : public SingletonInstance<CombinedInventoryUI> {
public:
    static constexpr const char* kSlotPath = "UI/InventorySlot";
    static constexpr const char* kEmptySlotPath = "UI/Empty Slot";
    static constexpr const char* kSkinSlotPath = "UI/Skin Slot";

    // Parent of the grid. Children with an item or empty slot component are recycled on each
    // rebuild; other children are left alone.
    engine::Ref<engine::RectTransform> layoutParent;
    engine::Ref<engine::Image> selectedItemImage;
    engine::Ref<engine::Text> selectedItemName, selectedItemAmount;
    engine::Ref<engine::Image> currentEquipemnt_swordImage, currentEquipemnt_axeImage, currentEquipemnt_pickaxeImage,
        currentEquipemnt_chestIamge;
    engine::Ref<engine::Text> sword_Lv, axe_Lv, pickaxe_Lv, chest_Lv;
    engine::Ref<engine::Text> hp_text, damage_text;
    // Parent of the skin row, emptied and filled again on each enable.
    engine::Ref<engine::RectTransform> skinLayoutParent;
    engine::Ref<UIDynamicPanel> skinDynamic;
    engine::Ref<engine::Text> skinNameText;
    // True while the skin panel is out. It is run-time state, not listed in Fields, and starts
    // false, so the first click expands the panel.
    bool skinLayout = false;

    // The strings are the names the references are visited under, odd spellings included, so
    // renaming one also changes the name that bound data must use.
    template <class A>
    void Fields(A& a) {
        a("layoutParent", layoutParent)("selectedItemImage", selectedItemImage)("selectedItemName", selectedItemName)(
            "selectedItemAmount", selectedItemAmount)("currentEquipemnt_swordImage", currentEquipemnt_swordImage)(
            "currentEquipemnt_axeImage", currentEquipemnt_axeImage)(
            "currentEquipemnt_pickaxeImage", currentEquipemnt_pickaxeImage)(
            "currentEquipemnt_chestIamge", currentEquipemnt_chestIamge)("sword_Lv", sword_Lv)("axe_Lv", axe_Lv)(
            "pickaxe_Lv", pickaxe_Lv)("chest_Lv", chest_Lv)("hp_text", hp_text)("damage_text", damage_text)(
            "skinLayoutParent", skinLayoutParent)("skinDynamic", skinDynamic)("skinNameText", skinNameText);
    }

    void UpdateInventoryDisplay(ItemCategoryType type, bool collapse, bool immediateColl);
    void CleanInventoryDisplay(bool collapse, bool immediateColl);
    void UpdateUI();
    void GenerateSkinLoayout();
    void OnSelectSlot(InventorySlot* slot);
    void OnSelectSlot(SkinSlot* slot);
    void OnClickSkinBtn();
    void OnClickEquipmentSlot(EquipmentType type);

    // The level text of an equipped item: "Lv. " + tier, or "Max" at the top tier.
    static std::string LevelText(const Equipment* e);

    void OnEnable() override;

private:
    void CleanSkinLayout();
};

// Show has nothing to do, because the grid and texts are filled by the other class when it is
// enabled.
class CombinedInventoryUIBase : public UIBase {
public:
    void Show() override {}
    void Hide() override { HideAnimationAndDestroy(); }
};
