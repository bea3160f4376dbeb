#pragma once
// Quest progress: each island's current quest and clear flag and the custom triggers reached
// (cloud), and the gather and kill counters, the current island and the head-quest toggle
// (local).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/records/RecordBase.h"
#include "game/world/IslandType.h"

class SaveQuestData : public RecordBase<SaveQuestData> {
public:
    FBDictionary<DString> _currentQuest;  // island name -> quest GUID
    FBDictionary<DBool> _questClear;      // island name -> every quest of it cleared
    FBList<DString> _completeCustomTrigger;
    bool _headQuestToggle = false;
    IslandType _currentIsland = IslandType::FOREST;
    std::map<int, int> _gatherDic;  // item id -> gathered so far
    std::map<int, int> _killDic;    // NPC stat id -> kills so far

    std::string GetKey() const override { return "QUEST"; }
    std::unique_ptr<ISaveDataClassController> GetController() override;

    template <class V>
    void SaveFields(V& v) {
        using T = FBDatabase::FBType;
        v.Cloud("Quest/Current", T::DICTIONARY, _currentQuest);
        v.Cloud("Quest/Clear", T::DICTIONARY, _questClear);
        v.Cloud("Quest/CustomTrigger", T::LIST, _completeCustomTrigger);
        v.Local("_headQuestToggle", _headQuestToggle);
        v.Local("_currentIsland", _currentIsland);
        v.Local("_gatherDic", _gatherDic);
        v.Local("_killDic", _killDic);
    }

    class Controller : public ISaveDataClassController {
    public:
        explicit Controller(SaveQuestData* d) : data(d) {}

        void SetQuest(const std::string& guid, IslandType islandType);
        std::optional<std::string> GetCurrentQuest(IslandType islandType) const;
        void SetQuestClear(bool value, IslandType islandType);
        bool GetQuestClear(IslandType islandType) const;
        void SaveQeustTrigger(const std::string& tag);
        bool GetIsContainQuestTrigger(const std::string& tag) const {
            return data->_completeCustomTrigger.Contains(DString(tag));
        }
        void SetHeadQuestToggle(bool value);
        // Always true, whatever is stored.
        bool GetHeadQuestToggle() const { return true; }
        void SetCurrentIsland(IslandType islandType);
        IslandType GetCurrentIsland() const { return data->_currentIsland; }
        void AddGatherItem(int id, int count);
        int GetGatherCount(int id) const;
        void AddKillCount(int id);
        int GetKillCount(int id) const;

    private:
        SaveQuestData* data;
    };
};
