/*
 * Answers the hero's armour from the saved chest armour id, looked up on each call, so a change in
 * the record counts from the next hit that Player::TakeDamage works out.
 */
#include "game/characters/PlayerAttack.h"

#include "game/characters/CharacterTypes.h"
#include "game/characters/Equipment.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"

void PlayerAttack::Init() {}

int PlayerAttack::GetArmor() const {
    SaveManager* saves = SaveManager::Instance();
    // Without save records the hero simply has no armour.
    if (!saves->GetSaveData<PlayerSaveData>()) return 0;
    // Silent: a chest armour id without its asset counts as none.
    const Equipment* chest = CharacterResources::GetEquipment(saves->PlayerController()->GetChestArmorId());
    return chest ? chest->Armor : 0;
}

void PlayerAttack::AttackTriggerOn() {}

void PlayerAttack::AttackTriggerOff() {}

void PlayerAttack::CustomAnimationEvent(const std::string&) {}
