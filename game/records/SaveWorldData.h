#pragma once
// What has changed in the world for good, by GUID: resources broken, islands, bridges and
// teleports opened, chests opened, resource offers taken or expired, summon altars, and the
// stations' craft queue and waiting upgrades. Cloud-kept but for the time of the last craft
// order, which stays on the device.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/platform/DateTime.h"
#include "game/characters/Equipment.h"
#include "game/records/RecordBase.h"

// A GUID list with a set beside it, so membership tests stay cheap on a scene start that asks
// about every world object. The lists only grow (by the controller or by the cloud load), so
// the set catches up with the entries appended since it last looked.
class GuidList {
public:
    FBList<DString> list;
    bool Contains(const std::string& guid) const;

private:
    mutable std::unordered_set<std::string> index;
    mutable int indexed = 0;
};

class SaveWorldData : public RecordBase<SaveWorldData> {
public:
    GuidList _breakObjectList;
    GuidList _islandParts;
    GuidList _resourceRV;
    GuidList _resourceRVTime;
    GuidList _rewardObjectList;
    FBDictionary<DBool> _summonData;  // altar GUID -> its creature is alive
    GuidList _bridgeList;
    GuidList _teleportList;
    FBDictionary<DInt> _craftWatingQueue;  // result item id as decimal text -> crafts waiting
    engine::DateTime _craftWatingLastOrder;
    FBList<DInt> _upgradeWating;  // equipment ids of next tiers

    std::string GetKey() const override { return "WORLD_ENVIROMENT"; }
    std::unique_ptr<ISaveDataClassController> GetController() override;

    template <class V>
    void SaveFields(V& v) {
        using T = FBDatabase::FBType;
        v.Cloud("World/BreakObject", T::LIST, _breakObjectList.list);
        v.Cloud("World/IslandParts", T::LIST, _islandParts.list);
        v.Cloud("World/ResourceRV", T::LIST, _resourceRV.list);
        v.Cloud("World/ResourceRVTime", T::LIST, _resourceRVTime.list);
        v.Cloud("World/RewardObject", T::LIST, _rewardObjectList.list);
        v.Cloud("World/Summon", T::DICTIONARY, _summonData);
        v.Cloud("World/Bridge", T::LIST, _bridgeList.list);
        v.Cloud("World/Teleport", T::LIST, _teleportList.list);
        v.Cloud("World/Craft", T::DICTIONARY, _craftWatingQueue);
        v.Local("_craftWatingLastOrder", _craftWatingLastOrder);
        v.Cloud("World/Upgrade", T::LIST, _upgradeWating);
    }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(SaveWorldData* d) : data(d) {}

        bool ContainBreakObject(const std::string& guid) const { return data->_breakObjectList.Contains(guid); }
        void AddBreakObject(const std::string& guid);
        bool ContainIsland(const std::string& guid) const { return data->_islandParts.Contains(guid); }
        void AddIsland(const std::string& guid);
        bool ContainResourceRV(const std::string& guid) const { return data->_resourceRV.Contains(guid); }
        void AddResourceRV(const std::string& guid);
        bool ContainResourceRVTime(const std::string& guid) const { return data->_resourceRVTime.Contains(guid); }
        void AddResourceRVTime(const std::string& guid);
        bool ContainRewardObject(const std::string& guid) const { return data->_rewardObjectList.Contains(guid); }
        void AddRewardObject(const std::string& guid);
        bool ContainBridge(const std::string& guid) const { return data->_bridgeList.Contains(guid); }
        void AddBridge(const std::string& guid);
        bool ContainTeleport(const std::string& guid) const { return data->_teleportList.Contains(guid); }
        void AddTeleport(const std::string& guid);

        bool ContainSummon(const std::string& guid) const { return data->_summonData.ContainsKey(guid); }
        bool IsSummonAlive(const std::string& guid) const;
        void SetSummonAlive(const std::string& guid, bool alive);

        // A missing entry is made at 0 first (and reaches the cloud with the next write).
        int GetCraftWatingQueue(int resultId);
        void AddCraftWatingQueue(int resultId, int count);
        void RemoveCraftWatingQueue(int resultId, int count);
        void SkipCraftWatingQueue(int resultId);
        engine::DateTime GetCraftWatingLastOrder() const { return data->_craftWatingLastOrder; }
        // The offline catch-up of one recipe's queue: the units that finished since the last
        // order while nothing ran (half to even), credited to the inventory and taken off the
        // queue; the number credited. The stored time is read once per process: every
        // recipe's first catch-up measures from that reading, so the first bench's re-stamp
        // does not rob the others of their offline time.
        int CheckCraftWatingOrder(int resultId);
        // Units a catch-up credits for `seconds` elapsed at `assistantTime` a unit.
        static int CatchUpUnits(double seconds, float assistantTime, int queue);

        void AddUpgradeWaiting(int nextEquipmentId);
        void RemoveUpgradeWaiting(int nextEquipmentId);
        // The first waiting tier of that type; an id no equipment asset has is skipped with one
        // error naming it.
        std::pair<bool, int> GetUpgradeWating(EquipmentType type) const;

    private:
        void SetCraft(int resultId, int count);
        SaveWorldData* data;
        std::optional<engine::DateTime> lastOrderAtStart;
        std::set<int> caughtUp;
    };
};
