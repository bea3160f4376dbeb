/*
 * Keeps a panel in step with the worn equipment of one kind, prices the next tier and takes the
 * payment for it. Init binds the kind and listens for inventory and equipment changes, which both
 * lead to RefreshUI. RefreshUI renews the cached asset and, while isShow is set, fills the detail
 * side and ends in RefreshRV for the rewarded offer. OnClickUpgrade only pays and files a waiting
 * upgrade in the world record; the worn piece is not changed here. Show and Hide share toggleSeq,
 * so each kills the running tween first.
 */
#include "game/ui/screens/UIFloatingEquipment.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "game/characters/CharacterTypes.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Util.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/screens/FloatingPanelSupport.h"
#include "game/ui/screens/ScreenRecords.h"
#include "game/world/WorldRecords.h"

using namespace engine;

namespace {
void SetSprite(const Ref<Image>& i, const Ref<Sprite>& s) {
    if (Image* x = i.Get()) x->SetSprite(s);
}
void SetOfferShown(const Ref<Button>& b, bool v) {
    if (Button* x = b.Get()) x->GetSceneObject()->SetActive(v);
}
// The worn equipment of that kind; quiet on an id no asset has (the hero reported it).
Equipment* Worn(EquipmentType type) {
    const PlayerSaveData::Controller* record = screens::PlayerRecord();
    return record ? record->FindCurrentEquipment(type) : nullptr;
}
// The id the record holds for that kind; 0 for none.
int WornId(EquipmentType type) {
    const PlayerSaveData::Controller* record = screens::PlayerRecord();
    return record ? record->CurrentEquipmentId(type) : 0;
}
}  // namespace

using floating_panels::SetActive;

void UIFloatingEquipment::Init(EquipmentType equipmentType) {
    type = equipmentType;
    // Asset and id are read as a pair, so RefreshUI can later spot a change by comparing ids
    // alone.
    currentEquipment = Ref<Equipment>(Worn(type));
    currentEquipmentId = WornId(type);
    floating_panels::SetScale(detailPanel.Get(), 0.f);
    floating_panels::SetScale(defaultPanel.Get(), 1.f);
    if (Equipment* e = currentEquipment.Get()) SetSprite(defaultIcon, e->Icon);
    // Has to be false before RefreshUI, which then stops after the icon and leaves the recipe rows
    // for Show to fill.
    isShow = false;
    RefreshUI();
    SetProgressShow(false);
    Ref<UIFloatingEquipment> self(this);
    auto refresh = [self] {
        if (UIFloatingEquipment* me = self.Get()) me->RefreshUI();
    };
    // An inventory change moves the held amounts behind the row colours and the offer; an
    // equipment change moves the tier itself.
    GameObserverStatic::SetListener(this, GameObserverType::Inventory::ON_CHANGE_INVENTORY, refresh);
    GameObserverStatic::SetListener(this, GameObserverType::Player::ON_PLAYER_EQUIPMENT_CHANGE, refresh);
}

void UIFloatingEquipment::SetWatingProgress(float value) {
    if (Image* i = defaultWaitingProgress.Get()) i->SetFillAmount(value);
}

void UIFloatingEquipment::SetProgressShow(bool value) { SetActive(defaultProgressPanel, value); }

// Reads the object's own active state instead of a separate flag; without a progress object it
// answers false, and Show opens the panel.
bool UIFloatingEquipment::ProgressShown() const {
    const SceneObject* p = defaultProgressPanel.Get();
    return p && p->ActiveSelf();
}

void UIFloatingEquipment::Show() {
    // While the waiting progress is up the panel collapses instead of opening, which keeps the
    // recipe and the upgrade button out of reach.
    if (ProgressShown()) {
        Hide();
        return;
    }
    // Set ahead of RefreshUI, which would otherwise return before filling the detail side.
    isShow = true;
    RefreshUI();
    toggleSeq.Kill();
    toggleSeq = floating_panels::ScalePair(detailPanel.Get(), 1.f, Ease::OutBack, defaultPanel.Get(), 0.f, Ease::InBack);
}

void UIFloatingEquipment::Hide() {
    toggleSeq.Kill();
    toggleSeq = floating_panels::ScalePair(detailPanel.Get(), 0.f, Ease::InBack, defaultPanel.Get(), 1.f, Ease::OutBack);
    isShow = false;
}

