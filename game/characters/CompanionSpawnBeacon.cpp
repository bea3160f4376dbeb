/*
 * Keeps one companion at a time at this post. SpawnCompanion builds it from the template, records
 * it in currentCompanion and passes it a skin and the trial offer through Init. When that
 * companion is destroyed it calls RespwanCountStart, which leads back to SpawnCompanion after the
 * wait.
 */
#include "game/characters/CompanionSpawnBeacon.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBlend.h"
#include "game/characters/Companion.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/Util.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AnalyticsManager.h"

using namespace engine;

void CompanionSpawnBeacon::Start() {
    if (spawnOnAwake) SpawnCompanion();
}

void CompanionSpawnBeacon::SpawnCompanion() {
    // A body that is still there counts: only a companion whose object is gone is replaced.
    if (currentCompanion) return;
    const Template* prefab = companionPrefab.Get();
    if (!prefab) {
        Log::Error("CompanionSpawnBeacon \"{}\": no companionPrefab; nothing is spawned", GetSceneObject()->GetName());
        return;
    }
    Transform* tf = GetTransform();
    SceneObject* obj = Instantiate(prefab, tf->GetPosition(), tf->GetRotation());
    if (!obj) return;
    Companion* companion = obj->GetComponentInChildren<Companion>(true);
    if (!companion) {
        Log::Error("CompanionSpawnBeacon \"{}\": the template \"{}\" holds no Companion", GetSceneObject()->GetName(),
                   prefab->GetName());
        // The fresh object is removed again, since without a Companion nothing would track it and
        // each further try would leave one more behind.
        GetWorld().Destroy(obj);
        return;
    }
    currentCompanion = companion;
    Mesh* skin = defaultSkin.Get();
    // A random pick replaces defaultSkin only when skins has an element to give. If the result is
    // null, Init keeps the template's mesh.
    if (randomSkin)
        if (const auto* pick = Util::GetRandomElement(skins)) skin = pick->Get();
    auto* record = Companion::HeroRecord();
    // Without a save record no trial is offered, as its use could not be noted.
    const bool trial = canTrail && record && !record->GetUsedCompanionTrial();
    companion->Init(this, skin, trial, COMPANION_TYPE::NORMAL);
}

void CompanionSpawnBeacon::RespwanCountStart() {
    // A new call restarts the wait, so at most one respawn is pending.
    if (respawnTask) respawnTask->Kill();
    respawnTask = TaskUtil::TaskDelay(
        this, respwanTime,
        [this] {
            SpawnCompanion();
            AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::COMPANION, "Respawn - " + beaconGuid, true);
        },
        true);
}

void CompanionSpawnBeacon::FocusThisBeacon() {
    if (CameraManager* cam = CameraManager::Instance()) cam->SetCustomCamera(kFocusCamera, 2.5f, 1.f, static_cast<int>(CameraBlendStyle::HardOut), GetTransform());
    else Log::Error("CompanionSpawnBeacon \"{}\": no CameraManager; no focus", GetSceneObject()->GetName());
    if (Companion* c = currentCompanion.Get()) c->Hello();
}
