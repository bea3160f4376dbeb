#pragma once
// A helper NPC. Unhired it waits at its beacon and greets a hero who comes near; hired (for
// 30 s, or for good as the permanent companion) it stays near the hero, fights enemies and
// fells or mines with copies of the hero's tools, choosing targets by path length.
#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "game/characters/CompanionTypes.h"
#include "game/characters/IBreakableResource.h"
#include "game/characters/NPC.h"
#include "game/characters/Player.h"
#include "game/records/PlayerSaveData.h"

class CompanionEquipment;
class CompanionSpawnBeacon;

class Companion : public NPC {
public:
    static constexpr const char* kDustPath = "Particle/FX_ShardRock_Dust_End_01";
    static constexpr float kDustTime = 2.5f;

    COMPANION_TYPE companionType = COMPANION_TYPE::NORMAL;
    float returnDist = 8.f;
    float collectResourceDist = 1.f;
    float searchingRadius = 4.5f;
    float targetFollowDist = 6.f;
    float greetingsDist = 8.f;
    float warpDistToPlayer = 15.f;
    engine::Ref<::Player> player;
    // The resource's component (a world object behind the characters' interface).
    engine::Ref<engine::Component> resourceTarget;
    engine::LayerMask searcingLayer;
    float holdTime = 30.f;
    bool hired = false;
    engine::Ref<CompanionSpawnBeacon> beacon;
    engine::Ref<engine::Image> timerImage;
    engine::Ref<engine::SkinnedMeshRenderer> skin;
    engine::Gradient gradient;
    std::vector<engine::Ref<engine::Collider>> triggerdCollider;
    engine::Ref<CompanionEquipment> currentSword, currentAxe, currentPickaxe;
    engine::Ref<CompanionEquipment> currentWeapon;
    COMPANION_ACTION_STATE companionActionCurrentState = COMPANION_ACTION_STATE::DEFAULT;
    float resurrectionTime = 5.f;
    float leftTime = 0.f;
    std::unique_ptr<engine::NavMeshPath> path;
    bool greetings = false;
    std::shared_ptr<TaskUtil::WhileTaskMethod> triggerTask;

    template <class A>
    void Fields(A& a) {
        NPC::Fields(a);
        a("returnDist", returnDist)("collectResourceDist", collectResourceDist)("searchingRadius", searchingRadius)(
            "targetFollowDist", targetFollowDist)("greetingsDist", greetingsDist)("warpDistToPlayer", warpDistToPlayer)(
            "searcingLayer", searcingLayer)("holdTime", holdTime)("timerImage", timerImage)("skin", skin)(
            "gradient", gradient)("currentSword", currentSword)("currentAxe", currentAxe)(
            "currentPickaxe", currentPickaxe)("resurrectionTime", resurrectionTime)("stat", stat)("maxHP", maxHP)(
            "currentHP", currentHP);
    }

    // ---- the AI ----
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void StartSearching() override;
    void StateMachine() override;
    void AI_Action() override;
    void SetDestination(engine::Transform* target) override;
    int HpBarLevel() const override { return -1; }
    bool CheckIsCollectable(IBreakableResource* obj) const;
    // The hero's record, or nullptr in a scene run without the save records.
    static PlayerSaveData::Controller* HeroRecord();
    bool CheckOnDist(engine::Collider* n);

    // ---- tools ----
    void Equip();
    void UnEquip();
    void ActionStateMachine(COMPANION_ACTION_STATE state);
    void ActionEnd();
    void AttackTriggerOn() override;
    void AttackTriggerOff() override;
    bool HasHit(const engine::Collider* c) const;

    // ---- hiring ----
    void Init(CompanionSpawnBeacon* beacon, engine::Mesh* skinMesh, bool isTrial, COMPANION_TYPE type);
    void InitPermanentCompanion(engine::Mesh* skin);
    void OnClickTrialBtn();
    void OnClickRvBtn();
    void OnHire();
    void EndHire();
    void Hello();
    void DistanceTrigger();
    bool GetHired() const { return hired; }
    IBreakableResource* GetResourceTarget() const;
    ::Player* GetPlayer() const { return player.Get(); }

private:
    void SetResourceTarget(IBreakableResource* r);
    void ClearTargets();
    ::Player* Hero() const;
    float DistanceToHero() const;
    // The dust puff at the companion, returned by the pool after 2.5 s.
    void Dust() const;
    // The trial was offered when this companion was spawned; spent once by anyone.
    bool trialOffered = false;
    std::shared_ptr<TaskUtil::DelayTaskMethod> hireTask;
};
