/*
 * Keeps stacks of items in a list and changes them by item id or by slot position. Adding tops up
 * existing stacks before it opens a slot; taking by id drains stacks from the front and drops the
 * emptied ones. Gains and losses pass through UpdateInventory, which renumbers the slots, writes
 * and saves the list, then tells listeners. The count and room checks only read, and sum in 64
 * bits so that large totals do not wrap.
 */
#include "game/records/SaveInventoryData.h"

#include <algorithm>

#include "game/foundation/GameObserver.h"
#include "game/records/SaveQuestData.h"
#include "game/save/SaveExtension.h"
#include "game/save/SaveManager.h"

using engine::Log;

std::unique_ptr<ISaveDataClassController> SaveInventoryData::GetController() {
    return std::make_unique<Controller>(this);
}

using C = SaveInventoryData::Controller;

// count shrinks to the rest as stacks fill, so the quest call has to come before the loop to get
// the full amount.
int C::GetItem(int id, int count) {
    // The gather event goes first: quest listeners count before the inventory changes.
    if (auto* quest = SaveManager::Instance()->QuestController()) quest->AddGatherItem(id, count);
    FBList<ItemData>& inv = data->_inventory;
    for (int i = 0; i < inv.Count(); ++i) {
        ItemData* slot = inv.Get(i);
        if (slot->ID != id) continue;
        count = slot->AddItem(count, Item::MaxStack);
        inv.Set(i, inv.GetShared(i));
        AddRecent(id);
        if (count == 0) {
            UpdateInventory();
            return 0;
        }
    }
    inv.Add(ItemData(inv.Count(), id, count));
    AddRecent(id);
    UpdateInventory();
    return 0;
}

bool C::LossItem(int id, int count) {
    if (GetItemCount(id) < count) {
        Log::Error("해당 아이템의 개수가 부족합니다.");
        return false;
    }
    FBList<ItemData>& inv = data->_inventory;
    for (int i = 0; i < inv.Count() && count > 0;) {
        ItemData* slot = inv.Get(i);
        if (slot->ID != id) {
            ++i;
            continue;
        }
        const int n = slot->Count;
        slot->LossItem(count);
        // Subtracts what the slot held before, not what was taken, so count may end below zero: 7
        // asked of stacks 5 and 4 gives 2, then -2, which ends the loop.
        count -= n;
        inv.Set(i, inv.GetShared(i));
        if (slot->Count <= 0) inv.RemoveAt(i);  // the same position again
        else ++i;
    }
    AddRecent(id);
    UpdateInventory();
    if (count <= 0) return true;
    Log::Error("해당 ID의 아이템이 없습니다 {}", count);
    return false;
}

ItemData C::LossItem_InventoryIndex(int index, int count) {
    FBList<ItemData>& inv = data->_inventory;
    if (index < 0 || index >= inv.Count()) {
        Log::Error("SaveInventoryData: no slot {} to take from ({} slots)", index, inv.Count());
        return ItemData();
    }
    ItemData* slot = inv.Get(index);
    // Read now, since the slot may be removed before AddRecent needs the id.
    const int id = slot->ID;
    slot->LossItem(count);
    // Stays empty when the slot is used up; otherwise it becomes a copy of what remains, not of
    // what was taken.
    ItemData result;
    if (slot->Count <= 0) inv.RemoveAt(index);
    else result = *slot;
    UpdateInventory();
    // After the event: its listeners still see the former recent list.
    AddRecent(id);
    return result;
}

int C::GetItemCount(int id) const {
    int64_t sum = 0;
    for (const auto& slot : data->_inventory)
        if (slot->ID == id) sum += slot->Count;
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool C::ContainItems(const std::vector<ItemStack>& itemStacks) const {
    // Lines naming one item are summed first: checked line by line, two lines of 5 would pass
    // with 5 held.
    std::vector<std::pair<int, int64_t>> need;
    for (const ItemStack& s : itemStacks) {
        const Item* item = s.Item.Get();
        if (!item) {
            Log::Error("SaveInventoryData: a stack names an item that is gone; it is not held");
            return false;
        }
        auto it = std::find_if(need.begin(), need.end(), [&](const auto& n) { return n.first == item->ID; });
        if (it == need.end()) need.emplace_back(item->ID, s.Count);
        else it->second += s.Count;
    }
    for (const auto& [id, count] : need)
        if (GetItemCount(id) < count) return false;
    return true;
}

// Takes the free room off count and asks whether anything is left. If MaxStack were 10, 25 items
// with one stack of 7 and two empty slots leave 25 - 3 - 20 = 2, so false.
bool C::CheckCanPutItemToInventory(int id, int count) const {
    int64_t left = count;
    for (const auto& slot : data->_inventory)
        if (slot->ID == id) left -= Item::MaxStack - slot->Count;
    // The list can grow past 25 slots, which makes the empty count negative; without max that
    // would raise left.
    left -= int64_t(Item::MaxStack) * std::max(0, GetEmptySlotCount());
    return left <= 0;
}

int C::CheckEnableNumberOfStorage(int id) const {
    int64_t room = int64_t(Item::MaxStack) * std::max(0, GetEmptySlotCount());
    for (const auto& slot : data->_inventory)
        if (slot->ID == id) room += Item::MaxStack - slot->Count;
    return static_cast<int>(std::min<int64_t>(room, INT32_MAX));
}

std::vector<int> C::GetRecentItems() const {
    return std::vector<int>(data->_recentInventory.rbegin(), data->_recentInventory.rend());
}

void C::ResetData() {
    data->_inventory.Clear();
    SaveExtension::SaveOnlyDatabase(*data);
}

void C::AddRecent(int id) {
    auto& recent = data->_recentInventory;
    // Dropping the old mention first keeps each id once: touching 5 turns 3, 5, 7 into 3, 7, 5.
    recent.erase(std::remove(recent.begin(), recent.end(), id), recent.end());
    recent.push_back(id);
}

void C::UpdateInventory() {
    FBList<ItemData>& inv = data->_inventory;
    // Removals shift the later slots, so Index is set again before the list is written.
    for (int i = 0; i < inv.Count(); ++i) inv.Get(i)->Index = i;
    inv.WriteAllData();
    SaveExtension::SaveOnlyDatabase(*data);
    GameObserver::Instance()->Call(GameObserverType::Inventory::ON_CHANGE_INVENTORY);
}
