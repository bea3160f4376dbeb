#pragma once
// What a collider in reach is to the hero and the companions: a breakable resource, an
// enemy, or nothing. Found once per collider and kept (by handles, so a destroyed collider
// or component is found again; a component added to a live object later is not seen),
// because the reach trigger asks about every collider in it
// on every physics step and the choice asks again after every frame.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

class Enemy;
class IBreakableResource;

struct ReachTarget {
    IBreakableResource* resource = nullptr;
    Enemy* enemy = nullptr;

    static ReachTarget Of(engine::Collider* collider);
};
