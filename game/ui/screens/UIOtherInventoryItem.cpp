/*
 * Draws one picker cell from the inventory record. Init stores the index, filter and callbacks,
 * then UpdateUI fills the cell and runs again on each inventory change. UpdateUI and FilterEnable
 * both index into the list built by Ordered, so cells given the same filter agree on which stack
 * sits where.
 */
#include "game/ui/screens/UIOtherInventoryItem.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "game/characters/Item.h"
#include "game/foundation/GameObserver.h"
#include "game/ui/screens/ScreenRecords.h"

using namespace engine;
using namespace engine::text;

namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void UIOtherInventoryItem::Init(int i, std::function<void(int)> click, FilterFunction filter,
                                std::function<void()> complete) {
    index = i;
    onClick = std::move(click);
    filterFunc = std::move(filter);
    onComplete = std::move(complete);
    UpdateUI();
    SetActive(lockImage, false);
    // Init may run again on the same cell without a second registration; the one listener reads
    // the members, so it follows the new index and callbacks.
    if (!listening) {
        listening = true;
        GameObserverStatic::SetListener(this, GameObserverType::Inventory::ON_CHANGE_INVENTORY, [this] { UpdateUI(); });
    }
}

std::vector<ItemData> UIOtherInventoryItem::Ordered(std::vector<int>& allowed) const {
    allowed.clear();
    if (filterFunc) filterFunc(allowed);
    std::vector<ItemData> list;
    if (SaveInventoryData::Controller* inv = screens::Inventory())
        for (const auto& e : inv->GetInventoryData()) list.push_back(*e);
    // Stacks 4, 7, 9 with 9 and 4 allowed become 4, 9, 7: the inventory's order counts, not the
    // filter's. Without a filter nothing is allowed and each stack gets the cover.
    std::stable_partition(list.begin(), list.end(), [&](const ItemData& d) {
        return std::find(allowed.begin(), allowed.end(), d.ID) != allowed.end();
    });
    return list;
}

void UIOtherInventoryItem::UpdateUI() {
    std::vector<int> allowed;
    std::vector<ItemData> list = Ordered(allowed);
    Button* b = button.Get();
    // Removed up front, so an empty or refused cell ends up with no click at all.
    if (b) b->onClick.RemoveAllListeners();
    Image* icon = itemIcon.Get();
    Text* count = itemCount.Get();
    if (index >= 0 && index < static_cast<int>(list.size())) {
        const ItemData& entry = list[index];
        Item* item = screens::FindItem(entry.ID);
        if (icon) {
            icon->SetSprite(item ? item->Icon : Ref<Sprite>());
            icon->GetSceneObject()->SetActive(true);
        }
        if (count) count->SetText(IntText(entry.Count));
        const bool ok = std::find(allowed.begin(), allowed.end(), entry.ID) != allowed.end();
        if (ok && b) {
            const int id = entry.ID;
            // Captures the id and not the index, because the same index may mean another stack
            // once the inventory changes.
            b->onClick.AddListener([this, id] { if (onClick) onClick(id); });
        }
        SetActive(filterScreen, !ok);
    } else {
        if (count) count->SetText("");
        if (icon) icon->GetSceneObject()->SetActive(false);
        SetActive(filterScreen, true);
    }
    // Runs after every update, for empty cells too, not just after Init.
    if (onComplete) onComplete();
}

void UIOtherInventoryItem::InitLock() {
    if (Button* b = button.Get()) b->onClick.RemoveAllListeners();
    SetActive(filterScreen, false);
    SetActive(lockImage, true);
}

void UIOtherInventoryItem::FilterEnable() {
    std::vector<int> allowed;
    std::vector<ItemData> list = Ordered(allowed);
    // Only ever puts the cover on, for a cell past the last stack: with 5 stacks, index 5 and up.
    if (index >= static_cast<int>(list.size())) SetActive(filterScreen, true);
}
