#pragma once
// The calls the world objects make into the hero, the flying item models, the creatures'
// beacons and the screen fade. Those live in layers built beside or above this one, so each is
// a hook that they fill when they start; until then the defaults keep the world working on its
// own (no hero, no models, nothing spawned, the fade covers at once).
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}

struct WorldSeams {
    // PlayerManager.Instance.player's transform, or nullptr while there is no hero; unset, the
    // HeroLocator's hero.
    static inline std::function<engine::Transform*()> heroTransform;
    // PlayerMovement: SetTransporting, whether it is set, Warp, AnimationTrigger.
    static inline std::function<void(bool)> setTransporting;
    static inline std::function<bool()> isTransporting;
    static inline std::function<void(const engine::Vector3&)> warp;
    static inline std::function<void(const std::string&)> animationTrigger;
    // PlayerManager.StopSavePlayerPosition.
    static inline std::function<void()> stopSavePlayerPosition;
    // ItemManager.GenerateDummyItem(id, position, rigid = false): a display-only model, active,
    // that the caller returns to the pool; nullptr when none could be made.
    static inline std::function<engine::SceneObject*(int id, const engine::Vector3& position)> generateDummyItem;
    // Every NPCBeacon under `root` (inactive ones too) spawns its creature and every
    // CompanionSpawnBeacon its companion.
    static inline std::function<void(engine::SceneObject* root)> spawnBeacons;
    // CompanionSpawnBeacon.SpawnCompanion on every companion beacon under `root`.
    static inline std::function<void(engine::SceneObject* root)> spawnCompanionBeacons;
    // UIManager.ScreenFadeIn(onCovered) of the current scene.
    static inline std::function<void(std::function<void()> onCovered)> screenFadeIn;

    static engine::Transform* HeroTransform();
    static void SetTransporting(bool value) {
        if (setTransporting) setTransporting(value);
    }
    static bool IsTransporting() { return isTransporting && isTransporting(); }
    static void Warp(const engine::Vector3& position);
    static void AnimationTrigger(const std::string& name) {
        if (animationTrigger) animationTrigger(name);
    }
    static void StopSavePlayerPosition() {
        if (stopSavePlayerPosition) stopSavePlayerPosition();
    }
    static engine::SceneObject* GenerateDummyItem(int id, const engine::Vector3& position) {
        return generateDummyItem ? generateDummyItem(id, position) : nullptr;
    }
    static void SpawnBeacons(engine::SceneObject* root) {
        if (spawnBeacons && root) spawnBeacons(root);
    }
    static void SpawnCompanionBeacons(engine::SceneObject* root) {
        if (spawnCompanionBeacons && root) spawnCompanionBeacons(root);
    }
    // Without a screen manager the scene change goes on at once.
    static void ScreenFadeIn(std::function<void()> onCovered) {
        if (screenFadeIn) screenFadeIn(std::move(onCovered));
        else if (onCovered) onCovered();
    }
    // Back to the defaults (tests).
    static void Reset() {
        heroTransform = nullptr;
        setTransporting = nullptr;
        isTransporting = nullptr;
        warp = nullptr;
        animationTrigger = nullptr;
        stopSavePlayerPosition = nullptr;
        generateDummyItem = nullptr;
        spawnBeacons = nullptr;
        spawnCompanionBeacons = nullptr;
        screenFadeIn = nullptr;
    }
};
