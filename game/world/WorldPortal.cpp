/*
 * Decides when the hero may leave through a portal and carries out the departure. Awake settles
 * the lock from the world record and listens for later breaks; OnTriggerEnter calls Enter only
 * when the portal is unlocked, unused and not still waiting for a hero who began inside it. That
 * wait, kept in heroInsideAtStart and ended when he steps out, stops an arriving hero from being
 * sent straight on. Enter saves first and leaves the loading to the fade's callback.
 */
#include "game/world/WorldPortal.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameObserver.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/world/TransportLink.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

// The offset is added along the world axes, so turning or scaling the portal does not move it: a
// portal at (10, 0, 4) with offset (0, 0, 2) gives (10, 0, 6).
Vector3 WorldPortal::GetWorldPosition() const { return GetTransform()->GetPosition() + safePosition; }

WorldPortal* WorldPortal::FindPortal(const std::string& name) {
    if (!World::HasCurrent()) return nullptr;
    Scene& scene = World::Current().GetActiveScene();
    for (Transform* root : scene.roots)
        for (WorldPortal* p : root->GetSceneObject()->GetComponentsInChildren<WorldPortal>(true))
            if (p->portalName == name) return p;
    return nullptr;
}

void WorldPortal::Awake() {
    awakeFrame = GetWorld().GetTime().frameCount;
    const std::string name = WorldContentCheck::PathOf(GetSceneObject());
    if (const Collider* trigger = GetComponent<Collider>()) {
        const Vector3 safe = GetWorldPosition();
        // ClosestPoint returns the point itself when it lies inside the collider, so a distance
        // near zero means inside. Arriving heroes are placed here and would touch the trigger at
        // once.
        if (math::Distance(trigger->ClosestPoint(safe), safe) < 1e-4f)
            Log::Error("{}: the portal's safe point lies inside its own trigger; move it out", name);
    }
    if (isUnlock) {
        if (WorldEnviromentObject* blocker = unlockEnviroment.Get()) blocker->GetSceneObject()->SetActive(false);
    } else if (!unlockEnviroment) {
        Log::Error("{}: the portal is locked and has no blocker to break; it stays locked", name);
    } else if (SaveWorldData::Controller* record = WorldRecords::World()) {
        // Catches a blocker broken in an earlier visit, for which no new announcement will come.
        // Without a record the portal stays locked.
        isUnlock = record->ContainBreakObject(unlockEnviroment->guid);
    }
    GameObserverStatic::SetListener(this, GameObserverType::World::ON_CHANGE_BREAK_LIST, [this] { OnBreakListChanged(); });
    heroInsideAtStart = HeroInside();
}

void WorldPortal::Start() {
    // The hero is placed when the scene starts, possibly after this portal woke.
    if (HeroInside()) heroInsideAtStart = true;
}

bool WorldPortal::HeroInside() const {
    const Collider* trigger = GetComponent<Collider>();
    Transform* hero = WorldSeams::HeroTransform();
    if (!trigger || !hero) return false;
    const Vector3 p = hero->GetPosition();
    return math::Distance(trigger->ClosestPoint(p), p) < 1e-4f;
}

void WorldPortal::OnBreakListChanged() {
    // The announcement does not say what was broken, so a portal that is still locked looks up its
    // own blocker's GUID.
    if (isUnlock) return;
    WorldEnviromentObject* blocker = unlockEnviroment.Get();
    SaveWorldData::Controller* record = WorldRecords::World();
    if (blocker && record && record->ContainBreakObject(blocker->guid)) Unlock();
}

void WorldPortal::Unlock() {
    if (WorldEnviromentObject* blocker = unlockEnviroment.Get()) blocker->GetSceneObject()->SetActive(false);
    isUnlock = true;
}

void WorldPortal::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    // A contact in the first steps of the scene is a hero who was already standing here.
    if (GetWorld().GetTime().frameCount <= awakeFrame + 1) heroInsideAtStart = true;
    // If Awake ran in frame 100, a contact in frame 100 or 101 counts as standing here and one in
    // frame 102 as walking in. The hero who was standing here must step out and come back to use
    // the portal.
    if (heroInsideAtStart || !isUnlock || isTriggered) return;
    Enter();
}

void WorldPortal::OnTriggerExit(Collider* other) {
    if (other && other->CompareTag("Player")) heroInsideAtStart = false;
}

void WorldPortal::Enter() {
    // Nothing in this class clears the flag, so another contact during the fade cannot start a
    // second departure.
    isTriggered = true;
    // Comes before the save below, so that the hero's regular position saving does not replace the
    // safe point.
    WorldSeams::StopSavePlayerPosition();
    if (PlayerSaveData::Controller* player = WorldRecords::Player()) {
        const Vector3 safe = GetWorldPosition();
        player->SavePlayerPositon(safe.x, safe.y, safe.z);
        player->SetPortal(sceneTargetPortal);
    }
    // The callback may run after the fade, so it holds a copy of the name and does not touch the
    // portal.
    const std::string scene = sceneName;
    WorldSeams::ScreenFadeIn([scene] {
        // The hero must be off the raft before the pool takes the raft back.
        TransportLink::DetachHeroFromRaft();
        if (ObjectPool* pool = ObjectPool::Instance()) pool->CleanTempRoot();
        if (World::HasCurrent()) World::Current().GetSystem<SceneManager>().LoadSceneAsync(scene);
    });
    onEnterEvent.Invoke();
}
