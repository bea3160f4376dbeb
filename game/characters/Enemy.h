#pragma once
// A hostile or neutral creature. Its state machine (patrol, chase, attack, return) is still
// to come: for now it stands where it was spawned and takes hits like every NPC.
#include "game/characters/NPC.h"

class Enemy : public NPC {
public:
    void StateMachine() override {}
};
