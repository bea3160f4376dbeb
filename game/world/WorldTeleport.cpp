/*
 * Decides at wake whether a pad is open or still a building site, and carries the hero once its
 * stay event passes the checks. A site whose target is switched off hides and signs up with that
 * target, whose OnEnable shows it later. Completion writes the collector's GUID to the world
 * record, and CheckActive reads it back at each pad contact, so a finished pad starts working with
 * no further switch.
 */
#include "game/world/WorldTeleport.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/TaskUtil.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/world/WorldBody.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

namespace {
SaveWorldData::Controller* WorldRecord() { return WorldRecords::World(); }

bool Inside(const Collider* c, const Vector3& p) {
    // A point inside the collider is its own closest point, so the distance is about 0; the small
    // margin absorbs rounding. A missing collider counts as outside.
    return c && math::Distance(c->ClosestPoint(p), p) < 1e-4f;
}
}  // namespace

bool WorldTeleport::IsTargetOpen() const {
    const WorldTeleport* target = targetTeleport.Get();
    return target && target->GetSceneObject()->ActiveInHierarchy();
}

bool WorldTeleport::CheckActive() const {
    // An unlocked pad needs neither a collector nor a record; any other pad needs both, and its
    // GUID in the record.
    if (defaultUnlock) return true;
    const WorldCollector* site = collector.Get();
    SaveWorldData::Controller* record = WorldRecord();
    return site && record && record->ContainTeleport(site->collectGuid);
}

void WorldTeleport::Awake() {
    const std::string name = WorldContentCheck::PathOf(GetSceneObject());
    // The template is used only when both the pad trigger and the landing are unset; content that
    // names either one must supply the other.
    if (body && !onEnterTrigger && !destTransform)
        if (SceneObject* made = WorldBody::Build(*GetSceneObject(), body.Get())) {
            onEnterTrigger = Ref<TriggerEvent>(WorldBody::FindComponent<TriggerEvent>(made, "Pad"));
            if (SceneObject* landing = WorldBody::Find(made, "Landing")) destTransform = Ref<Transform>(landing->GetTransform());
            if (!obstacleObject) obstacleObject = Ref<SceneObject>(WorldBody::Find(made, "Obstacle"));
        }
    WorldCollector* site = collector.Get();
    Ref<WorldTeleport> self(this);
    if (site) {
        WorldContentCheck::CheckRecipe(buildRecipe, name);
        site->onComplete.AddListener([self] {
            if (WorldTeleport* t = self.Get()) t->Complete();
        });
    }
    if (TriggerEvent* pad = onEnterTrigger.Get()) {
        pad->onTriggerStay = [self](Collider* other) {
            if (WorldTeleport* t = self.Get()) t->OnPadStay(other);
        };
    } else {
        Log::Error("{}: the teleport has no pad trigger; no trip can start", name);
    }

    // Found open at wake: site and obstacle vanish without a tween and isCompleted is raised.
    // onBuild is left to Complete, for a teleport built during play.
    if (CheckActive()) {
        if (site) site->GetSceneObject()->SetActive(false);
        if (SceneObject* o = obstacleObject.Get()) o->SetActive(false);
        isCompleted.Invoke();
        return;
    }
    if (SceneObject* o = obstacleObject.Get()) o->SetActive(true);
    if (!site) return;
    site->Init(buildRecipe);
    // If pad A wakes while B's island is off, A hides its site and joins B's waitingPartners; B's
    // OnEnable then calls A back. A site with no target at all stays visible.
    if (WorldTeleport* target = targetTeleport.Get(); target && !IsTargetOpen()) {
        site->GetSceneObject()->SetActive(false);
        siteWaiting = true;
        target->waitingPartners.emplace_back(this);
    }
}

void WorldTeleport::OnEnable() {
    std::vector<Ref<WorldTeleport>> waiting;
    // Swapped out first, so each partner is told once and the member list can take new entries
    // while the loop runs.
    waiting.swap(waitingPartners);
    for (auto& partner : waiting)
        if (WorldTeleport* p = partner.Get()) p->ShowWaitingSite();
}

