/*
 * The player's saved position, status, equipment, level and skins, changed through the Controller.
 * A typical setter writes the record, saves it and then raises its GameObserver event, in that
 * order, so listeners that read the record see the new values. Some setters raise no event.
 * Equipment is stored as IDs and resolved to assets when read, and calls to the screens and the
 * hero go out through RecordSeams.
 */
#include "game/records/PlayerSaveData.h"

#include "engine/core/World.h"
#include "game/characters/CharacterTypes.h"
#include "game/foundation/GameObserver.h"
#include "game/records/RecordSeams.h"
#include "game/records/SaveInventoryData.h"
#include "game/save/SaveExtension.h"
#include "game/save/SaveManager.h"

using engine::Log;
using Player = GameObserverType::Player;

namespace {
void Raise(Player key) { GameObserver::Instance()->Call(key); }
bool InTable(int level) { return level >= 1 && level <= PlayerSaveData::kMaxLevel; }
}  // namespace

// A level outside the table is reported but kept as loaded. GetExp has its own range check for
// that reason: the level is the index into requiredEXP.
void DLevel::Init(const DataSnapshot& data) {
    DInt::Init(data);
    if (!InTable(Value))
        Log::Error("Player/Level: the cloud holds level {}, outside 1..{}; no experience is added until the level is set",
                   Value, PlayerSaveData::kMaxLevel);
}

PlayerSaveData::PlayerSaveData() {
    // Start positions for the two scene names that ResetPlayerPosition also writes, so lookups for
    // either find an entry before anything has been saved.
    playerPosition.BaseSet("Intro", std::make_shared<DVector3>(kIntroPosition));
    playerPosition.BaseSet("Game", std::make_shared<DVector3>(kGamePosition));
}

// The controller works directly on this object through the pointer it is given, so the record has
// to outlive it.
std::unique_ptr<ISaveDataClassController> PlayerSaveData::GetController() { return std::make_unique<Controller>(this); }

// Treats an unknown ID as an error. Use FindCurrentEquipment where an empty slot is a normal case.
Equipment* PlayerSaveData::GetEquipmentData(int id) {
    if (Equipment* e = CharacterResources::GetEquipment(id)) return e;
    Log::Error("해당되는 ID의 장비를 찾지 못했습니다.");
    Log::Debug("PlayerSaveData.GetEquipmentData: no equipment has the ID {}", id);
    return nullptr;
}

using C = PlayerSaveData::Controller;

// ---- position ----

void C::SavePlayerPositon(float x, float y, float z) {
    std::string scene = engine::World::HasCurrent() ? engine::World::Current().GetActiveScene().name : std::string();
    // A new wrapper, not a new text: readers always go through the record.
    data->playerScene = DString(scene);
    // The scene's name is the key, so each scene keeps its own last position, and
    // GetLastestSavedPositon has to be asked with the same name.
    data->playerPosition.Set(scene, DVector3(x, y, z));
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Player::ON_PLAYER_POSITION_CHANGE);
}

engine::Vector3 C::GetLastestSavedPositon(const std::string& scene) const {
    if (const DVector3* p = data->playerPosition.TryGet(scene)) return p->Value;
    Log::Error("PlayerSaveData: no saved position for the scene \"{}\"; the respawn position is used", scene);
    return GetRespawnData().first;
}

std::string C::GetLastestSavedScene() const { return data->playerScene.Value.value_or(""); }

void C::SetLastestScene(const std::string& value) {
    data->playerScene.Value = value;
    SaveExtension::SaveOnlyDatabase(*data);
}

// Both scenes go back to their start positions whatever `scene` is; the argument only sets which
// scene is recorded as the last one.
void C::ResetPlayerPosition(const std::string& scene) {
    data->playerPosition.Set("Game", DVector3(kGamePosition));
    data->playerPosition.Set("Intro", DVector3(kIntroPosition));
    data->playerScene.Value = scene;
    SaveExtension::SaveOnlyDatabase(*data);
}

void C::SetRevive(bool value) {
    data->revive = value;
    ResetPlayerPosition("Game");
    // ResetPlayerPosition has already saved once, but before this line. The refilled health
    // reaches storage only through the save that follows, so that save cannot be dropped as a
    // repeat.
    data->playerCurrentHp.Value = data->playerMaxHp.Value;
    SaveExtension::SaveWithDatabase(*data);
}

// ---- status ----

void C::SavePlayerStatus(const PlayerStatus& p) {
    // All six values are copied before the single save and the single event, so a listener does
    // not see a half-updated status.
    data->playerMaxHp.Value = p.maxHp;
    data->playerCurrentHp.Value = p.currentHp;
    data->playerMaxHunger.Value = p.maxHunger;
    data->playerCurrentHunger.Value = p.currentHunger;
    data->playerMaxStamina.Value = p.maxStamina;
    data->playerCurrentStamina.Value = p.currentStamina;
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Player::ON_PLAYER_STATUS_CHANGE);
}

void C::HungerSystemApply() {
    // The flag is set and saved before the event and the screen call, so code reacting to either
    // already finds the system applied.
    data->_hungerSystemApply.Value = true;
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Player::ON_APPLY_HUNGER_SYSTEM);
    RecordSeams::ShowAlwaysViewUI("UI/HungerUI");
    // Hunger begins partly used: with a maximum of 100, 50 is consumed. This runs last, after the
    // event and the request for the hunger display.
    RecordSeams::ConsumeHunger(data->playerMaxHunger.Value / 2);
}

