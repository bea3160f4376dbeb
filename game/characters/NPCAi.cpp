// The NPC's AI: the set-up of its timers, the search tick, the actions of each state, path
// lengths, sight and patrol, the per-frame upkeep and the melee chain's own steps.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/EnemyAttackDetector.h"
#include "game/characters/FaceAnimation.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/Player.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Util.h"

using namespace engine;

namespace {
constexpr const char* kSleepParticlePath = "Particle/Sleep Particle";
// Largest float, so a distance without a target or a full path fails a plain "is it within range"
// test with no special case.
constexpr float kUnreachable = std::numeric_limits<float>::max();
}  // namespace

// Each timer gets its interval from a random draw, so NPCs set up in the same frame tend to tick
// at different moments. Without a stat asset the timers and the detector are still set up, patrol
// falling back to 5 to 10 s, while the face and the sleep effect are skipped.
void NPC::SetUpAi() {
    searchingTargetTask = TaskUtil::TaskWhile(this, Random::Range(0.2f, 0.3f), 0.f, [this] { StartSearching(); });
    const Vector2 patrol = stat ? stat->patrolTime : Vector2(5.f, 10.f);
    patrolPositionTask = TaskUtil::TaskWhile(this, Random::Range(patrol.x, patrol.y), 0.f, [this] { SetPatrolPosition(); });
    // A detector assigned in the template wins. The narrower type is looked up first, because a
    // lookup by the base type could return some other detector among the children.
    if (!objectDetector) objectDetector = GetComponentInChildren<EnemyAttackDetector>();
    if (!objectDetector) objectDetector = GetComponentInChildren<ObjectDetector>();
    if (!stat) return;
    if (stat->faceAnimation) {
        FaceAnimation* face = GetSceneObject()->AddComponent<FaceAnimation>();
        face->Init(GetComponentInChildren<SkinnedMeshRenderer>(), stat.Get());
        faceAnimation = face;
    }
    if (stat->enableSleep) {
        ObjectPool* pool = ObjectPool::Instance();
        // The effect is parented to the NPC, so the position set next is an offset from the NPC
        // and follows it.
        SceneObject* obj = pool ? pool->GetPool(kSleepParticlePath, GetTransform()) : nullptr;
        if (obj) {
            obj->GetTransform()->SetLocalPosition(stat->sleepParticlePosition);
            sleepParticle = obj->GetComponentInChildren<ParticleSystem>(true);
            if (!sleepParticle)
                Log::Error("NPC \"{}\": \"{}\" holds no particle effect", GetSceneObject()->GetName(), kSleepParticlePath);
        } else if (!pool) {
            Log::Error("NPC \"{}\": no ObjectPool in the scene; it sleeps without its effect", GetSceneObject()->GetName());
        }
    }
}

// ---- the tick ----

void NPC::StartSearching() {
    // A dead target is dropped before anything else, so neither the search nor the state machine
    // acts on it. Types other than AGGRESSIVE never pick a target here; they keep the one they
    // were given.
    if (NPCObject* t = currentTarget.Get(); t && t->GetIsDie()) currentTarget = nullptr;
    if (stat && stat->ai_Type == AI_TYPE::AGGRESSIVE) {
        const Vector3 own = GetTransform()->GetPosition();
        const int mask = LayerMask::GetMask({"Player", "Companion"});
        std::vector<std::pair<float, Player*>> found;
        for (Collider* c : Physics::OverlapSphere(own, stat->SearchingRadius, mask)) {
            auto* p = c->GetSceneObject()->GetComponent<Player>();
            if (!p) continue;
            found.emplace_back(math::SqrMagnitude(p->GetTransform()->GetPosition() - own), p);
        }
        // Squared distances sort like real ones: 3 and 4 units away compare as 9 and 16. Players
        // who are dead are passed over, and when no living one is in the radius the earlier target
        // stays.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [d, p] : found) {
            if (p->GetIsDie()) continue;
            currentTarget = p;
            break;
        }
    }
    // Runs last, so the state is chosen from the target settled in this same tick.
    StateMachine();
}

// Performs one step of the current state. Heal(1) is given per call, so recovery while returning
// or asleep depends on how often this is called, not on elapsed time.
void NPC::AI_Action() {
    if (isDie) return;
    NavMeshAgent* ag = agent.Get();
    const float moveSpeed = stat ? stat->MoveSpeed : 0.f;
    auto setSpeed = [ag](float v) {
        if (ag) ag->speed = v;
    };
    switch (currentSTATE) {
        case AI_STATE::IDLE:
            setSpeed(0.f);
            break;
        case AI_STATE::PATROL:
            setSpeed(stat ? stat->patrolMoveSpeed : 0.f);
            break;
        case AI_STATE::FOLLOW:
            setSpeed(moveSpeed);
            if (NPCObject* t = currentTarget.Get()) SetDestination(t->GetTransform());
            break;
        case AI_STATE::ATTACk:
            // With a MoveSpeed of 4 the NPC closes in at 1 while attacking, and heads home or
            // flees at 6.
            setSpeed(moveSpeed * 0.25f);
            if (NPCObject* t = currentTarget.Get()) SetDestination(t->GetTransform());
            if (!isAttacking)
                if (Animator* a = animator.Get()) a->SetTrigger("Attack");
            break;
        case AI_STATE::RETURN:
            setSpeed(moveSpeed * 1.5f);
            if (::NPCBeacon* home = NPCBeacon.Get()) SetDestination(home->GetTransform());
            // Forgetting the target lets the NPC walk home instead of resuming the chase.
            currentTarget = nullptr;
            Heal(1);
            break;
        case AI_STATE::SLEEP:
            setSpeed(0.f);
            currentTarget = nullptr;
            if (Animator* a = animator.Get()) a->SetBool("Sleep", true);
            Heal(1);
            break;
        case AI_STATE::RUNAWAY:
            setSpeed(moveSpeed * 1.5f);
            if (NPCObject* t = currentTarget.Get(); t && ag && ag->IsOnNavMesh())
                ag->SetDestination(Util::GetOppositeDirection(GetTransform()->GetPosition(),
                                                              t->GetTransform()->GetPosition(), 5.f, 10.f));
            break;
        default:
            Log::Error("정의된 ai 패턴이 아닙니다.");
            break;
    }
    // Must come after the switch: it replaces the destination a state has just set with the NPC's
    // own position, so a swing in progress holds it in place.
    if (isAttacking) SetDestination(GetTransform());
}

