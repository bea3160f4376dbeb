// The companion's AI: its search by path length, its hero-centred state machine and actions,
// and its tools. Hiring, greeting and leaving are in CompanionHire.cpp.
#include "game/characters/Companion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/characters/CompanionEquipment.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/foundation/Util.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"

using namespace engine;

namespace {
// Per coordinate to the nearest tenth, halves to even.
Vector3 Vector3Round(const Vector3& v) {
    // Scaling by ten makes tenths whole: 1.25 becomes 12.5, rounds to the even 12 and returns as
    // 1.2, while 3.75 becomes 37.5, then 38, then 3.8.
    auto r = [](float x) { return std::nearbyint(x * 10.f) / 10.f; };
    return {r(v.x), r(v.y), r(v.z)};
}
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
}  // namespace

Player* Companion::Hero() const { return player.Get(); }

// Straight-line distance. Without a hero it is 0, which reads as standing beside the hero, so
// neither the return limit nor the warp is triggered.
float Companion::DistanceToHero() const {
    Player* hero = Hero();
    return hero ? Distance(hero->GetTransform()->GetPosition(), GetTransform()->GetPosition()) : 0.f;
}

// The target is stored as a Component, because the handle tracks engine objects, and is cast
// across to the interface on each use. A null or destroyed target gives nullptr.
IBreakableResource* Companion::GetResourceTarget() const {
    return dynamic_cast<IBreakableResource*>(resourceTarget.Get());
}

void Companion::SetResourceTarget(IBreakableResource* r) { resourceTarget = dynamic_cast<Component*>(r); }

void Companion::ClearTargets() {
    currentTarget = nullptr;
    resourceTarget = nullptr;
}

// Both the save manager and the player's save data must exist before the controller is asked for.
// Callers treat nullptr as having no tools.
PlayerSaveData::Controller* Companion::HeroRecord() {
    if (!SaveManager::InstanceExist()) return nullptr;
    SaveManager* saves = SaveManager::Instance();
    return saves->GetSaveData<PlayerSaveData>() ? saves->PlayerController() : nullptr;
}

// ---- the search ----

bool Companion::CheckIsCollectable(IBreakableResource* obj) const {
    if (!obj || obj->IsBreak()) return false;
    // Only tool types have equipment to compare: anything else (a hand resource) is not ours.
    const EquipmentType type = obj->GetBreakEquipmentType();
    if (type != EquipmentType::SWORD && type != EquipmentType::PICKAXE && type != EquipmentType::AXE &&
        type != EquipmentType::CHEST)
        return false;
    auto* record = HeroRecord();
    const Equipment* tool = record ? record->GetCurrentEquipmentData(type) : nullptr;
    // The hero's current tool of that type decides, not the companion's own: tier 2 is enough for
    // a required tier of 2 but not for 3.
    return tool && tool->Tier >= obj->GetRequireTier();
}

bool Companion::CheckOnDist(Collider* n) {
    return n && CalculateDist(n->GetTransform()->GetPosition()) <= targetFollowDist;
}

// One tick of the AI: drop targets that have died or broken, look for nearer ones, then let
// StateMachine choose a state and act on it. A companion that is not hired does nothing here.
void Companion::StartSearching() {
    if (!hired) return;
    if (NPCObject* t = currentTarget.Get(); t && t->GetIsDie()) currentTarget = nullptr;
    if (IBreakableResource* r = GetResourceTarget(); r && r->IsBreak()) resourceTarget = nullptr;

    if (stat && stat->ai_Type == AI_TYPE::COMPANION) {
        std::vector<std::pair<float, IBreakableResource*>> resources;
        std::vector<std::pair<float, Enemy*>> enemies;
        for (Collider* c : Physics::OverlapSphere(GetTransform()->GetPosition(), searchingRadius, searcingLayer)) {
            SceneObject* o = c->GetSceneObject();
            auto* res = o->GetComponent<IBreakableResource>();
            auto* enemy = o->GetComponent<Enemy>();
            // Cheap tests come first, so the path length is worked out only for colliders that
            // could become a target.
            if (!(res && CheckIsCollectable(res)) && !enemy) continue;
            const float d = CalculateDist(c->GetTransform()->GetPosition());
            if (d > targetFollowDist) continue;
            // CanBreak is asked only here, so a resource that cannot be broken at the moment is
            // passed over in this search, though one already chosen is kept.
            if (res && CheckIsCollectable(res) && res->CanBreak()) resources.emplace_back(d, res);
            if (enemy && !enemy->GetIsDie()) enemies.emplace_back(d, enemy);
        }
        auto byDist = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(resources.begin(), resources.end(), byDist);
        std::stable_sort(enemies.begin(), enemies.end(), byDist);
        NavMeshAgent* ag = agent.Get();
        const bool canSteer = ag && ag->IsOnNavMesh();
        // Enemies go before resources, however near a resource is. When neither list has an entry,
        // the earlier target stays.
        if (!enemies.empty()) {
            Enemy* nearest = enemies.front().second;
            // The agent is steered directly only when there was no target before. Later changes of
            // target reach it through SetDestination in AI_Action.
            if (!currentTarget && canSteer) ag->SetDestination(nearest->GetTransform()->GetPosition());
            currentTarget = nearest;
        } else if (!resources.empty()) {
            IBreakableResource* nearest = resources.front().second;
            if (!resourceTarget && canSteer)
                if (auto* comp = dynamic_cast<Component*>(nearest)) ag->SetDestination(comp->GetTransform()->GetPosition());
            SetResourceTarget(nearest);
        }
    }
    StateMachine();
}

