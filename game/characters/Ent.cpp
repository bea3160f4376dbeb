/*
 * Runs the boss in two stages. On a tick, StateMachine() chooses a state and, for an attack, a
 * pattern; AI_Action() then sets speed and destination and starts the pattern's animation. The
 * animation's events come back by name through CustomAnimationEvent() and do the real work: they
 * switch on hand colliders or lead to Blast(), at once for the slam and after a delay for the
 * stamp and the rock. While isAttacking is set, no new pattern starts and the boss holds its
 * place.
 */
#include "game/characters/Ent.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Draw2DMesh.h"
#include "game/characters/EnemyAttackDetector.h"
#include "game/characters/NPCBeacon.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/Util.h"

using namespace engine;

namespace {
constexpr Color kWarningRed{1.f, 0.f, 0.f, 1.f};
constexpr const char* kBlastSound = "ShortExplosion";
constexpr const char* kSwingSound = "Heavy_Swing";

float Pitch() { return Random::Range(0.8f, 1.2f); }
}  // namespace

// ---- the tick ----

float Ent::DistanceToBeacon() const {
    // Without a beacon there is no home to reach: the post is where it stands.
    const ::NPCBeacon* home = NPCBeacon.Get();
    // The 0 also ends RETURN at the next tick, since it is below BEACON_REACHED.
    return home ? glm::length(home->GetTransform()->GetPosition() - GetTransform()->GetPosition()) : 0.f;
}

Vector3 Ent::PointOf(const Ref<Transform>& point, const char* field) const {
    if (const Transform* t = point.Get()) return t->GetPosition();
    Log::Error("Ent \"{}\": no {}; the attack is centred on the boss", GetSceneObject()->GetName(), field);
    return GetTransform()->GetPosition();
}

void Ent::StateMachine() {
    NPCObject* target = currentTarget.Get();
    // Tested before the target, so the boss cannot be drawn back into a fight until it is home.
    if (currentSTATE == AI_STATE::RETURN) {
        if (DistanceToBeacon() < BEACON_REACHED) currentSTATE = AI_STATE::IDLE;
    } else if (target) {
        const float toTarget = GetTargetDistance();
        if (DistanceToBeacon() > returnDistance_betweenBeacon || toTarget > returnDistance_betweenTarget) {
            currentSTATE = AI_STATE::RETURN;
        } else if (toTarget < (stat ? stat->AttackDist : 0.f) && CheckTargetInSight(target->GetTransform())) {
            static constexpr AttackPattern close[] = {AttackPattern::LowAttack, AttackPattern::GroundSlam,
                                                      AttackPattern::FootStamp};
            currentSTATE = AI_STATE::ATTACk;
            // The upper bound is exclusive, so the index is 0, 1 or 2; a fourth close attack needs
            // both a new entry and a larger bound.
            currentAttackPattern = close[Random::Range(0, 3)];
        } else if (shardRockReady && shardRockRange.x < toTarget && toTarget < shardRockRange.y) {
            currentSTATE = AI_STATE::ATTACk;
            currentAttackPattern = AttackPattern::ShardRock;
        } else {
            currentSTATE = AI_STATE::FOLLOW;
        }
    } else {
        currentSTATE = AI_STATE::IDLE;
    }
    AI_Action();
}

void Ent::AI_Action() {
    if (isDie) return;
    NavMeshAgent* ag = agent.Get();
    const float moveSpeed = stat ? stat->MoveSpeed : 0.f;
    auto setSpeed = [ag](float v) {
        if (ag) ag->speed = v;
    };
    auto setMove = [this](bool v) {
        if (Animator* a = animator.Get()) a->SetBool("Move", v);
    };
    switch (currentSTATE) {
        case AI_STATE::IDLE:
            setSpeed(0.f);
            setMove(false);
            break;
        case AI_STATE::FOLLOW:
            setSpeed(moveSpeed);
            if (NPCObject* t = currentTarget.Get()) SetDestination(t->GetTransform());
            setMove(true);
            break;
        case AI_STATE::ATTACk:
            // With a MoveSpeed of 4 the boss closes in at 1 while attacking and walks home at 6.
            setSpeed(moveSpeed * 0.25f);
            if (NPCObject* t = currentTarget.Get()) SetDestination(t->GetTransform());
            if (!isAttacking) AttackPatternStateMachine();
            break;
        case AI_STATE::RETURN:
            setSpeed(moveSpeed * 1.5f);
            if (::NPCBeacon* home = NPCBeacon.Get()) SetDestination(home->GetTransform());
            setMove(true);
            // Repeated on each RETURN tick, so a target picked up on the way home is dropped
            // again. Heal(1) likewise runs once per tick, which makes the healing rate depend on
            // how often this is called.
            currentTarget = nullptr;
            Heal(1);
            break;
        default:
            Log::Error("정의된 ai 패턴이 아닙니다.");
            break;
    }
    // Must stay after the switch: it overrides the destination set there, so the boss stops even
    // in the tick that starts the swing.
    if (isAttacking) SetDestination(GetTransform());
}

