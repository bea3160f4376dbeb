#pragma once
// The inventory: a list of slots (cloud-kept), each one stack of one item, and the items
// touched lately (run time only). Items enter only through the controller's GetItem.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/characters/Item.h"
#include "game/records/ItemData.h"
#include "game/records/RecordBase.h"

class SaveInventoryData : public RecordBase<SaveInventoryData> {
public:
    static constexpr int defaultInventorySize = 25;

    FBList<ItemData> _inventory;
    std::vector<int> _recentInventory;  // oldest first; each id once

    std::string GetKey() const override { return "INVENTORY"; }
    std::unique_ptr<ISaveDataClassController> GetController() override;

    template <class V>
    void SaveFields(V& v) {
        v.Cloud("Inventory/Items", FBDatabase::FBType::LIST, _inventory);
    }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(SaveInventoryData* d) : data(d) {}

        const FBList<ItemData>& GetInventoryData() const { return data->_inventory; }
        // Counts the gathered total first, tops up the stacks of that id, puts the rest in a
        // new slot (past 25 when it must). Always 0.
        int GetItem(int id, int count);
        bool LossItem(int id, int count);
        // An index outside the slots (it comes from the screen) is one error and an empty
        // ItemData; nothing changes and nothing is raised.
        ItemData LossItem_InventoryIndex(int index, int count);
        int GetItemCount(int id) const;
        bool ContainItem(int id, int count) const { return GetItemCount(id) >= count; }
        // A recipe may name one item on two lines: both check the sum.
        bool ContainItems(const std::vector<ItemStack>& itemStacks) const;
        // Takes every line of a recipe, or nothing when one falls short (one error then).
        bool LossItems(const std::vector<ItemStack>& itemStacks);
        // (id, summed count) per item, in first-seen order; a line naming no item is dropped
        // with one error and makes `complete` false.
        static std::vector<std::pair<int, int64_t>> MergeByItem(const std::vector<ItemStack>& itemStacks,
                                                            bool* complete = nullptr);
        int GetUseableInventorySlotCount() const { return defaultInventorySize; }
        int GetEmptySlotCount() const { return defaultInventorySize - data->_inventory.Count(); }
        bool CheckCanPutItemToInventory(int id, int count) const;
        int CheckEnableNumberOfStorage(int id) const;
        // Most recent first.
        std::vector<int> GetRecentItems() const;
        void ResetData();

    private:
        void AddRecent(int id);
        void UpdateInventory();
        SaveInventoryData* data;
    };
};
