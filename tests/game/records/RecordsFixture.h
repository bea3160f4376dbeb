#pragma once
// The seven records registered through their load hooks, with the cloud double signed in as
// the account's user, the content fixtures (a few items and equipment tiers) as the resource
// root, the bus keys as they are raised and the calls into the neighbouring layers.
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "game/characters/CharacterTypes.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/PlayerOptions.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/RecordSeams.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveOptionData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveRecordHooks.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/records/SaveWorldData.h"
#include "game/world/WorldTypes.h"
#include "tests/game/save/SaveFixtures.h"

namespace records_test {

using Lines = std::vector<std::string>;

// Listens to every bus key the records raise and writes its name to the shared log.
class BusLog : public engine::Behaviour {
public:
    Lines* out = nullptr;
    template <class E>
    void Listen(E key, const char* name) {
        GameObserverStatic::SetListener(this, key, [this, name] { out->push_back(name); });
    }
};

class RecordsTest : public save_test::SaveTest {
protected:
    Lines bus;    // bus keys in the order raised
    Lines calls;  // analytics, screens and hero calls in order

    void SetUp() override {
        SaveTest::SetUp();
        RegisterCharacterTypes();
        RegisterWorldTypes();
        engine::Resources::SetRoot(std::string(ISLANDS_FIXTURES_DIR) + "/records");
        RecordSeams::gameEvent = [this](int type, const std::string& info, bool timeEvent) {
            calls.push_back("GameEvent " + std::to_string(type) + " " + info + (timeEvent ? " time" : ""));
        };
        RecordSeams::showAlwaysViewUI = [this](const std::string& path) { calls.push_back("Show " + path); };
        RecordSeams::consumeHunger = [this](int n) { calls.push_back("ConsumeHunger " + std::to_string(n)); };
        ListenToEverything();
    }
    void TearDown() override {
        RecordSeams::Reset();
        PlayerOptions::SetReaders({}, {});
        engine::Resources::UnloadAll();
        engine::Resources::SetRoot("content/");
        SaveTest::TearDown();
    }

    // Registers the seven through their hooks, signs the account in as the double's user and
    // marks this run's user node as in; nothing is left pending or written.
    void Register() {
        SaveManager::ClearRecordHooks();
        SaveRecordHooks::AddAll();
        SaveManager::RunRecordHooks();
        Database().SetUserID(uid);
        Manager().OnUserDataReady();
        Flush();
        cloud.ClearCalls();
        bus.clear();
        calls.clear();
    }
    // Enough physics steps for every record to be written (one per step).
    void Flush() { Step(10); }

    PlayerSaveData::Controller& Player() { return *Manager().PlayerController(); }
    SaveDatabase::Controller& Database() { return *Manager().DatabaseController(); }
    SaveOptionData::Controller& Options() { return *Manager().OptionController(); }
    SaveInventoryData::Controller& Inventory() { return *Manager().InventoryController(); }
    SaveQuestData::Controller& Quest() { return *Manager().QuestController(); }
    SaveWorldCollectData::Controller& Collect() { return *Manager().WorldCollectController(); }
    SaveWorldData::Controller& WorldState() { return *Manager().WorldController(); }
    template <class T>
    T& Data() {
        return *Manager().GetSaveData<T>();
    }

    DataSnapshot UserNode(const std::string& json) { return DataSnapshot(uid, nlohmann::json::parse(json)); }
    // The slot list as "id:count" texts.
    Lines Slots() {
        Lines out;
        for (const auto& s : Inventory().GetInventoryData()) out.push_back(std::to_string(s->ID) + ":" + std::to_string(s->Count));
        return out;
    }
    void Fill(const std::vector<std::pair<int, int>>& slots) {
        for (auto [id, count] : slots) Data<SaveInventoryData>()._inventory.BaseAdd(ItemData(0, id, count));
    }

private:
    void ListenToEverything() {
        auto* log = world.CreateObject("bus log")->AddComponent<BusLog>();
        log->out = &bus;
        using P = GameObserverType::Player;
        log->Listen(P::ON_PLAYER_POSITION_CHANGE, "ON_PLAYER_POSITION_CHANGE");
        log->Listen(P::ON_PLAYER_STATUS_CHANGE, "ON_PLAYER_STATUS_CHANGE");
        log->Listen(P::ON_PLAYER_EQUIPMENT_CHANGE, "ON_PLAYER_EQUIPMENT_CHANGE");
        log->Listen(P::ON_APPLY_HUNGER_SYSTEM, "ON_APPLY_HUNGER_SYSTEM");
        log->Listen(P::ON_APPLY_STAMINA_SYSTEM, "ON_APPLY_STAMINA_SYSTEM");
        log->Listen(P::ON_PLAYER_EXP_CHANGE, "ON_PLAYER_EXP_CHANGE");
        log->Listen(P::ON_PLAYER_LEVEL_CHANGE, "ON_PLAYER_LEVEL_CHANGE");
        log->Listen(GameObserverType::Inventory::ON_CHANGE_INVENTORY, "ON_CHANGE_INVENTORY");
        using O = GameObserverType::Option;
        log->Listen(O::ON_CHANGE_HAPTICS, "ON_CHANGE_HAPTICS");
        log->Listen(O::ON_CHANGE_SOUNDS, "ON_CHANGE_SOUNDS");
        log->Listen(O::ON_CHANGE_SURVEY, "ON_CHANGE_SURVEY");
        using Q = GameObserverType::Quest;
        log->Listen(Q::ON_CHANGE_QUEST, "ON_CHANGE_QUEST");
        log->Listen(Q::ON_COMPLTE_CUSTOM_QUEST_EVENT, "ON_COMPLTE_CUSTOM_QUEST_EVENT");
        log->Listen(Q::ON_CHANGE_HEAD_QUEST_TOGGLE, "ON_CHANGE_HEAD_QUEST_TOGGLE");
        log->Listen(Q::ON_CHANGE_GATHER_ITEM, "ON_CHANGE_GATHER_ITEM");
        log->Listen(Q::ON_CHANGE_KILL_COUNT, "ON_CHANGE_KILL_COUNT");
        log->Listen(Q::ON_CHANGE_ISLAND, "ON_CHANGE_ISLAND");
        using W = GameObserverType::World;
        log->Listen(W::ON_CHANGE_BREAK_LIST, "ON_CHANGE_BREAK_LIST");
        log->Listen(W::ON_CHANGE_CRAFTING_QUEUE, "ON_CHANGE_CRAFTING_QUEUE");
        log->Listen(W::ON_SKIP_CRAFTING_QUEUE, "ON_SKIP_CRAFTING_QUEUE");
        log->Listen(W::ON_CHANGE_RESOURCE_RV, "ON_CHANGE_RESOURCE_RV");
        log->Listen(W::ON_CHANGE_REWARD_OBJECT, "ON_CHANGE_REWARD_OBJECT");
        log->Listen(W::ON_CHANGE_BRIDGE, "ON_CHANGE_BRIDGE");
    }
};

}  // namespace records_test