void UIFloatingEquipment::RefreshUI() {
    // Every pick-up refreshes the panel: the asset is looked up again only when the worn id
    // moved (or the asset went).
    const int id = WornId(type);
    // When no asset is found the Ref stays empty, so the lookup repeats on each refresh until one
    // turns up.
    if (id != currentEquipmentId || !currentEquipment) {
        currentEquipment = Ref<Equipment>(Worn(type));
        currentEquipmentId = id;
    }
    Equipment* current = currentEquipment.Get();
    if (current) SetSprite(defaultIcon, current->Icon);
    if (!isShow) return;

    Ref<UIFloatingEquipment> self(this);
    Button* upgrade = detailEquipmentButton.Get();
    // Each open refresh adds a listener, so the old ones go first; otherwise three refreshes would
    // make one tap call OnClickUpgrade three times. At the top tier none is added back.
    if (upgrade) upgrade->onClick.RemoveAllListeners();
    for (RecipeUI& row : detailEquipmentRecipes) SetActive(row.Object, false);
    const Equipment* next = current ? current->NextEquipment.Get() : nullptr;
    if (next) {
        if (Text* t = detailEquipmentMaxText.Get()) t->GetSceneObject()->SetActive(false);
        SetSprite(detailEquipmentIcon, next->Icon);
        const SaveInventoryData::Controller* inventory = screens::Inventory();
        // Bounded by both lengths so neither list is read past its end: with 4 rows and a 2-line
        // recipe, rows 0 and 1 are filled and the other two stay hidden.
        const size_t rows = std::min(detailEquipmentRecipes.size(), next->Recipe.size());
        for (size_t i = 0; i < rows; ++i) {
            const ItemStack& line = next->Recipe[i];
            RecipeUI& row = detailEquipmentRecipes[i];
            SetActive(row.Object, true);
            SetSprite(row.Icon, line.Item ? line.Item->Icon : Ref<Sprite>());
            if (Text* v = row.Value.Get()) {
                v->SetText(Util::GetKMBNumber(line.Count));
                const int held = inventory && line.Item ? inventory->GetItemCount(line.Item->ID) : 0;
                // Holding exactly the needed count is enough: 10 of 10 gets HELD_COLOR, 9 of 10
                // SHORT_COLOR. A missing inventory or item counts as 0 held.
                if (auto c = Util::ToColor(held < line.Count ? SHORT_COLOR : HELD_COLOR)) v->SetColor(*c);
            }
        }
        if (upgrade) upgrade->onClick.AddListener([self] {
            if (UIFloatingEquipment* me = self.Get()) me->OnClickUpgrade();
        });
    } else {
        // Reached at the top tier and also with nothing worn; in the second case the detail icon
        // keeps its last sprite.
        if (current) SetSprite(detailEquipmentIcon, current->Icon);
        if (Text* t = detailEquipmentMaxText.Get()) t->GetSceneObject()->SetActive(true);
    }
    RefreshRV();
}

void UIFloatingEquipment::OnClickUpgrade() {
    const Equipment* current = currentEquipment.Get();
    const Equipment* next = current ? current->NextEquipment.Get() : nullptr;
    SaveInventoryData::Controller* inventory = screens::Inventory();
    SaveWorldData::Controller* world = WorldRecords::World();
    if (!next || !inventory || !world) return;
    // One upgrade of a kind at a time: a second tap before the anvil's poll, or while the
    // panel closes, would pay again for the same tier.
    if (world->GetUpgradeWating(type).first) return;
    // The whole recipe is checked before the first line is taken, because the loop below has no
    // way to give items back.
    if (!inventory->ContainItems(next->Recipe)) return;
    for (const ItemStack& line : next->Recipe) {
        inventory->LossItem(line.Item->ID, line.Count);
        floating_panels::FlyPayment(line.Item->ID, line.Count, GetParentObject());
    }
    // The id filed is that of the tier being bought, not of the worn piece.
    world->AddUpgradeWaiting(next->ID);
}

// Compares held ÷ needed line by line. With 6 of 10 of one item (0.6) and 1 of 4 of another
// (0.25), the second is scarcest and the offer is 4 / 2 = 2 of it.
UIFloatingEquipment::Offer UIFloatingEquipment::ScarcestLine(const std::vector<ItemStack>& recipe) {
    const SaveInventoryData::Controller* inventory = screens::Inventory();
    const ItemStack* scarcest = nullptr;
    float lowest = 0.f;
    for (const ItemStack& line : recipe) {
        // Skipping counts of 0 or less also keeps the division below from dividing by zero.
        if (!line.Item || line.Count <= 0) continue;
        const float ratio = static_cast<float>(inventory ? inventory->GetItemCount(line.Item->ID) : 0) /
                            static_cast<float>(line.Count);
        if (!scarcest || ratio < lowest) {
            scarcest = &line;
            lowest = ratio;
        }
    }
    // A lowest ratio of 1 or more means no usable line is short, so there is nothing to offer.
    if (!scarcest || lowest >= 1.f) return {};
    return {scarcest->Item.Get(), scarcest->Count / 2};
}

void UIFloatingEquipment::RefreshRV() {
    Button* offer = detailRVButton.Get();
    // Cleared before the early return below, so a withdrawn offer leaves no reward behind on the
    // button.
    if (offer) offer->onClick.RemoveAllListeners();
    const Equipment* current = currentEquipment.Get();
    Ref<Equipment> next = current ? current->NextEquipment : Ref<Equipment>();
    const Offer o = next ? ScarcestLine(next->Recipe) : Offer{};
    // A line of 1 would offer "+0": an ad for nothing.
    if (!o.item || o.amount <= 0) {
        SetOfferShown(detailRVButton, false);
        return;
    }
    SetSprite(detailRVIcon, o.item->Icon);
    if (Text* t = detailRVValueText.Get()) t->SetText("+" + Util::GetKMBNumber(o.amount));
    SetActive(detailRVVideoPanel, true);
    SetOfferShown(detailRVButton, true);
    if (!offer) return;
    Ref<Item> item(o.item);
    const int amount = o.amount;
    // The listener holds the item and amount of this refresh, and never touches the panel: the
    // reward matches what the button showed even if the recipe has moved on or the panel is gone.
    offer->onClick.AddListener([next, item, amount] {
        Lumbrook::AdsManager::ShowRewarded([next, item, amount] {
            const Item* it = item.Get();
            SaveInventoryData::Controller* inventory = screens::Inventory();
            if (!it || !inventory) return;
            LocalizationManager* local = LocalizationManager::Instance();
            AnalyticsManager::Instance()->RewardVideoEvent(fmt::format(
                "{} {}X{}", next ? local->GetLocalizedString(next->NameLocal) : std::string(),
                local->GetLocalizedString(it->NameLocal), amount));
            inventory->GetItem(it->ID, amount);
            Vector3 at;
            // The items are already in the inventory here; without a hero point only the visual
            // reward is skipped.
            if (floating_panels::HeroPoint(1.5f, at)) floating_panels::ShowReward(it, amount, at, at);
        });
    });
}
