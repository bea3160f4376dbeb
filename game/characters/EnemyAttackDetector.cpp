/*
 * Turns trigger contacts into damage while the enemy is swinging. Contacts repeat as long as
 * colliders overlap, so struck remembers who was already hit, and ClearObjectList() has to empty
 * it before the same target can be hurt again.
 */
#include "game/characters/EnemyAttackDetector.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/characters/Companion.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"

using engine::Collider;

void EnemyAttackDetector::OnEnable() { enemy = GetComponentInParent<Enemy>(true); }

void EnemyAttackDetector::OnTriggerStay(Collider* other) {
    Enemy* e = enemy.Get();
    if (!other || !e || !e->isAttacking || e->GetIsDie()) return;
    engine::SceneObject* o = other->GetSceneObject();
    NPCObject* victim = o->GetComponent<Player>();
    if (!victim) victim = o->GetComponent<Companion>();
    if (victim) {
        if (!Contains(other)) triggeredObjects.emplace_back(other);
        // Compares characters, not colliders: a hero touched through two colliders can enter
        // triggeredObjects twice but struck once, and takes damage once.
        const bool already = std::any_of(struck.begin(), struck.end(),
                                         [victim](const engine::Ref<NPCObject>& r) { return r.Get() == victim; });
        if (!already) {
            struck.emplace_back(victim);
            const std::string* cause = e->stat ? &e->stat->Name : nullptr;
            victim->TakeDamage(e->stat ? e->stat->Damage : 0, e, cause);
        }
    }
    CloseWhenFilled();
}

void EnemyAttackDetector::ClearObjectList() {
    // The collider comes back with the next trigger-on, not here.
    triggeredObjects.clear();
    struck.clear();
}