void Companion::StateMachine() {
    NPCObject* enemy = currentTarget.Get();
    Component* resource = resourceTarget.Get();
    // RETURN holds until the hero is less than 2 units away. Targets are cleared on every tick of
    // it, including one that StartSearching has just found, so the companion cannot be drawn back
    // into a fight on the way.
    if (currentSTATE == AI_STATE::RETURN) {
        ClearTargets();
        if (DistanceToHero() < 2.f) currentSTATE = AI_STATE::IDLE;
    } else if (enemy || resource) {
        const Vector3 at = enemy ? enemy->GetTransform()->GetPosition() : resource->GetTransform()->GetPosition();
        // The distance to the hero is checked before the reach of the target, so a companion that
        // has strayed too far turns back even with an enemy next to it.
        if (DistanceToHero() > returnDist) currentSTATE = AI_STATE::RETURN;
        else if (Distance(at, GetTransform()->GetPosition()) < collectResourceDist) currentSTATE = AI_STATE::ATTACk;
        else currentSTATE = AI_STATE::FOLLOW;
    } else if (currentSTATE == AI_STATE::IDLE && stat && stat->enableSleep) {
        currentSTATE = AI_STATE::SLEEP;
    } else if (stat && stat->enablePatrol) {
        currentSTATE = AI_STATE::PATROL;
    } else {
        // With no target the hero is the centre: idle at up to 2 units, follow beyond that.
        currentSTATE = DistanceToHero() <= 2.f ? AI_STATE::IDLE : AI_STATE::FOLLOW;
    }
    AI_Action();
}

void Companion::AI_Action() {
    if (isDie) return;
    NavMeshAgent* ag = agent.Get();
    const float moveSpeed = stat ? stat->MoveSpeed : 0.f;
    auto setSpeed = [ag](float v) {
        if (ag) ag->speed = v;
    };
    Player* hero = Hero();
    switch (currentSTATE) {
        case AI_STATE::IDLE:
            setSpeed(0.f);
            break;
        case AI_STATE::FOLLOW: {
            setSpeed(moveSpeed);
            // Order of preference: enemy, then resource, then hero.
            if (NPCObject* e = currentTarget.Get()) SetDestination(e->GetTransform());
            else if (Component* r = resourceTarget.Get()) SetDestination(r->GetTransform());
            else if (hero) SetDestination(hero->GetTransform());
            // Applies while chasing a target as well, not just when following the hero. The new
            // position is picked around the hero.
            if (hero && ag && DistanceToHero() > warpDistToPlayer)
                ag->Warp(Util::GetRandomPositionAroundTarget(hero->GetTransform()->GetPosition(), 2.f, 3.f));
            break;
        }
        case AI_STATE::ATTACk:
            // Slows to a quarter while in reach of the target: a MoveSpeed of 4 gives 1 here,
            // against 6 in RETURN.
            setSpeed(moveSpeed * 0.25f);
            if (NPCObject* e = currentTarget.Get()) {
                SetDestination(e->GetTransform());
                ActionStateMachine(COMPANION_ACTION_STATE::ATTACK);
            } else if (IBreakableResource* r = GetResourceTarget()) {
                SetDestination(resourceTarget->GetTransform());
                const EquipmentType type = r->GetBreakEquipmentType();
                if (type == EquipmentType::AXE) ActionStateMachine(COMPANION_ACTION_STATE::FELLING);
                else if (type == EquipmentType::PICKAXE) ActionStateMachine(COMPANION_ACTION_STATE::MINING);
            }
            // ActionEnd clears isAttacking, and until then the trigger is not set again, so a
            // swing in progress is not queued twice.
            if (!isAttacking)
                if (Animator* a = animator.Get()) a->SetTrigger("Swing");
            break;
        case AI_STATE::RETURN:
            setSpeed(moveSpeed * 1.5f);
            ClearTargets();
            if (hero) SetDestination(hero->GetTransform());
            Heal(1);
            if (hero && ag && ag->IsOnNavMesh()) {
                // The path object is made on first need and reused on later ticks. If no complete
                // path leads to the destination, the companion is moved straight to the hero.
                if (!path) path = std::make_unique<NavMeshPath>();
                if (!ag->CalculatePath(ag->GetDestination(), *path) || path->Status() != NavMeshPathStatus::COMPLETE)
                    ag->Warp(hero->GetTransform()->GetPosition());
            }
            break;
        case AI_STATE::SLEEP:
            setSpeed(0.f);
            currentTarget = nullptr;
            if (Animator* a = animator.Get()) a->SetBool("Sleep", true);
            Heal(1);
            break;
        default:
            Log::Error("정의된 ai 패턴이 아닙니다.");
            break;
    }
    // Comes after the switch on purpose: during a swing the companion's own position replaces
    // whatever destination was chosen above, which holds it in place.
    if (isAttacking) SetDestination(GetTransform());
}

