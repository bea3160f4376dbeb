/*
 * Defines the entry of one build site, the record that stores a vector of them, and the controller
 * that looks them up and changes them. The controller reaches the record through a raw pointer, so
 * the record must outlive it.
 */
#pragma once
// The build sites' deposits so far and whether each site is complete. Local only.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/characters/Item.h"
#include "game/records/ItemData.h"
#include "game/records/RecordBase.h"

struct CollectData {
    std::string Guid;
    std::vector<ItemData> Stacks;  // ID and Count set, Index 0
    bool Complete = false;
};
void to_json(nlohmann::ordered_json& j, const CollectData& d);
void from_json(const nlohmann::json& j, CollectData& d);

class SaveWorldCollectData : public RecordBase<SaveWorldCollectData> {
public:
    // The vector itself does not keep GUIDs unique; SetCollectStacks does, by searching before it
    // appends.
    std::vector<CollectData> _collectDatas;

    std::string GetKey() const override { return "WORLD_COLLECT"; }
    std::unique_ptr<ISaveDataClassController> GetController() override;

    template <class V>
    void SaveFields(V& v) {
        v.Local("_collectDatas", _collectDatas);
    }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(SaveWorldCollectData* d) : data(d) {}

        // Valid until the next change of the record.
        CollectData* FindCollectData(const std::string& guid) const;
        void SetCollectStacks(const std::string& guid, const std::vector<ItemStack>& stacks);
        // Needs an entry made by SetCollectStacks; without one the flag is not recorded.
        void SetCollectComplete(const std::string& guid, bool complete);
        void RemoveCollectData(const std::string& guid);
        // False for an unfinished site and for one without an entry.
        bool CheckCollectComplete(const std::string& guid) const;
        void ResetData();

    private:
        SaveWorldCollectData* data;
    };
};
