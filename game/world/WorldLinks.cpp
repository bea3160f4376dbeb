/*
 * Fills the static hooks of the world code, the portal lookup and the pool with functions that
 * forward to the hero, the beacons, the screen fade and the portals. The functions capture nothing
 * and look up what they need on each call, so they can be installed before a hero or a scene
 * exists. Where there is no player manager, the hero hooks do nothing or answer null or false.
 */
#include "game/world/WorldLinks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/ItemManager.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/ObtainableItem.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/WorldPortalLookup.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/UIManager.h"
#include "game/world/TransportLink.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldPortal.h"
#include "game/world/WorldSeams.h"

namespace {
// Null without a player manager, and the manager's own answer may be null too, so each hook tests
// the result.
PlayerMovement* Movement() { return PlayerManager::InstanceExist() ? PlayerManager::Instance()->Movement() : nullptr; }
}  // namespace

void InstallWorldLinks() {
    WorldSeams::heroTransform = []() -> engine::Transform* {
        if (!PlayerManager::InstanceExist()) return nullptr;
        Player* hero = PlayerManager::Instance()->player();
        return hero ? hero->GetTransform() : nullptr;
    };
    WorldSeams::setTransporting = [](bool value) {
        if (PlayerMovement* m = Movement()) m->SetTransporting(value);
    };
    WorldSeams::isTransporting = [] {
        PlayerMovement* m = Movement();
        return m && m->IsTransporting();
    };
    WorldSeams::warp = [](const engine::Vector3& p) {
        if (PlayerMovement* m = Movement()) m->Warp(p);
    };
    WorldSeams::animationTrigger = [](const std::string& name) {
        if (PlayerMovement* m = Movement()) m->AnimationTrigger(name);
    };
    WorldSeams::stopSavePlayerPosition = [] {
        if (PlayerManager::InstanceExist()) PlayerManager::Instance()->StopSavePlayerPosition();
    };
    // A null result is passed on; the reward chest stops throwing models when it gets one.
    WorldSeams::generateDummyItem = [](int id, const engine::Vector3& p) -> engine::SceneObject* {
        ObtainableItem* item = ItemManager::Instance()->GenerateDummyItem(id, p, false);
        return item ? item->GetSceneObject() : nullptr;
    };
    WorldSeams::spawnBeacons = [](engine::SceneObject* root) {
        for (NPCBeacon* beacon : root->GetComponentsInChildren<NPCBeacon>(true)) beacon->SpawnNPC();
        // Goes through the seam instead of repeating the loop, so both hooks share one way of
        // spawning companions.
        WorldSeams::SpawnCompanionBeacons(root);
    };
    WorldSeams::spawnCompanionBeacons = [](engine::SceneObject* root) {
        for (CompanionSpawnBeacon* beacon : root->GetComponentsInChildren<CompanionSpawnBeacon>(true))
            beacon->SpawnCompanion();
    };
    // The callback has to run even without a UI, because a portal loads its target scene in it. In
    // that case it runs at once, inside this call.
    WorldSeams::screenFadeIn = [](std::function<void()> onCovered) {
        if (UIManager* ui = UIManager::Instance()) ui->ScreenFadeIn(std::move(onCovered));
        else if (onCovered) onCovered();
    };
    // Only lists the objects whose beacons have startSpawn set; nothing is spawned here.
    WorldContentCheck::startSpawnBeacons = [](engine::SceneObject* root) {
        std::vector<engine::SceneObject*> out;
        for (NPCBeacon* beacon : root->GetComponentsInChildren<NPCBeacon>(true))
            if (beacon->startSpawn) out.push_back(beacon->GetSceneObject());
        return out;
    };
    // An unknown name gives nullopt and not a zero vector, which could be a real place in the
    // scene.
    WorldPortalLookup::find = [](const std::string& name) -> std::optional<engine::Vector3> {
        if (WorldPortal* portal = WorldPortal::FindPortal(name)) return portal->GetWorldPosition();
        return std::nullopt;
    };
    // A portal sets the hero down itself before cleaning the pool; this hook covers a clean-up
    // started from elsewhere.
    ObjectPool::beforeCleanTempRoot = [] { TransportLink::DetachHeroFromRaft(); };
}
