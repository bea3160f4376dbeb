#include "game/characters/PlayerAttack.h"

void PlayerAttack::Init() {}

int PlayerAttack::GetArmor() const { return 0; }

void PlayerAttack::AttackTriggerOn() {}

void PlayerAttack::AttackTriggerOff() {}

void PlayerAttack::CustomAnimationEvent(const std::string&) {}
