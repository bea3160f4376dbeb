#pragma once
// One inventory slot, and one stack deposited at a build site.
#include <nlohmann/json.hpp>

#include "game/characters/Item.h"
#include "game/save/FBDatabase.h"

class ItemData : public ICloudValue {
public:
    ItemData() = default;
    ItemData(int index, int id, int count) : Index(index), ID(id), Count(count) {}

    int Index = 0;  // re-set for every slot after each inventory change; never read back
    int ID = 0;
    int Count = 0;

    // Count becomes Count + count clamped to [0, maxCount]; answers what did not fit.
    int AddItem(int count, int maxCount);
    // No lower bound: callers remove a slot that drops to 0 or below.
    void LossItem(int count) { Count -= count; }
    // The category of this ID's item asset; an ID no asset has (content since removed) is one
    // error naming it, and NONE.
    ItemCategoryType GetItemCategoryType() const;

    // "ID" and "Count" as integers (numbers or integer texts); "Index" is not read.
    void Init(const DataSnapshot& data) override;
    void WriteJson(std::string& out) const override {
        savejson::Object(out).Int("Index", Index).Int("ID", ID).Int("Count", Count).End();
    }
    bool Equals(const ItemData& o) const { return Index == o.Index && ID == o.ID && Count == o.Count; }
};

// The local store's form, as in the cloud: {"Index":0,"ID":12,"Count":30}.
void to_json(nlohmann::ordered_json& j, const ItemData& d);
void from_json(const nlohmann::json& j, ItemData& d);
