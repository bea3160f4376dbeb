/*
 * Draws one slot and binds its button. Both InitSlot forms store the type before calling
 * ShowMarker, which compares each marker with it, and both replace the click action through
 * SetClick. ClearSlot blanks only the icon and count; the type, markers and click action stay.
 */
#include "game/ui/screens/SlotUI.h"

#include "engine/core/SceneObject.h"
#include "game/characters/Item.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/Util.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;

void SlotUI::SetClick(std::function<void()> fn) {
    MultipleTargetButton* b = slotBtn.Get();
    if (!b) return;
    // Slots can be initialised again, and without this a click would also run the earlier actions.
    // A null action leaves the button with no listener.
    b->onClick.RemoveAllListeners();
    if (fn) b->onClick.AddListener(std::move(fn));
}

void SlotUI::ShowMarker(const Ref<SceneObject>& marker, ItemSlotType of) const {
    if (SceneObject* m = marker.Get()) m->SetActive(slotType == of);
}

void SlotUI::InitSlot(ItemSlotType type, std::function<void()> onClickBtnAction, int id, int itemAmount) {
    itemID = id;
    slotType = type;
    SetClick(std::move(onClickBtnAction));
    if (id != 0) {
        if (Image* img = itemImage.Get()) {
            Item* item = screens::FindItem(id);
            // An id with no asset gets an empty sprite, so the previous item's icon does not stay.
            img->SetSprite(item ? item->Icon : Ref<Sprite>());
        }
    }
    if (itemAmount != 0)
        if (Text* t = itemAmountText.Get()) t->SetText(Util::GetKMBNumber(itemAmount));
    ShowMarker(lockImageTrans, ItemSlotType::LOCK);
    ShowMarker(rvImageTrans, ItemSlotType::RVLock);
    ShowMarker(surveyImageTrans, ItemSlotType::SurveyLock);
    ShowMarker(hideImageTrans, ItemSlotType::HIDE);
}

void SlotUI::InitSlot(ItemSlotType type, std::function<void()> onClickBtnAction, const std::string& skinGUID) {
    slotType = type;
    // The guid is captured by value because the click comes long after the caller's string may be
    // gone.
    SetClick([fn = std::move(onClickBtnAction), skinGUID] {
        screens::GameEvent(AnalyticsGameEventType::UI, "Click Skin Slot - " + skinGUID);
        if (fn) fn();
    });
    ShowMarker(lockImageTrans, ItemSlotType::LOCK);
}

void SlotUI::ClearSlot() {
    if (Image* img = itemImage.Get()) img->SetSprite(ResourceManager::Instance()->GetTrnasparentSprite());
    if (Text* t = itemAmountText.Get()) t->SetText("");
}
