/*
 * Carries the shared life of an NPC: stats, a pooled HP bar, damage, death, ragdoll and drops.
 * TakeDamage lowers the health, shows the bar and calls Die at zero; Die either destroys the
 * object, plays a death animation or starts the ragdoll, whose delay ends in AfterNpcDie with the
 * effect, the drops and the removal. The isDie and ragdollStarted flags keep later hits and second
 * calls from repeating these steps. The remaining methods are hooks that switch hit volumes,
 * trails and footstep particles.
 */
#include "game/characters/NPC.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Companion.h"
#include "game/characters/ItemManager.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/ObjectDetector.h"
#include "game/characters/Player.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/SaveQuestData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/Billboard.h"
#include "game/ui/FloatingTextManager.h"
#include "game/ui/HealthBar.h"

using namespace engine;

namespace {
const Color kDamageColour(1.f, 235.f / 255.f, 4.f / 255.f, 1.f);
constexpr const char* kHpBarPath = "UI/Hp bar";
constexpr const char* kDeathEffectPath = "Particle/GenericDeath";
constexpr float kDeathEffectTime = 3.f;

// The hit-volume and trail switches on a list that may hold gone entries.
void EnableAll(const std::vector<Ref<Collider>>& colliders, bool on) {
    for (const auto& r : colliders)
        if (Collider* c = r.Get()) c->SetEnabled(on);
}
}  // namespace

// ---- spawning ----

void NPC::InitStat(NPCScriptableObject* NPC_DATA, ::NPCBeacon* beacon) {
    stat = NPC_DATA;
    // Start gives these values to the HP bar, so the stat has to be set before Start runs. A null
    // stat leaves the health as it was.
    if (NPC_DATA) maxHP = currentHP = NPC_DATA->MaxHp;
    NPCBeacon = beacon;
}

void NPC::GroupTargeting(NPCObject* target) {
    // Only an NPC without a target takes the group's; one already fighting keeps its own.
    if (!currentTarget && target) currentTarget = target;
}

// ---- the set-up step ----

void NPC::Start() {
    InitHpBar();
    // References set in the content win; the children are searched only for what is empty.
    if (!animator) animator = GetComponentInChildren<Animator>();
    if (!agent) agent = GetComponentInChildren<NavMeshAgent>();
    SetUpAi();
    for (const auto& r : ragdollColliders) {
        Collider* c = r.Get();
        if (!c) continue;
        if (auto* body = c->GetSceneObject()->GetComponent<Rigidbody>()) {
            // Ragdoll bodies are held still, without gravity, while the animator moves the bones.
            // ragdollEnable reverses both settings.
            body->useGravity = false;
            body->isKinematic = true;
        }
    }
}

// ---- the HP bar ----

void NPC::InitHpBar() {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        Log::Error("NPC \"{}\": no ObjectPool in the scene; it has no HP bar", GetSceneObject()->GetName());
        return;
    }
    SceneObject* obj = pool->GetPool(kHpBarPath);
    if (!obj) return;  // the pool said why
    HealthBar* bar = obj->GetComponentInChildren<HealthBar>(true);
    if (!bar) {
        Log::Error("NPC \"{}\": the template \"{}\" holds no HealthBar", GetSceneObject()->GetName(), kHpBarPath);
        // The object has already been taken from the pool, so it is given back before leaving.
        pool->AddPool(obj);
        return;
    }
    HpBar = bar;
    // The root is kept beside the bar because showing and hiding act on the whole pooled object,
    // not on the bar component within it.
    hpBarRoot = obj;
    // Hidden until OnChangeHP first shows it.
    obj->SetActive(false);
    bar->SetMaxHealth(maxHP, HpBarLevel());
    bar->SetHealth(currentHP);
    // Passing false keeps the local values and not the world pose, so the bar sits relative to
    // this NPC; the next line then centres it.
    obj->GetTransform()->SetParent(GetTransform(), false);
    obj->GetTransform()->SetLocalPosition(Vector3(0.f));
    if (Billboard* board = bar->GetComponentInParent<Billboard>(true)) {
        if (auto* rect = board->GetSceneObject()->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(Vector2(HpBarPosition.x, HpBarPosition.y));
    }
    pool->AddClearReserve(obj);
}

void NPC::ShowHpBar(bool show) {
    if (SceneObject* obj = hpBarRoot.Get()) obj->SetActive(show);
}

void NPC::OnChangeHP() {
    if (HealthBar* bar = HpBar.Get()) bar->SetHealth(currentHP, maxHP, HpBarLevel());
    ShowHpBar(true);
    // The bar hides 5 s after the last change. A burst of hits keeps one timer, which waits
    // again for what is left when it fires early, instead of one timer made per hit.
    hpBarHideAt = GetWorld().GetTime().time + kHpBarShowTime;
    // A running timer is left alone, as moving hpBarHideAt is enough to extend it.
    if (!hpBarHideCoroutine || hpBarHideCoroutine->IsKill()) ArmHpBarHide(kHpBarShowTime);
}

