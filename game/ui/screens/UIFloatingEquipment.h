#pragma once
// The panel over an upgrade anvil ("UI/Floating Equipment"): collapsed, the player's current
// equipment of the anvil's kind; open, the next tier with its ingredients in red or green,
// the upgrade button that pays them and files a waiting upgrade (the anvil counts it down),
// and a rewarded offer of half the scarcest line.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/Equipment.h"
#include "game/ui/screens/FloatingPanelSupport.h"
#include "game/world/FloatingUI.h"
#include "game/world/IFloatingEquipmentPanel.h"

class UIFloatingEquipment : public FloatingUI, public IFloatingEquipmentPanel {
public:
    static constexpr const char* SHORT_COLOR = "#ff1b1b";
    static constexpr const char* HELD_COLOR = "#0f9a00";

    using RecipeUI = floating_panels::RecipeRow;
    // The offer of RefreshRV: the line's item and half its count; amount 0 means no offer.
    struct Offer {
        const Item* item = nullptr;
        int amount = 0;
    };

    engine::Ref<engine::SceneObject> defaultPanel;
    engine::Ref<engine::SceneObject> detailPanel;
    engine::Ref<engine::Image> defaultIcon;
    engine::Ref<engine::SceneObject> defaultProgressPanel;
    engine::Ref<engine::Image> defaultWaitingProgress;
    engine::Ref<engine::Button> detailEquipmentButton;
    engine::Ref<engine::Image> detailEquipmentIcon;
    engine::Ref<engine::Text> detailEquipmentMaxText;
    std::vector<RecipeUI> detailEquipmentRecipes;
    engine::Ref<engine::Button> detailRVButton;
    engine::Ref<engine::Image> detailRVIcon;
    engine::Ref<engine::Text> detailRVValueText;
    engine::Ref<engine::SceneObject> detailRVVideoPanel;

    template <class A>
    void Fields(A& a) {
        FloatingUI::Fields(a);
        a("defaultPanel", defaultPanel)("detailPanel", detailPanel)("defaultIcon", defaultIcon)(
            "defaultProgressPanel", defaultProgressPanel)("defaultWaitingProgress", defaultWaitingProgress)(
            "detailEquipmentButton", detailEquipmentButton)("detailEquipmentIcon", detailEquipmentIcon)(
            "detailEquipmentMaxText", detailEquipmentMaxText)("detailEquipmentRecipes", detailEquipmentRecipes)(
            "detailRVButton", detailRVButton)("detailRVIcon", detailRVIcon)("detailRVValueText", detailRVValueText)(
            "detailRVVideoPanel", detailRVVideoPanel);
    }

    void Init(EquipmentType equipmentType) override;
    void SetProgressShow(bool value) override;
    void SetWatingProgress(float value) override;
    void Show() override;
    void Hide() override;

    void RefreshUI();
    void RefreshRV();
    // The upgrade button: pays the next tier's recipe and files it as waiting. Refused at the
    // top tier, without the whole recipe, and while an upgrade of this kind already waits.
    void OnClickUpgrade();

    // The scarcest line of `recipe` (the first of the smallest held ÷ needed), when short.
    static Offer ScarcestLine(const std::vector<ItemStack>& recipe);

    bool IsShow() const { return isShow; }
    Equipment* GetCurrentEquipment() const { return currentEquipment.Get(); }

private:
    bool ProgressShown() const;

    EquipmentType type = EquipmentType::SWORD;
    engine::Tween toggleSeq;
    engine::Ref<Equipment> currentEquipment;
    int currentEquipmentId = 0;  // the record's id that currentEquipment was found for
    bool isShow = false;
};
