/*
 * Records lasting world changes, runs the craft queue with its offline catch-up, and lists waiting
 * upgrades. Most changes follow one path: test for a duplicate, change the field, save, then raise
 * a World key. The craft queue methods share one last-order time, which adding and removing stamp
 * anew and CheckCraftWatingOrder measures from. That catch-up also credits the finished items
 * through the inventory controller.
 */
#include "game/records/SaveWorldData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/platform/LocalClock.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/CraftScriptable.h"
#include "game/foundation/GameObserver.h"
#include "game/records/RecordSeams.h"
#include "game/records/SaveInventoryData.h"
#include "game/save/SaveExtension.h"
#include "game/save/SaveManager.h"

using World = GameObserverType::World;

namespace {
void Raise(World key) { GameObserver::Instance()->Call(key); }
std::string Key(int resultId) { return engine::text::IntText(resultId); }
}  // namespace

// Brings the set up to date, then asks it. With 100 entries indexed and 3 appended since, a call
// reads just those 3. List length is the only sign of change it looks at, so an entry replaced in
// place would go unnoticed.
bool GuidList::Contains(const std::string& guid) const {
    const auto& items = list.Items();
    if (indexed > static_cast<int>(items.size())) {  // emptied behind our back: start over
        index.clear();
        indexed = 0;
    }
    // An entry without a value is left out of the set but still counts as indexed, so it is not
    // looked at again.
    for (; indexed < static_cast<int>(items.size()); ++indexed)
        if (items[indexed]->Value) index.insert(*items[indexed]->Value);
    return index.count(guid) > 0;
}

std::unique_ptr<ISaveDataClassController> SaveWorldData::GetController() { return std::make_unique<Controller>(this); }

using C = SaveWorldData::Controller;

// ---- GUID lists: each with its own rule for duplicates, analytics and bus key ----