void WorldTeleport::ShowWaitingSite() {
    if (!siteWaiting) return;
    siteWaiting = false;
    // The teleport may have been opened while its site was hidden; a finished site must not
    // reappear.
    if (CheckActive()) return;
    if (WorldCollector* site = collector.Get()) site->GetSceneObject()->SetActive(true);
}

void WorldTeleport::Start() {
    // A landing inside the other pad's trigger sends the hero straight back.
    WorldTeleport* target = targetTeleport.Get();
    if (!target) {
        Log::Error("{}: the teleport has no target teleport", WorldContentCheck::PathOf(GetSceneObject()));
        return;
    }
    TriggerEvent* targetPad = target->onEnterTrigger.Get();
    Transform* landing = target->destTransform.Get();
    if (targetPad && landing && Inside(targetPad->GetSceneObject()->GetComponent<Collider>(), landing->GetPosition()))
        Log::Error("{}: the landing point of {} lies inside its pad's trigger; move it out",
                   WorldContentCheck::PathOf(target->GetSceneObject()), WorldContentCheck::PathOf(GetSceneObject()));
}

void WorldTeleport::OnPadStay(Collider* other) {
    // Stay events repeat while the hero stands here, so trigger holds off a second trip during the
    // delay. Testing on stay also lets a pad work as soon as it is finished or its target opens,
    // without the hero stepping off and on.
    if (trigger || !other || !other->CompareTag("Player") || !CheckActive() || !IsTargetOpen()) return;
    // A hero carried by something else (a raft) is not taken from it.
    if (WorldSeams::IsTransporting()) return;
    Trip();
}

// At 0 s the hero is marked as carried, at 0.5 s he is warped and trigger is released, and by
// about 1.5 s the fallback has cleared the carried state if the camera has not. Until then
// OnPadStay refuses him on the far pad too.
void WorldTeleport::Trip() {
    trigger = true;
    WorldSeams::SetTransporting(true);
    Ref<WorldTeleport> self(this);
    TaskUtil::TaskDelay(this, TRIP_DELAY, [self] {
        WorldTeleport* t = self.Get();
        if (!t) return;
        // The camera callback and the fallback share this flag: the first to run clears the
        // carried state and the second does nothing, so it cannot end a ride begun in between.
        auto cleared = std::make_shared<bool>(false);
        auto clear = [cleared] {
            if (*cleared) return;
            *cleared = true;
            WorldSeams::SetTransporting(false);
        };
        if (CameraManager* cams = CameraManager::Instance())
            cams->SetDamping(static_cast<int>(CameraType::PLAYER), Vector3(10.f), DAMPING_EASE, clear);
        TaskUtil::TaskDelay(t, TRANSPORT_FALLBACK, clear);
        WorldTeleport* target = t->targetTeleport.Get();
        Transform* landing = target ? target->destTransform.Get() : nullptr;
        if (landing) WorldSeams::Warp(landing->GetPosition());
        else Log::Error("{}: the teleport has no target landing point", WorldContentCheck::PathOf(t->GetSceneObject()));
        // Released even when there was no landing to warp to, so the pad can be tried again.
        t->trigger = false;
    });
}

void WorldTeleport::Complete() {
    if (SceneObject* o = obstacleObject.Get()) {
        // The tween's callback may run after the obstacle is destroyed, hence the Ref.
        Ref<SceneObject> ref(o);
        Tweens::Scale(o->GetTransform(), Vector3(0.f), OBSTACLE_SHRINK).OnComplete([ref] {
            if (SceneObject* obj = ref.Get()) obj->SetActive(false);
        });
    }
    // Recorded before onBuild is raised, so its listeners already find the teleport in the record.
    if (WorldCollector* site = collector.Get())
        if (SaveWorldData::Controller* record = WorldRecord()) record->AddTeleport(site->collectGuid);
    onBuild.Invoke();
}
