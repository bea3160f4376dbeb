#pragma once
// A spirit: searches for the hero alone, keeps a living target until the leash sends it home
// (straight-line distances), chases and strikes with the creatures' melee, and shows its
// "Die" face once dead.
#include "game/characters/Enemy.h"

class IronSpirit : public Enemy {
public:
    static constexpr float BEACON_REACHED = 1.f;

    void StartSearching() override;
    void StateMachine() override;
};
