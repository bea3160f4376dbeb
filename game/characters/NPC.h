#pragma once
// An AI character: stats from its NPCScriptableObject, a home beacon, an HP bar that shows
// for 5 s after a change, a hit wobble, death (destroyed at once, a death animation then a
// ragdoll, or a ragdoll at once), the death effect and drops 1.65 s into the ragdoll, and
// the kill reported when the hero or a companion struck last. The AI proper (the search
// tick and the state machines) is the subclasses' and the later virtuals'.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/characters/AI_STATE.h"
#include "game/characters/IAttackTriggerController.h"
#include "game/characters/NPCScriptableObject.h"
#include "game/foundation/NPCObject.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/HealthBar.h"

class NPCBeacon;
class ObjectDetector;

class NPC : public NPCObject, public IAttackTriggerController {
public:
    static constexpr float kHpBarShowTime = 5.f;

    engine::Ref<NPCScriptableObject> stat;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<::NPCBeacon> NPCBeacon;
    engine::Ref<HealthBar> HpBar;
    engine::Vector3 HpBarPosition{0.f, 1.3f, 0.f};
    bool footStepParticle = false;
    std::vector<engine::Ref<engine::ParticleSystem>> footStepParticles;
    bool isDie = false;
    int maxHP = 0;
    int currentHP = 0;
    engine::Ref<NPCObject> currentTarget;
    AI_STATE currentSTATE = AI_STATE::IDLE;
    float returnDistance_betweenBeacon = 10.f;
    float returnDistance_betweenTarget = 5.f;
    bool isAttacking = false;
    std::vector<engine::Ref<engine::Collider>> attackTriggerColliders;
    std::map<std::string, engine::Ref<engine::TrailRenderer>> weaponTrails;
    bool ragdollOnDie = false;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    float ragdollDeleteTime = 1.65f;
    bool DebugMode = false;
    float ViewAngle = 45.f;
    float ViewRadius = 3.f;
    bool dieAnimation = false;
    std::shared_ptr<TaskUtil::WhileTaskMethod> searchingTargetTask;
    std::shared_ptr<TaskUtil::WhileTaskMethod> patrolPositionTask;
    AI_STATE recentState = AI_STATE::NONE;
    engine::Ref<ObjectDetector> objectDetector;
    engine::Vector3 patrolPoint{0.f};
    float currentMoveSpeed = 0.f;
    engine::Ref<engine::ParticleSystem> sleepParticle;
    // Raised once per death.
    engine::Event<> onDeath;
    engine::Tween damageSeq;
    std::shared_ptr<TaskUtil::TaskMethod> hpBarHideCoroutine;

    template <class A>
    void Fields(A& a) {
        a("agent", agent)("animator", animator)("HpBarPosition", HpBarPosition)("footStepParticle", footStepParticle)(
            "footStepParticles", footStepParticles)("returnDistance_betweenBeacon", returnDistance_betweenBeacon)(
            "returnDistance_betweenTarget", returnDistance_betweenTarget)("attackTriggerColliders",
                                                                          attackTriggerColliders)(
            "weaponTrails", weaponTrails)("ragdollOnDie", ragdollOnDie)("ragdollColliders", ragdollColliders)(
            "ragdollDeleteTime", ragdollDeleteTime)("DebugMode", DebugMode)("ViewAngle", ViewAngle)(
            "ViewRadius", ViewRadius)("dieAnimation", dieAnimation)("objectDetector", objectDetector)(
            "onDeath", onDeath);
    }

    // ---- the character contract ----
    int GetMaxHP() const override { return maxHP; }
    void SetMaxHP(int v) override { maxHP = v; }
    int GetCurrentHP() const override { return currentHP; }
    void SetCurrentHP(int v) override { currentHP = v; }
    bool GetIsDie() const override { return isDie; }
    void SetIsDie(bool v) override { isDie = v; }
    HealthBar* GetHpBar() const override { return HpBar.Get(); }
    void SetHpBar(HealthBar* bar) override { HpBar = bar; }
    engine::Animator* GetAnimator() const override { return animator.Get(); }
    void SetAnimator(engine::Animator* a) override { animator = a; }
    engine::Vector3 GetHpBarPosition() const override { return HpBarPosition; }
    void SetHpBarPosition(const engine::Vector3& p) override { HpBarPosition = p; }
    bool GetRagdollOnDie() const override { return ragdollOnDie; }
    void SetRagdollOnDie(bool v) override { ragdollOnDie = v; }
    const std::vector<engine::Ref<engine::Collider>>& GetRagdollColliders() const override { return ragdollColliders; }
    void SetRagdollColliders(std::vector<engine::Ref<engine::Collider>> c) override { ragdollColliders = std::move(c); }
    std::shared_ptr<TaskUtil::TaskMethod> GetHpBarHideCoroutine() const override { return hpBarHideCoroutine; }
    void SetHpBarHideCoroutine(std::shared_ptr<TaskUtil::TaskMethod> t) override { hpBarHideCoroutine = std::move(t); }

    void InitHpBar() override;
    void TakeDamage(int damage, NPCObject* from, const std::string* cause) override;
    void Heal(int heal) override;
    void OnChangeHP() override;
    void Die(engine::Transform* from) override;
    // Once per death: a second call (an animation event and the state hook both asking)
    // does nothing.
    void ragdollEnable(engine::Transform* from) override;

    // ---- spawning ----
    // Before the set-up step: the stats, full HP and the home beacon (may be null).
    void InitStat(NPCScriptableObject* NPC_DATA, ::NPCBeacon* beacon);
    void GroupTargeting(NPCObject* target);

    // ---- the set-up step and the AI's virtuals ----
    // The set-up step, when first active.
    void Start() override;
    virtual void AI_Action() {}
    virtual void SetDestination(engine::Transform* target);
    // Animation event at the end of the death animation.
    virtual void AfterDieAnimation();
    virtual void StartSearching() {}
    virtual void StateMachine() = 0;
    void AttackTriggerOn() override;
    void AttackTriggerOff() override;
    virtual void TrailEmit(const std::string& key);
    virtual void TrailStop(const std::string& key);
    // The death effect at the body's centre, the drops, and the object gone.
    virtual void AfterNpcDie();
    virtual bool CheckTargetInSight(engine::Transform* target) { return false; }
    void CustomAnimationEvent(const std::string& eventString) override {}
    virtual void Attack() {}
    virtual void AttackEnd() {}
    virtual void OnChangeState() {}
    void footstep1();
    void footstep2();

    // The target while it is alive and present, else nullptr.
    NPCObject* GetCurrentTarget() const { return currentTarget.Get(); }
    bool IsRagdollStarted() const { return ragdollStarted; }
    // The pooled bar object (the bar's billboard root), shown and hidden whole.
    engine::SceneObject* GetHpBarObject() const { return hpBarRoot.Get(); }

protected:
    // Where the death effect and the drops go: the first skinned mesh's centre, else the
    // NPC's own position (with one error naming the template).
    engine::Vector3 BodyCentre() const;

private:
    void ShowHpBar(bool show);
    void ArmHpBarHide(float wait);
    void PlayFootstep(size_t index);
    engine::Ref<engine::SceneObject> hpBarRoot;
    double hpBarHideAt = 0;  // game time
    bool ragdollStarted = false;
};