// ---- measures ----

float NPC::CalculateDist(const Vector3& target) {
    NavMeshAgent* ag = agent.Get();
    if (!ag || !ag->IsOnNavMesh()) return kUnreachable;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(target, ag->height * 2.f, NavMesh::AllAreas, hit)) return kUnreachable;
    if (!ag->CalculatePath(hit.position, distPath) || distPath.Status() != NavMeshPathStatus::COMPLETE)
        return kUnreachable;
    return distPath.Length();
}

// Straight-line distance, height included; walls and detours are ignored, unlike in CalculateDist.
float NPC::GetTargetDistance() const {
    NPCObject* t = currentTarget.Get();
    if (!t) return kUnreachable;
    return glm::length(t->GetTransform()->GetPosition() - GetTransform()->GetPosition());
}

// Tests the angle only, neither range nor obstacles. ViewAngle is the whole cone, so 45 allows
// 22.5 degrees to either side.
bool NPC::CheckTargetInSight(Transform* target) {
    if (!target) return false;
    const float yaw = glm::radians(GetTransform()->GetEulerAngles().y);
    const Vector3 forward(std::sin(yaw), 0.f, std::cos(yaw));
    // The height difference stays in the direction while forward is level, so a target 1 unit
    // ahead and 1 above this raised point is 45 degrees off.
    Vector3 dir = target->GetPosition() - (GetTransform()->GetPosition() + Vector3(0.f, 0.5f, 0.f));
    const float len = glm::length(dir);
    // A target at the eye point has no direction; returning here avoids dividing by zero.
    if (len < 1e-6f) return true;
    dir /= len;
    // Rounding can push the dot product just past 1, where acos gives NaN and a target dead ahead
    // would fail the comparison.
    const float cosAngle = std::clamp(glm::dot(forward, dir), -1.f, 1.f);
    return glm::degrees(std::acos(cosAngle)) <= ViewAngle / 2.f;
}

// ---- patrol ----

Vector3 NPC::GetRandomPoint(const Vector3& center, float maxDistance) {
    // The probe lies up to maxDistance away and may be snapped as far again, so with 3 the result
    // can be up to 6 units from the centre.
    const Vector3 probe = center + Random::InsideUnitSphere() * maxDistance;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(probe, maxDistance, NavMesh::AllAreas, hit)) return hit.position;
    return center;
}

// The timer runs in every state; outside PATROL a tick changes nothing, not even the interval.
void NPC::SetPatrolPosition() {
    if (currentSTATE != AI_STATE::PATROL || isDie) return;
    ::NPCBeacon* home = NPCBeacon.Get();
    // Centring on the beacon keeps patrols around home. Without one, each leg starts from where
    // the NPC stands, so it can wander off.
    const Vector3 centre = home ? home->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    patrolPoint = GetRandomPoint(centre, stat ? stat->patrolRange : 3.f);
    if (NavMeshAgent* ag = agent.Get(); ag && ag->IsOnNavMesh()) ag->SetDestination(patrolPoint);
    if (patrolPositionTask && stat) patrolPositionTask->SetIntervalTime(Random::Range(stat->patrolTime.x, stat->patrolTime.y));
}

// ---- per-frame upkeep ----

void NPC::OnChangeAgentMoveSpeed() {
    NavMeshAgent* ag = agent.Get();
    if (!ag) return;
    const float sq = math::SqrMagnitude(ag->GetVelocity());
    // The threshold is on squared speed: 0.2 means about 0.45 units per second.
    if (Animator* a = animator.Get()) a->SetBool("Move", sq > 0.2f && currentSTATE != AI_STATE::IDLE);
    currentMoveSpeed = ag->speed;
}

void NPC::Update() {
    if (NavMeshAgent* ag = agent.Get(); ag && currentMoveSpeed != math::SqrMagnitude(ag->GetVelocity()))
        OnChangeAgentMoveSpeed();
}

void NPC::LateUpdate() { OnChangeState(); }

void NPC::OnChangeState() {
    // recentState starts as NONE, so the first real state counts as a change too. Without this
    // test the effect and the face would be set again every frame.
    if (currentSTATE == recentState) return;
    if (stat && stat->enableSleep)
        if (ParticleSystem* p = sleepParticle.Get()) {
            if (currentSTATE == AI_STATE::SLEEP) p->Play();
            else p->Stop();
        }
    if (stat && stat->faceAnimation)
        if (FaceAnimation* f = faceAnimation.Get()) f->ChangeFaceForAI_State(currentSTATE);
    recentState = currentSTATE;
}

// ---- the melee chain ----

void NPC::Attack() {
    if (isDie) return;
    isAttacking = true;
}

void NPC::AttackEnd() {
    isAttacking = false;
    // Clearing also switches the detector's collider back on, which the next swing needs to
    // collect anything.
    if (ObjectDetector* d = objectDetector.Get()) d->ClearObjectList();
}