// With a 5 s wait, a hit at 10 s sets the hiding time to 15 and a second hit at 13 s moves it to
// 18. The timer fires at 15, finds 3 s left and waits those out.
void NPC::ArmHpBarHide(float wait) {
    hpBarHideCoroutine = TaskUtil::TaskDelay(this, wait, [this] {
        const double left = hpBarHideAt - GetWorld().GetTime().time;
        // The small margin keeps a rounding remainder from starting another, almost empty wait.
        if (left > 0.0005) ArmHpBarHide(static_cast<float>(left));
        else ShowHpBar(false);
    });
}

// ---- damage, heal, death ----

void NPC::TakeDamage(int damage, NPCObject* from, const std::string*) {
    // A body that is already dead takes no more hits, so Die is not run twice from here.
    if (isDie) return;
    const int armor = stat ? stat->Armor : 0;
    // Armour is subtracted, but each hit costs at least 1: damage 10 against armour 4 takes 6, and
    // damage 3 against armour 8 takes 1.
    const int effective = std::max(damage - armor, 1);
    currentHP -= effective;
    OnChangeHP();
    if (currentHP <= 0) {
        Die(from ? from->GetTransform() : nullptr);
    } else {
        // The previous punch is stopped first, so two never turn the transform at once.
        damageSeq.Kill();
        // The punch alone: a sequence holding nothing else plays it the same, at twice the cost.
        Transform* tf = GetTransform();
        damageSeq = Tweens::PunchRotation(tf, Vector3(5.f, tf->GetLocalRotation().y, 5.f), 0.3f, 10, 1.f);
    }
    // Overkill is cut off here: 5 health hit for 8 gives -3, stored as 0. The death test above has
    // already seen the raw value.
    currentHP = std::clamp(currentHP, 0, maxHP);
    FloatingTextManager::Instance()->GenearteFloatingText_Damage(effective, kDamageColour, GetTransform()->GetPosition(), false);

    if (!from) return;
    // The attacker becomes the target only if there is none yet, and never for a friendly NPC. The
    // beacon is told of the attacker in either case.
    if (!currentTarget && stat && stat->ai_Type != AI_TYPE::FRIENDLY) currentTarget = from;
    if (::NPCBeacon* home = NPCBeacon.Get()) home->GroupTargeting(from);
}

void NPC::Heal(int heal) {
    // At full health nothing changes, so the bar does not appear either.
    if (currentHP >= maxHP) return;
    currentHP = std::clamp(currentHP + heal, 0, maxHP);
    OnChangeHP();
}

void NPC::Die(Transform* from) {
    // Set before the rest, so that a hit arriving from anything called below is ignored by
    // TakeDamage.
    isDie = true;
    // A swing cut short by death never reaches its AttackEnd: its hit volumes go off here.
    isAttacking = false;
    AttackTriggerOff();
    // Read before anything is destroyed: the attacker may go with this frame too.
    const bool byHeroOrCompanion =
        from && (from->GetSceneObject()->GetComponent<Player>() || from->GetSceneObject()->GetComponent<Companion>());

    // Three ways to die: removal straight away, a death animation that leads to the ragdoll
    // through AfterDieAnimation, or the ragdoll at once with a push away from the attacker.
    if (!ragdollOnDie) {
        GetWorld().Destroy(GetSceneObject());
    } else if (dieAnimation) {
        if (Animator* a = animator.Get()) a->SetTrigger("OnDie");
        // Navigation stops so that the agent does not carry the body along during the animation.
        if (NavMeshAgent* ag = agent.Get()) ag->SetEnabled(false);
    } else {
        ragdollEnable(from);
    }
    onDeath.Invoke();
    ShowHpBar(false);
    if (::NPCBeacon* home = NPCBeacon.Get()) home->Respawn();

    // Only kills by the hero or a companion count for analytics and quests; the beacon's Respawn
    // above runs for any death.
    if (byHeroOrCompanion) {
        if (!stat) {
            Log::Error("NPC \"{}\": killed without a stat asset; the kill is not counted", GetSceneObject()->GetName());
            return;
        }
        AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::KILL, stat->Name, true);
        if (auto* quests = SaveManager::Instance()->QuestController()) quests->AddKillCount(stat->ID);
    }
}