void Ent::AttackPatternStateMachine() {
    if (isAttacking) return;
    Animator* a = animator.Get();
    auto trigger = [a](const char* name) {
        if (a) a->SetTrigger(name);
    };
    switch (currentAttackPattern) {
        case AttackPattern::LowAttack:
            isAttacking = true;
            trigger(Random::Range(0, 2) == 0 ? "LowAttack1" : "LowAttack2");
            break;
        case AttackPattern::GroundSlam: {
            isAttacking = true;
            const Vector3 at = PointOf(groundSlam_Circle, "groundSlam_Circle");
            // This only draws the warning; damage comes when the animation event calls
            // GroundSlam(). The clip has to fire that event about 1.5 seconds in for the blast to
            // match the full circle, and groundSlam_Circle has to lie where
            // groundSlam_explodePoint will be.
            Draw2DMesh::DrawCircleCharge(GROUND_SLAM_CHARGE_TIME, at, groundSlam_explodeRadius, kWarningRed, nullptr);
            trigger("GroundSlam");
            break;
        }
        case AttackPattern::ShardRock:
            isAttacking = true;
            trigger("ShardRock");
            // Cleared when the throw is chosen, so no second rock can be picked meanwhile. Only
            // RearmShardRock() sets it again, by way of the clip's ShardRock event.
            shardRockReady = false;
            break;
        case AttackPattern::FootStamp:
            isAttacking = true;
            trigger("FootStamp");
            break;
        default:
            Log::Error("해당되는 공격 패턴이 없습니다.");
            break;
    }
    // StateMachine() sets a pattern each time it enters or stays in ATTACk, so this None is
    // replaced before the next start.
    currentAttackPattern = AttackPattern::None;
}

// ---- animation events ----

void Ent::CustomAnimationEvent(const std::string& eventString) {
    if (eventString.empty()) return;
    // The event strings in the animation clips are method names such as GroundSlam or
    // R_ColliderOn, so renaming one of those methods here silently disconnects its event.
    GetSceneObject()->SendMessage(eventString);
}

void Ent::AttackTriggerOn() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFX(kSwingSound, 0.5f, Pitch());
}

void Ent::AttackEnd() {
    NPC::AttackEnd();
    for (EnemyAttackDetector* d : GetComponentsInChildren<EnemyAttackDetector>(true))
        if (d != objectDetector.Get()) d->ClearObjectList();
}

void Ent::ColliderOn(size_t index, const char* event) {
    // An index past the end and an empty slot are handled alike. Slot 0 is the right hand and slot
    // 1 the left.
    Collider* c = index < attackTriggerColliders.size() ? attackTriggerColliders[index].Get() : nullptr;
    if (!c) {
        Log::Error("Ent \"{}\": {} without attack collider {} in attackTriggerColliders", GetSceneObject()->GetName(),
                   event, index);
        return;
    }
    c->SetEnabled(true);
    AttackTriggerOn();
}

void Ent::R_ColliderOn() { ColliderOn(0, "R_ColliderOn"); }
void Ent::L_ColliderOn() { ColliderOn(1, "L_ColliderOn"); }

// At 0.5 percent and Damage 5 the product 2.5 rounds to 2; without a stat the blast deals 0.
int Ent::BlastDamage(float percent) const { return math::RoundToInt(percent * float(stat ? stat->Damage : 0)); }

void Ent::Blast(const std::string& particlePath, const Vector3& at, float radius, float percent, float effectLife) {
    ObjectPool* pool = ObjectPool::Instance();
    SceneObject* effect = pool ? pool->GetPool(particlePath) : nullptr;
    if (effect) {
        effect->GetTransform()->SetPosition(at);
        for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>()) p->Play();
    } else if (!pool) {
        Log::Error("Ent \"{}\": no ObjectPool in the scene; the blast at {} shows no effect", GetSceneObject()->GetName(),
                   particlePath);
    }
    // Damage and sound do not depend on the effect: a missing pool or particle still leaves a full
    // blast.
    Util::RadiusAttack(LayerMask::GetMask({"Player", "Companion"}), at, radius, BlastDamage(percent));
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFX(kBlastSound, 0.3f, Pitch());
    // An effect exists only if the pool did, so pool needs no check here. The object goes back for
    // reuse after effectLife seconds.
    if (effect) pool->AddPool(effect, effectLife);
}

void Ent::GroundSlam() {
    const Vector3 at = PointOf(groundSlam_explodePoint, "groundSlam_explodePoint");
    Blast(groundSlam_ParticlePath, at, groundSlam_explodeRadius, groundSlam_explodeDamagePercent, SHORT_EFFECT_LIFE);
}

void Ent::RearmShardRock() {
    TaskUtil::TaskDelay(this, shardRockCoolTime, [this] { shardRockReady = true; });
}

void Ent::ShardRock() {
    NPCObject* target = currentTarget.Get();
    if (!target || target->GetIsDie()) {
        // Sent home or the hero fell between the choice and the throw: nothing to aim at.
        RearmShardRock();
        return;
    }
    // The spot is fixed now and shared by circle and blast, so a target that moves away during
    // shardRockDelay can escape.
    shardRockPoint = target->GetTransform()->GetPosition();
    Draw2DMesh::DrawCircleCharge(shardRockDelay, shardRockPoint, shardRockRadius, kWarningRed, nullptr);
    TaskUtil::TaskDelay(this, shardRockDelay, [this] {
        Blast(shardRockParticlePath, shardRockPoint, shardRockRadius, shardRockRadius_DamagePercent, SHARD_EFFECT_LIFE);
        // The cool time starts at the blast, not at the throw: with the defaults the rock is ready
        // 1.5 + 10 = 11.5 seconds after this event.
        RearmShardRock();
    });
}

void Ent::FootStamp() {
    // Read once for the circle and again for the blast, so the blast lands where the point is by
    // then, while the circle stays where it was drawn.
    auto pointNow = [this] { return PointOf(footStamp_explodePoint, "footStamp_explodePoint"); };
    Draw2DMesh::DrawCircleCharge(footStampDelay, pointNow(), footStamp_explodeRadius, kWarningRed, nullptr);
    TaskUtil::TaskDelay(this, footStampDelay, [this, pointNow] {
        Blast(footStampParticlePath, pointNow(), footStamp_explodeRadius, footStamp_explodeDamagePercent,
              SHORT_EFFECT_LIFE);
    });
}
