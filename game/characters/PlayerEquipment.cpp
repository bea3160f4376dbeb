/*
 * Drives the tool in the hero's hand: its look, hit box, trail and what happens when it strikes.
 * ChangeEquipment stores the current tier and shows it; OnTriggerEnter reads that tier's type and
 * damage and asks PlayerAttack whether a swing is on and whom it has already hit.
 */
#include "game/characters/PlayerEquipment.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Enemy.h"
#include "game/characters/IBreakableResource.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/ReachTarget.h"
#include "game/foundation/HapticManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundManager.h"

using namespace engine;

void PlayerEquipment::Awake() { Bind(); }

// Called from Awake and from ChangeEquipment, so whichever comes first finds the parts and the
// later call does nothing.
void PlayerEquipment::Bind() {
    if (bound) return;
    bound = true;
    SceneObject* o = GetSceneObject();
    playerAttack = Ref<PlayerAttack>(o->GetComponentInParent<PlayerAttack>(true));
    if (!playerAttack) Log::Error("Not Found PlayerAttack Scripts {} (Transform)", o->GetName());
    meshFilter = Ref<MeshFilter>(o->GetComponent<MeshFilter>());
    weaponTrailRenderer = Ref<TrailRenderer>(o->GetComponentInChildren<TrailRenderer>(true));
    weaponCollider = Ref<BoxCollider>(o->GetComponent<BoxCollider>());
}

void PlayerEquipment::ChangeEquipment(Equipment* e) {
    Bind();
    equipment = Ref<Equipment>(e);
    // With no equipment the old mesh stays, but OnTriggerEnter ignores contacts.
    if (!e) return;
    ShowTier(*e, meshFilter.Get(), skinnedMesh.Get(), weaponCollider.Get());
}

void PlayerEquipment::ShowTier(const Equipment& tier, MeshFilter* filter, SkinnedMeshRenderer* skinned,
                               BoxCollider* hitBox) {
    // A tier without a mesh keeps the one shown before; its hit box values are still applied.
    if (Mesh* mesh = tier.mesh.Get()) {
        if (filter) filter->SetSharedMesh(mesh);
        if (skinned) skinned->SetSharedMesh(mesh);
    }
    if (const WeaponCollider* wc = tier.weaponCollider.Get()) wc->SetColliderValue(hitBox);
}

void PlayerEquipment::SetTrail(TrailRenderer* trail, const Equipment* tier, bool emitting) {
    // Tiers without trailOn leave the renderer as it is.
    if (trail && tier && tier->trailOn) trail->emitting = emitting;
}

void PlayerEquipment::ColliderOn() {
    if (BoxCollider* c = weaponCollider.Get()) c->SetEnabled(true);
}

void PlayerEquipment::ColliderOff() {
    if (BoxCollider* c = weaponCollider.Get()) c->SetEnabled(false);
}

void PlayerEquipment::WeaponTrailOn() {
    SetTrail(weaponTrailRenderer.Get(), equipment.Get(), true);
}

void PlayerEquipment::WeaponTrailOff() {
    SetTrail(weaponTrailRenderer.Get(), equipment.Get(), false);
}

void PlayerEquipment::OnTriggerEnter(Collider* other) {
    PlayerAttack* attack = playerAttack.Get();
    const Equipment* tool = equipment.Get();
    if (!attack || !tool || !other) return;
    // Contacts outside a swing do nothing, and a collider recorded with AddHit is not struck again
    // while it stays on that list.
    if (!attack->isAttacking || attack->HasHit(other)) return;
    if (attack->IsOwnerDead()) return;  // a dead hero's swing never lands
    const ReachTarget target = ReachTarget::Of(other);

    if (IBreakableResource* resource = target.resource;
        resource && resource->CanBreak() && (tool->Type == EquipmentType::PICKAXE || tool->Type == EquipmentType::AXE)) {
        const EquipmentType need = resource->GetBreakEquipmentType();
        // Only the matching tool does damage and records the hit. A pickaxe on something that
        // needs an axe does neither, yet plays the axe effect and sound.
        if (tool->Type == need) {
            resource->Damage(tool->Damage, tool);
            attack->AddHit(other);
        }
        // The effect follows what was struck, so a wrong tool still shows what it grazed.
        if (need == EquipmentType::AXE) {
            HitEffect(AXE_HIT_EFFECT, other);
            HitSound("Axe Hit");
        } else if (need == EquipmentType::PICKAXE) {
            HitEffect(PICKAXE_HIT_EFFECT, other);
            HitSound("Pickaxe Hit");
        }
        HapticManager::Instance()->Haptic(services::HapticType::MEDIUM_IMPACT);
        // A breakable target ends the strike here, so it is not also tested as an enemy. A sword
        // skips this whole branch.
        return;
    }

    // The tool's type is not checked: a pickaxe or axe hurts an enemy with its own Damage, though
    // the effect is the sword's.
    if (Enemy* enemy = target.enemy; enemy && !enemy->GetIsDie()) {
        enemy->TakeDamage(tool->Damage, attack->GetPlayer(), nullptr);
        attack->AddHit(other);
        HitEffect(SWORD_HIT_EFFECT, other);
        HitSound("Sword Hit");
        HapticManager::Instance()->Haptic(services::HapticType::MEDIUM_IMPACT);
    }
}

void PlayerEquipment::HitEffect(const char* path, Collider* other) {
    Vector3 from = GetTransform()->GetPosition();
    // The middle of the hit box is nearer the striking part than the object's origin, which serves
    // only when there is no box.
    if (BoxCollider* box = weaponCollider.Get()) from = box->GetBounds().center;
    PlaceHitEffect(path, from, other);
}

void PlayerEquipment::PlaceHitEffect(const char* path, const Vector3& from, Collider* other) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool || !other) return;
    SceneObject* effect = pool->GetPool(path);
    if (!effect) return;
    // Puts the effect on the struck collider's bounds, at the point nearest to the weapon.
    effect->GetTransform()->SetPosition(other->GetBounds().ClosestPoint(from));
    // Hands the effect back after HIT_EFFECT_TIME, so the caller has nothing to release.
    pool->AddPool(effect, HIT_EFFECT_TIME);
}

void PlayerEquipment::HitSound(const char* key) {
    // The last value is drawn anew between 0.8 and 1.2, so repeated strikes vary.
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFX(key, 0.5f, Random::Range(0.8f, 1.2f));
}
