#pragma once
// A hostile or neutral creature: patrols or sleeps at its post, chases and strikes a target
// it has (aggressive ones search for the hero; prey flee), and walks home when the target or
// its beacon is too far by path.
#include "game/characters/NPC.h"

class Enemy : public NPC {
public:
    void StateMachine() override;
};
