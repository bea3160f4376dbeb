#pragma once
// The food-tab inventory screen ("UI/Inventory"): a grid of max(25, entries) slots with
// tabs by category, a detail panel for the selected stack, use and drop.
//
// The selection is kept as the inventory entry itself, not as a slot: every rebuild hands
// the pooled slots out again, so after each one the selection is pointed at the slot that now
// shows the entry. A drop looks the entry up again in the inventory and refuses when it has
// gone or holds another item.
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "game/characters/Item.h"
#include "game/foundation/Singleton.h"
#include "game/records/ItemData.h"
#include "game/ui/UIDynamicPanel.h"
#include "game/ui/screens/ItemSlotType.h"

class InventorySlot;
class InventorySortBtn;

class InventoryUI : public SingletonInstance<InventoryUI> {
public:
    static constexpr const char* kSlotPath = "UI/InventorySlot";
    static constexpr float kDropForce = 100.f;

    engine::Ref<engine::RectTransform> layoutParent;
    engine::Ref<engine::RectTransform> detailInfoLayout;
    engine::Ref<UIDynamicPanel> dynamicPanel;
    engine::Ref<engine::SceneObject> hungerParent, healParent, timeParent, bakeParent;
    engine::Ref<engine::Text> hungerText, healText, timeText, bakeText;
    engine::Ref<engine::Text> itemName, itemDescription;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::SceneObject> itemUseBtn, itemDropBtn;
    engine::Ref<engine::SceneObject> dropPanel;
    engine::Ref<engine::Slider> dropItemCountSlider;
    engine::Ref<engine::Text> dropItemCountText;
    engine::Ref<InventorySortBtn> tabButtonAll, tabButtonMaterial, tabButtonFood;
    engine::Ref<engine::Sprite> activeButtonSprite, deactiveButtonSprite;

    engine::Ref<InventorySlot> SelectedItemSlot;
    ItemCategoryType currentCategoryType = ItemCategoryType::NONE;

    template <class A>
    void Fields(A& a) {
        a("layoutParent", layoutParent)("detailInfoLayout", detailInfoLayout)("dynamicPanel", dynamicPanel)(
            "hungerParent", hungerParent)("hungerText", hungerText)("healParent", healParent)("healText", healText)(
            "timeParent", timeParent)("timeText", timeText)("bakeParent", bakeParent)("bakeText", bakeText)(
            "itemName", itemName)("itemDescription", itemDescription)("itemImage", itemImage)(
            "itemUseBtn", itemUseBtn)("itemDropBtn", itemDropBtn)("dropPanel", dropPanel)(
            "dropItemCountSlider", dropItemCountSlider)("dropItemCountText", dropItemCountText)(
            "tabButtonAll", tabButtonAll)("tabButtonMaterial", tabButtonMaterial)("tabButtonFood", tabButtonFood)(
            "activeButtonSprite", activeButtonSprite)("deactiveButtonSprite", deactiveButtonSprite);
    }

    void UpdateInventoryDisplay(ItemCategoryType type = ItemCategoryType::NONE, bool collapse = true,
                                bool immediateColl = false);
    void CleanInventoryDisplay(bool collapse = true, bool immediateColl = false);
    InventorySlot* FindItemSlot(int id) const;
    InventorySlot* FindItemSlotAsItemType(ItemCategoryType type) const;
    void OnSelectSlot(InventorySlot* slot);
    void UnSelectSlot(bool immediate = false);
    void InventoryHide();
    void ActiveDropPanel();
    void OnClickDropBtn();
    void OnClickDropCancleBtn();
    void DropItem();
    void OnClickUseBtn();
    void SetSliderText();
    void OnClickDropCountPlusBtn();
    void OnClickDropCountMinusBtn();

    // The entry the detail panel shows, or nullptr.
    const std::shared_ptr<ItemData>& SelectedEntry() const { return selectedEntry; }
    // The entry's place in the inventory now, or -1 when it has gone or holds another item.
    int SelectedIndex() const;

    void Awake() override;
    void OnEnable() override;

private:
    InventorySlot* MakeSlot(const std::shared_ptr<ItemData>& entry, ItemSlotType type, int slotNum);
    void MarkTabs(ItemCategoryType type);
    void ToggleDropPanel();
    void CloseDropPanel();
    std::vector<InventorySlot*> Slots() const;

    std::shared_ptr<ItemData> selectedEntry;
    int selectedId = 0;
};
