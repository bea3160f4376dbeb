#pragma once
// The hero's automatic actions and equipment: equips what the save names at set-up and
// answers the chest armour's value for the damage the hero takes.
#include <string>

#include "engine/core/Component.h"
#include "game/characters/IAttackTriggerController.h"

class PlayerAttack : public engine::Behaviour, public IAttackTriggerController {
public:
    // Equips the saved sword, pickaxe, axe and chest armour.
    void Init();
    // The Armor of the equipped chest armour (the saved one); 0 while it has no asset.
    int GetArmor() const;

    void AttackTriggerOn() override;
    void AttackTriggerOff() override;
    void CustomAnimationEvent(const std::string& eventString) override;
};
