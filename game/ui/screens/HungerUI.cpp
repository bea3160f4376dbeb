/*
 * Shows the values pushed in through SetMaxHunger and SetCurrentHunger, and wires its two buttons
 * in Awake. The refill happens in the rewarded ad's callback, and SetCurrentHunger decides again
 * on each call whether that button is visible. The other button opens the inventory screen and
 * drives its InventoryUI.
 */
#include "game/ui/screens/HungerUI.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "game/characters/Item.h"
#include "game/characters/Player.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/InventorySlot.h"
#include "game/ui/screens/InventoryUI.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;
using namespace engine::text;

void HungerUI::Awake() {
    if (Button* b = rvButton.Get()) {
        b->onClick.AddListener([] {
            Lumbrook::AdsManager::ShowRewarded([] {
                if (Player* hero = screens::Hero()) hero->FullHunger();
                AnalyticsManager::Instance()->RewardVideoEvent("Hunger");
            });
        });
        // Hidden until a SetCurrentHunger call finds the value low enough to offer a refill.
        b->GetSceneObject()->SetActive(false);
    }
    Ref<HungerUI> self(this);
    if (Button* b = hungerButton.Get())
        b->onClick.AddListener([self] { if (HungerUI* h = self.Get()) h->OpenInventoryFoodTab(); });
}

void HungerUI::SetMaxHunger(int value) {
    if (Slider* s = slider.Get()) s->SetMaxValue(static_cast<float>(value));
}

void HungerUI::SetCurrentHunger(int value) {
    if (Slider* s = slider.Get()) s->SetValue(static_cast<float>(value));
    if (Text* t = hungerText.Get()) t->SetText(IntText(value));
    if (Button* b = rvButton.Get()) {
        PlayerSaveData::Controller* rec = screens::PlayerRecord();
        // The limit comes from the saved record, not from the slider. With a maximum of 100 the
        // button shows at 79 and hides at 80; without a record the limit is 0, so a value of 0 or
        // more hides it.
        const float max = rec ? static_cast<float>(rec->GetPlayerMaxHunger()) : 0.f;
        b->GetSceneObject()->SetActive(static_cast<float>(value) < kRefillShare * max);
    }
}

void HungerUI::OpenInventoryFoodTab() {
    UIManager* m = UIManager::Require("HungerUI.OpenInventoryFoodTab");
    if (!m) return;
    // The rebuild at the end of this method collapses the detail panel; selecting the slot here
    // expands it. With no food in the inventory nothing is selected.
    UIBase* made = m->ShowScreen("UI/Inventory", [](UIBase* shown) {
        // A second tap inside the animation hands over another screen: only the food tab's
        // own screen gets the selection.
        InventoryUI* inv = shown ? shown->GetSceneObject()->GetComponentInChildren<InventoryUI>(true) : nullptr;
        if (!inv) return;
        if (InventorySlot* food = inv->FindItemSlotAsItemType(ItemCategoryType::FOOD)) inv->OnSelectSlot(food);
    });
    screens::PlayInventoryOpen();
    screens::GameEvent(AnalyticsGameEventType::UI, "HungerUI_InventoryFoodTab");
    // The screen just made, not a leaving one that the scene search could still find.
    if (InventoryUI* inv = made ? made->GetSceneObject()->GetComponentInChildren<InventoryUI>(true) : nullptr)
        inv->UpdateInventoryDisplay(ItemCategoryType::FOOD, true, false);
}
