#pragma once
// The panel over a crafting bench ("UI/Floating Craft"). Collapsed it shows the product, the
// queued units and the running unit's progress (the bench drives that part); open, the
// product and ingredients for the amount on the slider, the craft button that pays and
// queues the order, and a rewarded offer of 20 units' worth.
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/CraftScriptable.h"
#include "game/ui/OptionalParticle.h"
#include "game/ui/screens/FloatingPanelSupport.h"
#include "game/world/FloatingUI.h"
#include "game/world/IFloatingCraftPanel.h"

class UIFloatingCraft : public FloatingUI, public IFloatingCraftPanel {
public:
    static constexpr int RV_UNITS = 20;

    using RecipeUI = floating_panels::RecipeRow;

    engine::Ref<engine::SceneObject> defaultPanel;
    engine::Ref<engine::SceneObject> detailPanel;
    engine::Ref<engine::Image> defaultIcon;
    engine::Ref<engine::SceneObject> defaultProgressPanel;
    engine::Ref<engine::Image> defaultQueueProgress;
    engine::Ref<engine::Text> craftingLeftCount;
    engine::Ref<engine::Image> craftingItemIcon;
    engine::Ref<engine::Button> detailCraftButton;
    engine::Ref<engine::Slider> detailCraftSlider;
    std::vector<RecipeUI> detailCraftRecipes;
    engine::Ref<engine::RectTransform> detailCraftManufactureTransform;
    engine::Ref<engine::Image> detailCraftManufactureIcon;
    engine::Ref<engine::Text> detailCraftManufactureCount;
    engine::Ref<engine::Button> detailRVButton;
    engine::Ref<engine::Image> detailRVIcon;
    engine::Ref<engine::Text> detailRVValueText;
    engine::Ref<engine::SceneObject> detailRVVideoPanel;

    template <class A>
    void Fields(A& a) {
        FloatingUI::Fields(a);
        a("defaultPanel", defaultPanel)("detailPanel", detailPanel)("defaultIcon", defaultIcon)(
            "defaultProgressPanel", defaultProgressPanel)("defaultQueueProgress", defaultQueueProgress)(
            "craftingLeftCount", craftingLeftCount)("craftingItemIcon", craftingItemIcon)(
            "detailCraftButton", detailCraftButton)("detailCraftSlider", detailCraftSlider)(
            "detailCraftRecipes", detailCraftRecipes)("detailCraftManufactureTransform", detailCraftManufactureTransform)(
            "detailCraftManufactureIcon", detailCraftManufactureIcon)("detailCraftManufactureCount",
                                                                      detailCraftManufactureCount)(
            "detailRVButton", detailRVButton)("detailRVIcon", detailRVIcon)("detailRVValueText", detailRVValueText)(
            "detailRVVideoPanel", detailRVVideoPanel);
    }

    // Called by the bench.
    void Init(CraftScriptable* craftData) override;
    void InitCraftingParticles(std::vector<engine::Ref<OptionalParticle>> particles) override;
    void SetLeftCount(int n) override;
    void SetProgressShow(bool value) override;
    void SetQueueProgress(float value) override;
    void StartCraftingParticle() override;
    void StopCraftingParticle() override;
    void Show() override;
    void Hide() override;

    // The buttons.
    void OnClickCraft();
    void OnClickRV();

    void RefreshDetailUI();
    void OnSliderChanged();
    // The units the slider orders: its value rounded half to even.
    int SliderUnits() const;
    static std::vector<ItemStack> GetRecipes(const std::vector<ItemStack>& orig, int count);

    bool IsShow() const { return isShow; }
    CraftScriptable* GetCraftData() const { return craftData.Get(); }

private:
    void ResetSlider();

    std::vector<engine::Ref<OptionalParticle>> craftingParticles;
    engine::Tween toggleSeq;
    engine::Ref<CraftScriptable> craftData;
    bool isShow = false;
};
