#pragma once
// A spawn point: makes its NPC at its own pose, again respawnTime after every death (on a
// timer of its own, so a beacon switched off or destroyed spawns nothing more), with a puff
// of dust. A beacon in a group passes an attacker to the whole group.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/NPCScriptableObject.h"

class NPC;
class NpcGroup;
class NPCObject;

class NPCBeacon : public engine::Behaviour {
public:
    static constexpr const char* kDustPath = "Particle/FX_ShardRock_Dust_End_01";
    static constexpr float kDustTime = 3.f;

    engine::Ref<NPCScriptableObject> npc;
    bool startSpawn = false;
    engine::Ref<NPC> spawnedNPC;
    bool respawnable = true;
    float respawnTime = 5.f;
    engine::Ref<NpcGroup> npcGroups;

    template <class A>
    void Fields(A& a) {
        a("npc", npc)("startSpawn", startSpawn)("respawnable", respawnable)("respawnTime", respawnTime)(
            "npcGroups", npcGroups);
    }

    void Start() override;
    void SpawnNPC();
    // SpawnNPC at another pose (a summon altar's point); the spawned NPC, or nullptr after one
    // error.
    NPC* SpawnAt(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Respawn();
    void GroupTargeting(NPCObject* target);

    NPC* GetSpawnedNPC() const { return spawnedNPC.Get(); }
};
