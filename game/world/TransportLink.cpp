/*
 * Carries the hero between two docks as a timed sequence. Awake hooks the trigger, OnDockEnter
 * filters who may start, and Ride prepares the raft and schedules four delayed steps. The steps
 * share no locals but hold Refs and look their objects up again, since these may be gone by then.
 * Two flags guard the ride: one per dock and one shared through WorldSeams.
 */
#include "game/world/TransportLink.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/TaskUtil.h"
#include "game/world/TransportObject.h"
#include "game/world/WorldContentCheck.h"
#include "game/world/WorldSeams.h"

using namespace engine;

std::string TransportLink::GetTransportTag() const {
    // A type without a case here ends up with an empty tag.
    switch (transportType) {
    case TransportType::RAFT: return "Transport/Raft";
    }
    return {};
}

void TransportLink::Awake() {
    TriggerEvent* dock = triggerEvent.Get();
    if (!dock) {
        Log::Error("{}: the dock has no trigger; no ride can start", WorldContentCheck::PathOf(GetSceneObject()));
        return;
    }
    Ref<TransportLink> self(this);
    dock->onTriggerEnter = [self](Collider* other) {
        if (TransportLink* t = self.Get()) t->OnDockEnter(other);
    };
}

void TransportLink::OnDockEnter(Collider* other) {
    // The shared flag also makes the destination dock ignore the hero while he is being carried.
    if (!other || !other->CompareTag("Player") || triggered || WorldSeams::IsTransporting()) return;
    Ride();
}

void TransportLink::DetachHeroFromRaft() {
    Transform* hero = WorldSeams::HeroTransform();
    if (!hero || !hero->GetParent()) return;
    // Looks through the ancestors for a carrier, so a hero parented to something else keeps his
    // parent.
    if (hero->GetParent()->GetSceneObject()->GetComponentInParent<TransportObject>(true)) hero->SetParent(nullptr, true);
}

void TransportLink::Ride() {
    const std::string name = WorldContentCheck::PathOf(GetSceneObject());
    TransportLink* dest = destLink.Get();
    Transform* hero = WorldSeams::HeroTransform();
    ObjectPool* pool = ObjectPool::Instance();
    if (!dest || !hero || !pool) {
        Log::Error("{}: no {} for a ride", name, !dest ? "paired dock" : !hero ? "hero" : "object pool");
        return;
    }
    SceneObject* raft = pool->GetPool(GetTransportTag());
    if (!raft) return;

    // Set after the checks that can abandon the ride; the LAND step clears both flags, so an early
    // return added below would leave the docks blocked.
    WorldSeams::SetTransporting(true);
    triggered = true;
    const Vector3 here = GetTransform()->GetPosition() + transportSpawnPosition;
    const Vector3 destPoint = dest->GetTransform()->GetPosition() + dest->transportSpawnPosition;
    const Vector3 dropPoint = dest->GetTransform()->GetPosition() + dest->dropPosition;
    // Taking the destination's height makes the vector level, so the raft turns without pitching.
    // From (0,1,0) to (10,2,0) it is (-10,0,0), pointing back at the departure shore.
    Vector3 back = Vector3(here.x, destPoint.y, here.z) - destPoint;
    const Vector3 heading = math::ToEuler(math::LookRotation(back));

    Transform* raftTf = raft->GetTransform();
    raftTf->SetPositionAndRotation(here + Vector3(0, -SINK_DEPTH, 0), math::Euler(transportSpawnRotation));
    // A pooled raft was shrunk to zero by its previous ride; the tween below restores full size.
    raftTf->SetLocalScale(Vector3(0.f));
    Tweens::Move(raftTf, here, RISE).SetEase(Ease::OutBack);
    Tweens::Scale(raftTf, Vector3(1.f), RISE).SetEase(Ease::OutBack);

    Ref<TransportLink> self(this);
    Ref<SceneObject> raftRef(raft);
    Ref<Transform> heroRef(hero);
    // The hero's parent before boarding, given back at SAIL; it may be null.
    Ref<Transform> shore(hero->GetParent());
    auto* carrier = raft->GetComponent<TransportObject>();
    const Vector3 ride = carrier ? carrier->GetRidePosition() : Vector3(0.f);

    // All four delays count from now, not from each other, so tween lengths are differences: the
    // jump aboard lasts 1.75 - 0.75 = 1 s.
    TaskUtil::TaskDelay(this, RISE, [raftRef, heroRef, ride] {
        Transform* h = heroRef.Get();
        SceneObject* r = raftRef.Get();
        if (!h || !r) return;
        // Parented first, because the jump and turn below are in the raft's space.
        h->SetParent(r->GetTransform(), true);
        WorldSeams::AnimationTrigger("Jump");
        Tweens::LocalJump(h, ride, 2.f, 1, BOARD - RISE).SetEase(Ease::Linear);
        // Half a turn from the raft's heading, so he faces the shore ahead.
        Tweens::LocalRotate(h, Vector3(0, 180.f, 0), BOARD - RISE);
    });
    TaskUtil::TaskDelay(this, BOARD, [raftRef, destPoint, heading] {
        SceneObject* r = raftRef.Get();
        if (!r) return;
        Tweens::Move(r->GetTransform(), destPoint, SAIL - BOARD).SetEase(Ease::InOutSine);
        Tweens::Rotate(r->GetTransform(), heading, RISE);
    });
    TaskUtil::TaskDelay(this, SAIL, [raftRef, heroRef, shore, dropPoint] {
        if (Transform* h = heroRef.Get()) {
            // Must precede the shrinking below, or he would scale down with the raft.
            h->SetParent(shore.Get(), true);
            WorldSeams::AnimationTrigger("Jump");
            Tweens::Jump(h, dropPoint, 2.f, 1, LAND - SAIL).SetEase(Ease::Linear);
        }
        if (SceneObject* r = raftRef.Get()) {
            // Ends at 4.75 + 0.75 = 5.5 s, before the flags clear at 5.75 s.
            Tweens::Scale(r->GetTransform(), Vector3(0.f), RISE).SetEase(Ease::InBack).OnComplete([raftRef] {
                if (SceneObject* o = raftRef.Get())
                    if (ObjectPool* p = ObjectPool::Instance()) p->AddPool(o);
            });
        }
    });
    TaskUtil::TaskDelay(this, LAND, [self] {
        WorldSeams::SetTransporting(false);
        if (TransportLink* t = self.Get()) t->triggered = false;
    });
}