void NPC::ragdollEnable(Transform* from) {
    // Die and AfterDieAnimation both lead here. A second run would push the body again and start a
    // second removal delay.
    if (ragdollStarted) return;
    ragdollStarted = true;
    for (const auto& r : ragdollColliders) {
        Collider* c = r.Get();
        if (!c) continue;
        c->SetEnabled(true);
        if (auto* body = c->GetSceneObject()->GetComponent<Rigidbody>()) {
            body->useGravity = true;
            // The bodies have to leave kinematic mode before the push below, since forces do not
            // move a kinematic body.
            body->isKinematic = false;
        }
    }
    // A running animator would keep writing the bone poses over the physics.
    if (Animator* a = animator.Get()) a->SetEnabled(false);
    if (auto* own = GetSceneObject()->GetComponent<Collider>()) own->SetEnabled(false);
    if (from) {
        // Away from the attacker and tilted upward: with the attacker 2 to the side, (2, 1, 0) is
        // normalised to about (0.89, 0.45, 0). After a death animation there is no attacker and so
        // no push.
        Vector3 dir = GetTransform()->GetPosition() - from->GetPosition() + Vector3(0.f, 1.f, 0.f);
        const float len = glm::length(dir);
        // The length is zero when the attacker stands exactly 1 above; the push is then zero, not
        // a division by zero.
        dir = len > 0.00001f ? dir / len : Vector3(0.f);
        for (const auto& r : ragdollColliders) {
            Collider* c = r.Get();
            if (!c) continue;
            if (auto* body = c->GetSceneObject()->GetComponent<Rigidbody>()) {
                body->AddForce(dir * 4.f, ForceMode::Impulse);
                body->AddTorque(dir * 60.f, ForceMode::Impulse);
            }
        }
    }
    if (NavMeshAgent* ag = agent.Get()) ag->SetEnabled(false);
    TaskUtil::TaskDelay(this, ragdollDeleteTime, [this] { AfterNpcDie(); });
}

// Called once the death animation has played; the attacker is no longer known, so the body just
// falls.
void NPC::AfterDieAnimation() { ragdollEnable(nullptr); }

// The ragdoll's parts can come to rest away from the object's own position, so the centre of the
// visible mesh is used for the effect and drops.
Vector3 NPC::BodyCentre() const {
    if (auto* skinned = GetComponentInChildren<SkinnedMeshRenderer>(true)) return skinned->GetBounds().center;
    Log::Error("NPC \"{}\": the template has no skinned mesh; its death effect and drops appear at its position",
               GetSceneObject()->GetName());
    return GetTransform()->GetPosition();
}

// The end of the ragdoll path. The drop table is rolled here and not in Die, so the loot appears
// when the body vanishes.
void NPC::AfterNpcDie() {
    const Vector3 centre = BodyCentre();
    ObjectPool* pool = ObjectPool::Instance();
    if (pool) {
        if (SceneObject* effect = pool->GetPool(kDeathEffectPath)) {
            effect->GetTransform()->SetPosition(centre);
            // The pool's own wait: this NPC is gone before it ends.
            pool->AddPool(effect, kDeathEffectTime);
        }
    } else {
        Log::Error("NPC \"{}\": no ObjectPool in the scene; no death effect", GetSceneObject()->GetName());
    }
    // Drops start 1 above the body's centre. A stat without a table is fine, as
    // GenerateNewItemDrop ignores null.
    if (stat) ItemManager::Instance()->GenerateNewItemDrop(stat->itemDropTable.Get(), centre + Vector3(0.f, 1.f, 0.f));
    GetWorld().Destroy(GetSceneObject());
}

// ---- AI hooks with a body here ----

void NPC::SetDestination(Transform* target) {
    if (!currentTarget || !target) return;
    // An agent that is off the navigation mesh cannot take a destination, so the request is
    // dropped.
    if (NavMeshAgent* ag = agent.Get(); ag && ag->IsOnNavMesh()) ag->SetDestination(target->GetPosition());
}

void NPC::AttackTriggerOn() { EnableAll(attackTriggerColliders, true); }

// Also called by Die, so it has to be harmless when the volumes are already off.
void NPC::AttackTriggerOff() { EnableAll(attackTriggerColliders, false); }

// The key must match an entry in weaponTrails; an unknown key or an empty entry is logged and
// changes nothing.
void NPC::TrailEmit(const std::string& key) {
    auto it = weaponTrails.find(key);
    if (it == weaponTrails.end() || !it->second) {
        Log::Error("NPC \"{}\": no weapon trail \"{}\"", GetSceneObject()->GetName(), key);
        return;
    }
    it->second->emitting = true;
}

void NPC::TrailStop(const std::string& key) {
    auto it = weaponTrails.find(key);
    if (it == weaponTrails.end() || !it->second) {
        Log::Error("NPC \"{}\": no weapon trail \"{}\"", GetSceneObject()->GetName(), key);
        return;
    }
    it->second->emitting = false;
}

void NPC::PlayFootstep(size_t index) {
    if (!footStepParticle) return;
    // A list shorter than the index, or an empty entry, simply plays nothing: with one particle
    // set, footstep2 is silent.
    if (index < footStepParticles.size())
        if (ParticleSystem* p = footStepParticles[index].Get()) p->Play();
}

void NPC::footstep1() { PlayFootstep(0); }
void NPC::footstep2() { PlayFootstep(1); }
