#pragma once
// The visible part of a slot: its button, icon, count and the marker of its type.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/MultipleTargetButton.h"
#include "game/ui/screens/ItemSlotType.h"

class SlotUI : public engine::Behaviour {
public:
    ItemSlotType slotType = ItemSlotType::INVENTORY;
    int itemID = 0;
    engine::Ref<MultipleTargetButton> slotBtn;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemAmountText;
    engine::Ref<engine::SceneObject> lockImageTrans;
    engine::Ref<engine::SceneObject> rvImageTrans;
    engine::Ref<engine::SceneObject> surveyImageTrans;
    engine::Ref<engine::SceneObject> hideImageTrans;

    template <class A>
    void Fields(A& a) {
        a("slotBtn", slotBtn)("itemImage", itemImage)("itemAmountText", itemAmountText)(
            "lockImageTrans", lockImageTrans)("rvImageTrans", rvImageTrans)("surveyImageTrans", surveyImageTrans)(
            "hideImageTrans", hideImageTrans);
    }

    // An item: a zero id or amount leaves the icon or the count as it was.
    void InitSlot(ItemSlotType type, std::function<void()> onClickBtnAction = nullptr, int itemID = 0,
                  int itemAmount = 0);
    // A skin: every click also reports the skin.
    void InitSlot(ItemSlotType type, std::function<void()> onClickBtnAction, const std::string& skinGUID);
    void ClearSlot();

private:
    void SetClick(std::function<void()> fn);
    void ShowMarker(const engine::Ref<engine::SceneObject>& marker, ItemSlotType of) const;
};
