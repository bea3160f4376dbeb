#pragma once
// A helper that follows, gathers and fights beside the hero. Its hiring, following and work
// are still to come; kills it lands are credited like the hero's.
#include "game/characters/NPC.h"

class Companion : public NPC {
public:
    void StateMachine() override {}
};
