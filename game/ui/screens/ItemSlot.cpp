/*
 * Connects a slot's inventory entry with its visible part. InitSlot hands SlotUI the id, the count
 * and a click callback, then keeps the entry; a tap comes back through that callback to
 * OnClickThisSlot, which raises the cover. The cover and the selected flag change together in
 * ShowCover.
 */
#include "game/ui/screens/ItemSlot.h"

#include "engine/core/Log.h"
#include "game/records/SaveOptionData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;

void ItemSlot::ShowCover(bool on) {
    selected = on;
    if (Image* c = selectedCover.Get()) c->GetSceneObject()->SetActive(on);
}

void ItemSlot::InitSlot(std::shared_ptr<ItemData> entry, ItemSlotType type) {
    // A blank entry stands in for a missing one, so the reads of ID and Count below always have an
    // object.
    if (!entry) entry = std::make_shared<ItemData>();
    if (SlotUI* ui = slotUI.Get()) {
        // The callback holds a Ref and looks the slot up at each click, because the slot may be
        // gone by then.
        Ref<ItemSlot> self(this);
        ui->InitSlot(type, [self] { if (ItemSlot* s = self.Get()) s->OnClickThisSlot(); }, entry->ID, entry->Count);
    }
    item = std::move(entry);
}

void ItemSlot::UnSelectedSlot() { ShowCover(false); }

void ItemSlot::ClearUI() {
    if (SlotUI* ui = slotUI.Get()) ui->ClearSlot();
}

void ItemSlot::UpdateThisSlot() {
    if (!item || item->Count <= 0) ClearUI();
}

void ItemSlot::OnClickThisSlot() {
    // An empty place, with a count or id of zero, does not take the cover.
    if (item && item->Count != 0 && item->ID != 0) ShowCover(true);
}

void ItemSlot::OnClickSkinSlot() {
    ShowCover(true);
    Log::Info("");
}

void ItemSlot::OnClickRvSlot() {
    Lumbrook::AdsManager::ShowRewarded([] { AnalyticsManager::Instance()->RewardVideoEvent("InventorySlotUnlock_4"); });
}

void ItemSlot::OnClickSurveySlot() {
    SaveManager* saves = SaveManager::Instance();
    // Without an options record the survey still opens; only a record that has it marked stops the
    // tap.
    if (saves->GetSaveData<SaveOptionData>() && saves->OptionController()->GetSurvey()) return;
    if (UIManager* m = UIManager::Require("ItemSlot.OnClickSurveySlot")) m->ShowScreen("UI/Survey");
    screens::GameEvent(AnalyticsGameEventType::UI, "OnClickInventorySurveyBtn");
}