void Companion::SetDestination(Transform* target) {
    NavMeshAgent* ag = agent.Get();
    if (!target || !ag || !ag->IsOnNavMesh()) return;
    const Vector3 to = target->GetPosition();
    // Avoids asking for a new path over tiny movements. A coordinate going from 5.01 to 5.04 still
    // rounds to 5.0 and is ignored, while 5.06 rounds to 5.1 and sends the agent on.
    if (Vector3Round(ag->GetDestination()) != Vector3Round(to)) ag->SetDestination(to);
}

// ---- tools ----

void Companion::Equip() {
    CompanionEquipment* tool = nullptr;
    EquipmentType type = EquipmentType::HAND;
    switch (companionActionCurrentState) {
        case COMPANION_ACTION_STATE::ATTACK:
            tool = currentSword.Get();
            type = EquipmentType::SWORD;
            break;
        case COMPANION_ACTION_STATE::FELLING:
            tool = currentAxe.Get();
            type = EquipmentType::AXE;
            break;
        case COMPANION_ACTION_STATE::MINING:
            tool = currentPickaxe.Get();
            type = EquipmentType::PICKAXE;
            break;
        default:
            Log::Error("해당되는 무기 타입이 없습니다.");
            return;
    }
    // Leaves before currentWeapon is changed, so a missing tool does not replace the last one
    // used.
    if (!tool) {
        Log::Error("Companion \"{}\": the template has no {} tool", GetSceneObject()->GetName(), EnumToString(type));
        return;
    }
    auto* record = HeroRecord();
    // The tool takes on the hero's current equipment of the same type, so it follows the hero's
    // upgrades at each call.
    tool->ChangeEquipment(record ? record->GetCurrentEquipmentData(type) : nullptr);
    tool->GetSceneObject()->SetActive(true);
    if (Animator* a = animator.Get()) a->SetLayerWeight(1, 1.f);
    currentWeapon = tool;
}

void Companion::UnEquip() {
    // Hides all three tools, since Equip shows one without hiding another. currentWeapon is left
    // set, so an AttackTriggerOff that arrives afterwards still reaches the right tool.
    for (const auto* r : {&currentSword, &currentAxe, &currentPickaxe})
        if (CompanionEquipment* t = r->Get()) t->GetSceneObject()->SetActive(false);
    if (Animator* a = animator.Get()) a->SetLayerWeight(1, 0.f);
    companionActionCurrentState = COMPANION_ACTION_STATE::DEFAULT;
}

void Companion::ActionStateMachine(COMPANION_ACTION_STATE state) {
    // Must be set before Equip, which picks the tool from it.
    companionActionCurrentState = state;
    Equip();
}

void Companion::ActionEnd() {
    isAttacking = false;
    // Forgetting the colliders already hit lets the next swing hit them again.
    triggerdCollider.clear();
    UnEquip();
    if (IBreakableResource* r = GetResourceTarget(); r && r->IsBreak()) resourceTarget = nullptr;
}

void Companion::AttackTriggerOn() {
    // currentWeapon stays unset until the first successful Equip; an event before that is ignored.
    if (CompanionEquipment* t = currentWeapon.Get()) {
        t->ColliderOn();
        t->WeaponTrailOn();
    }
}

void Companion::AttackTriggerOff() {
    if (CompanionEquipment* t = currentWeapon.Get()) {
        t->ColliderOff();
        t->WeaponTrailOff();
    }
}

bool Companion::HasHit(const Collider* c) const {
    // A destroyed collider's Ref gives nullptr, so pass a live collider: a null argument would
    // match such an entry.
    return std::any_of(triggerdCollider.begin(), triggerdCollider.end(),
                       [c](const Ref<Collider>& r) { return r.Get() == c; });
}
