/*
 * Turns a stat asset into an NPC in the scene. The first spawn and the delayed one both pass
 * through SpawnNPC into SpawnAt, which builds the object from the asset's template, gives it its
 * stats and this beacon as home, and records it in spawnedNPC. A group reaches the NPC through
 * that record, so it follows the latest successful spawn.
 */
#include "game/characters/NPCBeacon.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/NPC.h"
#include "game/characters/NpcGroup.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/TaskUtil.h"

using namespace engine;

void NPCBeacon::Start() {
    if (startSpawn) SpawnNPC();
}

void NPCBeacon::SpawnNPC() {
    Transform* tf = GetTransform();
    SpawnAt(tf->GetPosition(), tf->GetRotation());
}

NPC* NPCBeacon::SpawnAt(const Vector3& position, const Quaternion& rotation) {
    NPCScriptableObject* data = npc.Get();
    if (!data) {
        Log::Error("해당 ID에 해당하는 NPC가 없습니다.");
        return nullptr;
    }
    const Template* prefab = data->Prefab.Get();
    if (!prefab) {
        Log::Error("NPCBeacon \"{}\": the stat asset \"{}\" names no Prefab; nothing is spawned", GetSceneObject()->GetName(),
                   data->GetName());
        return nullptr;
    }
    SceneObject* obj = Instantiate(prefab, position, rotation);
    if (!obj) return nullptr;
    NPC* spawned = obj->GetComponentInChildren<NPC>(true);
    if (!spawned) {
        Log::Error("NPCBeacon \"{}\": the template \"{}\" holds no NPC", GetSceneObject()->GetName(), prefab->GetName());
        return nullptr;
    }
    // Must happen before the NPC's Start, which relies on the stats and the home being set.
    spawned->InitStat(data, this);
    spawnedNPC = spawned;
    return spawned;
}

void NPCBeacon::Respawn() {
    if (!respawnable) return;
    TaskUtil::TaskDelay(this, respawnTime, [this] {
        // Spawning comes before the pool checks, so a missing pool or effect costs only the dust.
        SpawnNPC();
        ObjectPool* pool = ObjectPool::Instance();
        if (!pool) return;
        SceneObject* dust = pool->GetPool(kDustPath);
        if (!dust) return;
        dust->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (auto* p = dust->GetComponentInChildren<ParticleSystem>()) p->Play();
        pool->AddPool(dust, kDustTime);
    });
}

void NPCBeacon::GroupTargeting(NPCObject* target) {
    if (NpcGroup* group = npcGroups.Get()) group->GroupTargeting(target);
}
