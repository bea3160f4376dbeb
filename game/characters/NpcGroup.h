#pragma once
// Beacons whose NPCs turn together on whoever strikes one of them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class NPCBeacon;
class NPCObject;

class NpcGroup : public engine::Behaviour {
public:
    std::string groupName;
    std::vector<engine::Ref<NPCBeacon>> npcGroup;

    template <class A>
    void Fields(A& a) {
        a("groupName", groupName)("npcGroup", npcGroup);
    }

    // Each member beacon learns its group (what the level tools write into the beacons);
    // a beacon already in another group keeps it, with one error.
    void Awake() override;
    // Every member beacon's living NPC takes `target` when it has none.
    void GroupTargeting(NPCObject* target);
};
