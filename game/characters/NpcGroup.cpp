#include "game/characters/NpcGroup.h"

#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"

void NpcGroup::GroupTargeting(NPCObject* target) {
    for (const auto& r : npcGroup) {
        NPCBeacon* beacon = r.Get();
        if (!beacon) continue;
        if (NPC* npc = beacon->GetSpawnedNPC()) npc->GroupTargeting(target);
    }
}
