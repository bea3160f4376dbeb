#pragma once
// A companion's post on an island: spawns one when its last companion is gone, again
// respwanTime after each one ends, and offers the free trial where canTrail is set.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/TaskUtil.h"

class Companion;

class CompanionSpawnBeacon : public engine::Behaviour {
public:
    static constexpr const char* kFocusCamera = "QuestNavigationCamera";

    std::string beaconGuid;
    engine::Ref<engine::Template> companionPrefab;
    float respwanTime = 15.f;
    bool randomSkin = true;
    engine::Ref<engine::Mesh> defaultSkin;
    std::vector<engine::Ref<engine::Mesh>> skins;
    bool canTrail = false;
    bool spawnOnAwake = false;
    engine::Ref<Companion> currentCompanion;

    template <class A>
    void Fields(A& a) {
        a("beaconGuid", beaconGuid)("companionPrefab", companionPrefab)("respwanTime", respwanTime)(
            "randomSkin", randomSkin)("defaultSkin", defaultSkin)("skins", skins)("canTrail", canTrail)(
            "spawnOnAwake", spawnOnAwake);
    }

    void Start() override;
    void SpawnCompanion();
    void RespwanCountStart();
    const std::string& GetGuid() const { return beaconGuid; }
    void FocusThisBeacon();
    Companion* GetCompanion() const { return currentCompanion.Get(); }

private:
    std::shared_ptr<TaskUtil::DelayTaskMethod> respawnTask;
};
