#pragma once
// One place of an inventory or skin grid. It holds the inventory entry it shows (the same
// object as in the inventory list, so the list's count changes show through it) and the
// entry's index at the time the grid was built.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/records/ItemData.h"
#include "game/ui/screens/ItemSlotType.h"
#include "game/ui/screens/SlotUI.h"

class ItemSlot : public engine::Behaviour {
public:
    std::shared_ptr<ItemData> item;
    bool selected = false;
    engine::Ref<engine::Image> selectedCover;
    engine::Ref<SlotUI> slotUI;

    template <class A>
    void Fields(A& a) {
        a("selectedCover", selectedCover)("slotUI", slotUI);
    }

    int slotNum() const { return slotNumber; }
    void SetSlotNum(int n) { slotNumber = n; }

    void InitSlot(std::shared_ptr<ItemData> entry, ItemSlotType type);
    void UnSelectedSlot();
    void ClearUI();
    void UpdateThisSlot();
    void EmptySlot() {}

    virtual void OnClickThisSlot();
    virtual void OnClickSkinSlot();
    // Bound in the editor for slots behind a rewarded video or the survey.
    void OnClickRvSlot();
    void OnClickSurveySlot();

protected:
    void ShowCover(bool on);

private:
    int slotNumber = 0;
};
