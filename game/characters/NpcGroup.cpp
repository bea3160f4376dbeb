/*
 * Links beacons to their group and spreads a target through it. Awake writes the back reference
 * that a beacon's GroupTargeting needs to reach this group, which then hands the target to each
 * member's spawned NPC.
 */
#include "game/characters/NpcGroup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"

void NpcGroup::Awake() {
    for (const auto& r : npcGroup) {
        NPCBeacon* beacon = r.Get();
        if (!beacon) continue;
        NpcGroup* other = beacon->npcGroups.Get();
        // With two groups claiming one beacon, the first to get here keeps it.
        if (!other) beacon->npcGroups = this;
        else if (other != this)
            engine::Log::Error("NpcGroup \"{}\": the beacon \"{}\" belongs to the group \"{}\" already", groupName,
                               beacon->GetSceneObject()->GetName(), other->groupName);
    }
}

void NpcGroup::GroupTargeting(NPCObject* target) {
    for (const auto& r : npcGroup) {
        NPCBeacon* beacon = r.Get();
        if (!beacon) continue;
        if (NPC* npc = beacon->GetSpawnedNPC()) npc->GroupTargeting(target);
    }
}