void C::AddBreakObject(const std::string& guid) {
    // No membership test here: a repeated GUID is appended again and the key raised again.
    data->_breakObjectList.list.Add(DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(World::ON_CHANGE_BREAK_LIST);
}

void C::AddIsland(const std::string& guid) {
    // The early return also limits the analytics event to the first time a GUID is added. Islands
    // raise no World key.
    if (ContainIsland(guid)) return;
    RecordSeams::GameEvent(RecordGameEvent::ISLAND, guid, true);
    data->_islandParts.list.Add(DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
}

void C::AddResourceRV(const std::string& guid) {
    if (ContainResourceRV(guid)) return;
    data->_resourceRV.list.Add(DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(World::ON_CHANGE_RESOURCE_RV);
}

void C::AddResourceRVTime(const std::string& guid) {
    if (ContainResourceRVTime(guid)) return;
    data->_resourceRVTime.list.Add(DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
    // The same key as AddResourceRV, so a listener cannot tell from it which of the two lists
    // changed.
    Raise(World::ON_CHANGE_RESOURCE_RV);
}

void C::AddRewardObject(const std::string& guid) {
    if (ContainRewardObject(guid)) return;
    data->_rewardObjectList.list.Add(DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(World::ON_CHANGE_REWARD_OBJECT);
    RecordSeams::GameEvent(RecordGameEvent::TREASURE, guid, true);
}

void C::AddBridge(const std::string& guid) {
    if (ContainBridge(guid)) return;
    RecordSeams::GameEvent(RecordGameEvent::BRIDGE, guid, true);
    data->_bridgeList.list.Add(DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(World::ON_CHANGE_BRIDGE);
}

void C::AddTeleport(const std::string& guid) {
    if (ContainTeleport(guid)) return;
    RecordSeams::GameEvent(RecordGameEvent::TELEPORT, guid, true);
    data->_teleportList.list.Add(DString(guid));
    SaveExtension::SaveOnlyDatabase(*data);
}

// ---- summon altars ----

bool C::IsSummonAlive(const std::string& guid) const {
    // False for a dead creature and for an altar never recorded; ContainSummon tells the two
    // apart.
    const DBool* alive = data->_summonData.TryGet(guid);
    return alive && alive->Value;
}

void C::SetSummonAlive(const std::string& guid, bool alive) {
    data->_summonData.Set(guid, DBool(alive));
    SaveExtension::SaveOnlyDatabase(*data);
}

// ---- craft queue ----

void C::SetCraft(int resultId, int count) { data->_craftWatingQueue.Set(Key(resultId), DInt(count)); }

int C::GetCraftWatingQueue(int resultId) {
    if (const DInt* n = data->_craftWatingQueue.TryGet(Key(resultId))) return n->Value;
    SetCraft(resultId, 0);
    return 0;
}

void C::AddCraftWatingQueue(int resultId, int count) {
    SetCraft(resultId, GetCraftWatingQueue(resultId) + count);
    // One time serves all recipes. This method changes both a cloud field and a local one, unlike
    // SkipCraftWatingQueue, which changes just the queue.
    data->_craftWatingLastOrder = engine::LocalClock::Now();
    SaveExtension::SaveWithDatabase(*data);
    Raise(World::ON_CHANGE_CRAFTING_QUEUE);
}

void C::RemoveCraftWatingQueue(int resultId, int count) {
    // The result is not held at 0 here, so the caller keeps count within the queue; CatchUpUnits
    // does so for the catch-up.
    SetCraft(resultId, GetCraftWatingQueue(resultId) - count);
    data->_craftWatingLastOrder = engine::LocalClock::Now();
    SaveExtension::SaveWithDatabase(*data);
    Raise(World::ON_CHANGE_CRAFTING_QUEUE);
}

void C::SkipCraftWatingQueue(int resultId) {
    // Empties the queue without crediting items or touching the last-order time.
    SetCraft(resultId, 0);
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(World::ON_CHANGE_CRAFTING_QUEUE);
    Raise(World::ON_SKIP_CRAFTING_QUEUE);
}

// Divides the elapsed time by the unit time, rounds, and limits the result to 0..queue. At 10
// seconds a unit, 85 seconds is 8.5 and gives 8, 95 seconds is 9.5 and gives 10; a queue of 5
// gives 5 for both. A clock set back makes the time negative and gives 0.
int C::CatchUpUnits(double seconds, float assistantTime, int queue) {
    if (queue <= 0) return 0;
    const float q = static_cast<float>(seconds) / assistantTime;
    int64_t n;
    // Dividing by 0 gives infinity, or NaN when no time has passed either. The range tests after
    // it keep a huge quotient out of the integer cast, which is undefined for values that do not
    // fit.
    if (std::isnan(q) || (std::isinf(q) && q > 0)) n = queue;  // a recipe time of 0: every unit
    else if (q >= 2147483648.f) n = std::numeric_limits<int32_t>::max();
    else if (q <= -2147483648.f) n = std::numeric_limits<int32_t>::min();
    else n = static_cast<int64_t>(std::nearbyint(q));  // the default rounding: halves to even
    return static_cast<int>(std::clamp<int64_t>(n, 0, queue));
}

int C::CheckCraftWatingOrder(int resultId) {
    if (!lastOrderAtStart) lastOrderAtStart = data->_craftWatingLastOrder;
    // Marked before the early returns, so a recipe whose queue is empty now uses up its first
    // check, and units queued later are not credited with the offline time.
    const bool first = caughtUp.insert(resultId).second;
    const int queue = GetCraftWatingQueue(resultId);
    if (queue <= 0) return 0;
    const CraftScriptable* craft = CharacterResources::GetCraft(resultId);
    if (!craft) return 0;
    // With a stored time of 12:00 and a start at 13:00, the first recipe stamps 13:00, yet the
    // second still measures from 12:00. Checking the first again at 13:05 counts 5 minutes.
    const engine::DateTime since = first ? *lastOrderAtStart : data->_craftWatingLastOrder;
    const double seconds = engine::LocalClock::Now().SecondsSince(since);
    const int done = CatchUpUnits(seconds, craft->AssistantTime(), queue);
    RemoveCraftWatingQueue(resultId, done);
    // Each craft may yield several items: 3 crafts of a result with count 5 credit 15. The product
    // is made in 64 bits and capped at the int maximum. The return value counts crafts, not items.
    if (done > 0)
        if (SaveInventoryData::Controller* inventory = SaveManager::Instance()->InventoryController())
            inventory->GetItem(resultId, static_cast<int>(std::min<int64_t>(
                                             int64_t(done) * craft->Result.Count, std::numeric_limits<int32_t>::max())));
    return done;
}

// ---- waiting upgrades ----

void C::AddUpgradeWaiting(int nextEquipmentId) {
    if (data->_upgradeWating.Contains(DInt(nextEquipmentId))) return;
    data->_upgradeWating.Add(DInt(nextEquipmentId));
    SaveExtension::SaveOnlyDatabase(*data);
}

void C::RemoveUpgradeWaiting(int nextEquipmentId) {
    const int at = data->_upgradeWating.IndexOf(DInt(nextEquipmentId));
    if (at < 0) return;
    data->_upgradeWating.RemoveAt(at);
    data->_upgradeWating.WriteAllData();
    SaveExtension::SaveOnlyDatabase(*data);
}

// Searches in list order. The id means something only when the bool is true; {false, 0} says
// nothing of that type is waiting.
std::pair<bool, int> C::GetUpgradeWating(EquipmentType type) const {
    for (const auto& entry : data->_upgradeWating) {
        const Equipment* e = CharacterResources::GetEquipment(entry->Value);
        if (!e) {
            engine::Log::Error("SaveWorldData: a waiting upgrade names the equipment ID {}, which no asset has; skipped",
                               entry->Value);
            continue;
        }
        if (e->Type == type) return {true, e->ID};
    }
    return {false, 0};
}