void C::StaminaSystemApply() {
    data->_staminaSystemApply.Value = true;
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Player::ON_APPLY_STAMINA_SYSTEM);
    RecordSeams::ShowAlwaysViewUI("UI/StaminaUI");
}

// ---- equipment ----

DInt* C::Slot(EquipmentType type) const {
    switch (type) {
        case EquipmentType::SWORD: return &data->currentSwordID;
        case EquipmentType::PICKAXE: return &data->currentPickaxeID;
        case EquipmentType::AXE: return &data->currentAxeID;
        case EquipmentType::CHEST: return &data->currentChestArmorID;
        default: return nullptr;
    }
}

void C::SavePlayerCurrentEquipment(EquipmentType type, int id) {
    if (DInt* slot = Slot(type)) slot->Value = id;
    else {
        Log::Error("해당되는 장비 타입이 없습니다.");
        Log::Debug("PlayerSaveData.SavePlayerCurrentEquipment: {} has no slot", engine::EnumToString(type));
    }
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Player::ON_PLAYER_EQUIPMENT_CHANGE);
}

// The reporting lookup: a type without a slot is logged here, and an ID with no asset is logged by
// GetEquipmentData.
Equipment* C::GetCurrentEquipmentData(EquipmentType type) const {
    DInt* slot = Slot(type);
    if (!slot) {
        Log::Error("해당되는 타입의 장비가 없습니다.");
        Log::Debug("PlayerSaveData.GetCurrentEquipmentData: {} has no slot", engine::EnumToString(type));
        return nullptr;
    }
    return GetEquipmentData(slot->Value);
}

// The quiet counterpart of GetCurrentEquipmentData: ID 0 means an empty slot, and null comes back
// without a log line.
Equipment* C::FindCurrentEquipment(EquipmentType type) const {
    const DInt* slot = Slot(type);
    return slot && slot->Value != 0 ? CharacterResources::GetEquipment(slot->Value) : nullptr;
}

// 0 means either an empty slot or a type that has no slot; the two cannot be told apart here.
int C::CurrentEquipmentId(EquipmentType type) const {
    const DInt* slot = Slot(type);
    return slot ? slot->Value : 0;
}

// Only answers whether the inventory holds the next tier's recipe; nothing is consumed or
// equipped. The recipe is read from the next equipment, not from the current one.
bool C::CheckPossibleUpgradeNextEquipment(EquipmentType type) const {
    Equipment* current = GetCurrentEquipmentData(type);
    if (!current) return false;  // already reported
    Equipment* next = current->NextEquipment.Get();
    if (!next) return false;  // the top tier
    return CheckPossibleUpgradeFromRecipe(next->Recipe);
}

bool C::CheckPossibleUpgradeFromRecipe(const std::vector<ItemStack>& request) const {
    auto* inventory = SaveManager::Instance()->InventoryController();
    // Lines naming one item are checked as their sum.
    return inventory && inventory->ContainItems(request);
}

void C::SetIntro(bool value) {
    data->intro.Value = value;
    SaveExtension::SaveOnlyDatabase(*data);
}

// ---- level and experience ----

void C::SetPlayerLevel(int level) {
    // Experience counts from the start of the current level, so setting a level clears it.
    // Anything to be carried over must be read before this call, as GetExp does.
    data->playerExp.Value = 0;
    data->playerLevel.Value = level;
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Player::ON_PLAYER_LEVEL_CHANGE);
}

void C::SetPlayerExp(int exp) {
    data->playerExp.Value = exp;
    SaveExtension::SaveOnlyDatabase(*data);
    Raise(Player::ON_PLAYER_EXP_CHANGE);
}

// Adds experience and climbs as many levels as it pays for. Supposing level 1 needs 100 and level
// 2 needs 150, a player at level 1 with 80 who gains 200 has 280: 180 is left at level 2, then 30
// at level 3. Each level gained saves and raises its own event.
void C::GetExp(int exp) {
    // The last level takes no more; a level outside the table (reported at load) neither.
    if (GetPlayerLevel() < 1 || GetPlayerLevel() >= kMaxLevel) return;
    while (exp + GetPlayerExp() >= requiredEXP[GetPlayerLevel()]) {
        // Both values are taken before SetPlayerLevel, which clears the stored experience and
        // moves the table index to the next level.
        const int need = requiredEXP[GetPlayerLevel()];
        const int had = GetPlayerExp();
        SetPlayerLevel(GetPlayerLevel() + 1);
        exp = exp + had - need;
        if (GetPlayerLevel() >= kMaxLevel) return;  // the rest is dropped
    }
    // After a level-up the stored experience is 0 and exp holds the remainder; without one, the
    // gain is added to what was there. The same sum serves both cases.
    SetPlayerExp(exp + GetPlayerExp());
}

// ---- skins and the companion trial ----

void C::AcquireNewPlayerSkin(const std::string& guid) {
    // Adds without looking for an existing entry; ChangePlayerSkin checks ownership before it
    // calls this.
    data->ownedSkins.Add(DString(guid));
    SaveExtension::SaveWithDatabase(*data);
}

void C::ChangePlayerSkin(const std::string& guid) {
    data->playerSkin.Value = guid;
    // Choosing a skin that is not owned also grants it, so the skin being worn is in the owned
    // list too. Any price or unlock condition has to be settled before this call.
    if (!CheckOwnedSkin(guid)) AcquireNewPlayerSkin(guid);
    SaveExtension::SaveWithDatabase(*data);
}

void C::UseCompanionTrial() {
    data->usedTrial.Value = true;
    SaveExtension::SaveWithDatabase(*data);
}
