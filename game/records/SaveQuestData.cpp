/*
 * Applies quest changes to the record, saves them and announces them through GameObserver. The
 * setters change the field first, then save, then raise their Quest key, so a listener that reads
 * back through the controller finds the new value; SetQuestClear raises nothing. Per-island
 * entries and custom triggers are saved with SaveOnlyDatabase, the toggle, current island and
 * counters with SaveOnlyLocal. The lookups in this code answer a missing entry with an empty
 * optional, false or 0 and do not create it.
 */
#include "game/records/SaveQuestData.h"

#include "game/foundation/GameObserver.h"
#include "game/records/RecordSeams.h"
#include "game/save/SaveExtension.h"

using Quest = GameObserverType::Quest;

namespace {
std::string IslandName(IslandType t) { return engine::EnumToString(t); }
void Raise(Quest key) { GameObserver::Instance()->Call(key); }
}  // namespace

std::unique_ptr<ISaveDataClassController> SaveQuestData::GetController() { return std::make_unique<Controller>(this); }

using C = SaveQuestData::Controller;

void C::SetQuest(const std::string& guid, IslandType islandType) {
    const std::string island = IslandName(islandType);
    const DString* current = data->_currentQuest.TryGet(island);
    // Compared before Set replaces the stored GUID, so setting the same quest again sends no
    // second event, though it still saves and raises the key.
    if (!current || current->Value != guid) RecordSeams::GameEvent(RecordGameEvent::QUEST, guid, true);
    data->_currentQuest.Set(island, DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Quest::ON_CHANGE_QUEST);
}

std::optional<std::string> C::GetCurrentQuest(IslandType islandType) const {
    const DString* current = data->_currentQuest.TryGet(IslandName(islandType));
    return current ? current->Value : std::nullopt;
}

void C::SetQuestClear(bool value, IslandType islandType) {
    data->_questClear.Set(IslandName(islandType), DBool(value));
    SaveExtension::SaveOnlyDatabase(*data);
}

bool C::GetQuestClear(IslandType islandType) const {
    const DBool* clear = data->_questClear.TryGet(IslandName(islandType));
    return clear && clear->Value;
}

void C::SaveQeustTrigger(const std::string& tag) {
    // A known tag is not stored twice, but listeners are told again.
    if (!GetIsContainQuestTrigger(tag)) data->_completeCustomTrigger.Add(DString(tag));
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Quest::ON_COMPLTE_CUSTOM_QUEST_EVENT);
}

void C::SetHeadQuestToggle(bool value) {
    data->_headQuestToggle = value;
    SaveExtension::SaveOnlyLocal(*data);
    Raise(Quest::ON_CHANGE_HEAD_QUEST_TOGGLE);
}

void C::SetCurrentIsland(IslandType islandType) {
    if (data->_currentIsland == islandType) return;
    data->_currentIsland = islandType;
    SaveExtension::SaveOnlyLocal(*data);
    Raise(Quest::ON_CHANGE_ISLAND);
}

void C::AddGatherItem(int id, int count) {
    // A missing id starts at 0: gathering 3 and then 2 leaves 5.
    data->_gatherDic[id] += count;
    SaveExtension::SaveOnlyLocal(*data);
    Raise(Quest::ON_CHANGE_GATHER_ITEM);
}

int C::GetGatherCount(int id) const {
    auto it = data->_gatherDic.find(id);
    return it == data->_gatherDic.end() ? 0 : it->second;
}

void C::AddKillCount(int id) {
    data->_killDic[id] += 1;
    SaveExtension::SaveOnlyLocal(*data);
    Raise(Quest::ON_CHANGE_KILL_COUNT);
}

int C::GetKillCount(int id) const {
    auto it = data->_killDic.find(id);
    return it == data->_killDic.end() ? 0 : it->second;
}
