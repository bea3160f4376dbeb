/*
 * Fills a table of callbacks and moves it into the cloud manager, which can then reach the records
 * without knowing their types. A callback looks its record up when it runs, so no controller
 * pointer is kept between calls. When a record is missing, the getters answer with a neutral value
 * and the setters do nothing. The progress reset goes through the same table.
 */
#include "game/startup/StartupLinks.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "game/characters/Item.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveDatabase.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveWorldCollectData.h"
#include "game/save/DatabaseManager.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIManager.h"
#include "game/world/QuestManager.h"

using namespace engine;

// The login callbacks below cast between the two enums by value, so renumbering one alone would
// silently turn one login type into another. A type added to both enums needs its own line here.
static_assert(static_cast<int>(SaveDatabase::LoginType::NONE) == static_cast<int>(AccountLoginType::NONE) &&
              static_cast<int>(SaveDatabase::LoginType::GUEST) == static_cast<int>(AccountLoginType::GUEST) &&
              static_cast<int>(SaveDatabase::LoginType::GOOGLE) == static_cast<int>(AccountLoginType::GOOGLE) &&
              static_cast<int>(SaveDatabase::LoginType::APPLE) == static_cast<int>(AccountLoginType::APPLE),
              "the road reads the account's login type by number");

namespace {

// A SaveManager must exist by the time these run. The controller it returns may be null, so
// callers test it.
SaveDatabase::Controller* Account() { return SaveManager::Instance()->DatabaseController(); }
PlayerSaveData::Controller* Player() { return SaveManager::Instance()->PlayerController(); }

// Resets one record after another, each behind its own null check, so a missing record does not
// keep the others from being reset. The account's user ID and login type are not touched.
void ResetProgress() {
    SaveManager* save = SaveManager::Instance();
    if (auto* p = Player()) {
        p->ResetPlayerPosition("Intro");
        p->SetIntro(false);
    }
    if (auto* inventory = save->InventoryController()) inventory->ResetData();
    if (auto* collect = save->WorldCollectController()) collect->ResetData();
    if (auto* quest = save->QuestController()) {
        // The function is tested first because calling an empty std::function throws. An unset
        // function and an island without a root quest both end as an empty string, and so in the
        // warning.
        const std::string root = StartupLinks::rootQuestGuid ? StartupLinks::rootQuestGuid(IslandType::FOREST) : "";
        if (!root.empty()) quest->SetQuest(root, IslandType::FOREST);
        else Log::Warning("[DB] Migration: no quest chain to name the first FOREST quest; the current one stays");
    }
    if (auto* a = Account()) a->SetPlayTime(0);
}

}  // namespace

void StartupLinks::Install() {
    // The chain is asked when the reset runs, not now. A missing root quest becomes the empty
    // string that ResetProgress takes as "keep the current quest".
    rootQuestGuid = [](IslandType island) { return QuestManager::GetRootQuestGuid(island).value_or(""); };
    SaveAccount a;
    a.getLoginType = [] {
        auto* c = Account();
        return c ? static_cast<AccountLoginType>(c->GetLoginType()) : AccountLoginType::NONE;
    };
    a.getUserID = []() -> std::optional<std::string> {
        auto* c = Account();
        return c ? c->GetUserID() : std::nullopt;
    };
    a.setUserID = [](const std::string& id) {
        if (auto* c = Account()) c->SetUserID(id);
    };
    a.setLoginType = [](AccountLoginType type) {
        if (auto* c = Account()) c->SetLoginType(static_cast<SaveDatabase::LoginType>(type));
    };
    a.getVersion = [] {
        auto* c = Account();
        return c ? c->GetVersion() : std::string();
    };
    a.setVersion = [](const std::string& v) {
        if (auto* c = Account()) c->SetVersion(v);
    };
    a.updateDeviceID = [] {
        if (auto* c = Account()) c->UpdateDeviceID();
    };
    a.resetProgress = &ResetProgress;
    a.latestSavedScene = [] {
        auto* p = Player();
        // Without a player record the answer is the same scene that ResetProgress sends the player
        // to.
        return p ? p->GetLastestSavedScene() : std::string("Intro");
    };
    a.introSeen = [] {
        auto* p = Player();
        return p && p->GetIntro();
    };
    a.giveEveryItem = [](int count) {
        auto* inventory = SaveManager::Instance()->InventoryController();
        if (!inventory) return;
        // Goes over the item assets, not over the inventory's contents, so items the player has
        // never held are included.
        for (Item* item : Resources::LoadAll<Item>("Item"))
            if (item) inventory->GetItem(item->ID, count);
    };
    // The table is moved away here, so a new callback must be set above this line.
    DatabaseManager::SetAccount(std::move(a));
    // The another-device notice needs the game's screen manager; on the loading screen there
    // is none, and only the cloud writes stop.
    DatabaseManager::SetScreenShower([](const std::string& path) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowScreen(path);
    });
}
