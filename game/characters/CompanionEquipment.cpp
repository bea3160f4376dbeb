/*
 * Shows the equipment handed to ChangeEquipment on this tool and turns contacts of its hit box
 * into damage, effects and sounds. ColliderOn and ColliderOff set when the hit box can touch
 * anything, and OnTriggerEnter judges each contact against the current equipment. What a swing has
 * already struck is kept in the owner's triggerdCollider, not here. Mesh, trail and effect work is
 * passed to PlayerEquipment.
 */
#include "game/characters/CompanionEquipment.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Companion.h"
#include "game/characters/Enemy.h"
#include "game/characters/IBreakableResource.h"
#include "game/characters/PlayerEquipment.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundManager.h"

using namespace engine;

namespace {
void HitSound(const char* key) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFX(key, 0.5f, Random::Range(0.8f, 1.2f));
}
}  // namespace

void CompanionEquipment::Awake() { Bind(); }

// Called from Awake and from the methods that may run before it. The flag is set ahead of the
// lookups, so a missing Companion is logged once and not searched for again.
void CompanionEquipment::Bind() {
    if (bound) return;
    bound = true;
    SceneObject* o = GetSceneObject();
    companion = o->GetComponentInParent<Companion>(true);
    if (!companion) Log::Error("Not Found companion Scripts");
    meshFilter = o->GetComponent<MeshFilter>();
    weaponTrailRenderer = o->GetComponentInChildren<TrailRenderer>(true);
    weaponCollider = o->GetComponent<BoxCollider>();
}

void CompanionEquipment::ChangeEquipment(Equipment* e) {
    Bind();
    equipment = e;
    // A null tool is still stored, which makes OnTriggerEnter ignore contacts; the mesh and hit
    // box keep their last look.
    if (!e) return;
    PlayerEquipment::ShowTier(*e, meshFilter.Get(), skinnedMesh.Get(), weaponCollider.Get());
}

void CompanionEquipment::ColliderOn() {
    Bind();
    if (BoxCollider* c = weaponCollider.Get()) c->SetEnabled(true);
}

void CompanionEquipment::ColliderOff() {
    Bind();
    if (BoxCollider* c = weaponCollider.Get()) c->SetEnabled(false);
}

void CompanionEquipment::WeaponTrailOn() {
    PlayerEquipment::SetTrail(weaponTrailRenderer.Get(), equipment.Get(), true);
}

void CompanionEquipment::WeaponTrailOff() {
    PlayerEquipment::SetTrail(weaponTrailRenderer.Get(), equipment.Get(), false);
}

void CompanionEquipment::OnTriggerEnter(Collider* other) {
    Companion* owner = companion.Get();
    const Equipment* tool = equipment.Get();
    if (!owner || !tool || !other || owner->GetIsDie() || owner->HasHit(other)) return;
    SceneObject* target = other->GetSceneObject();

    if (auto* resource = target->GetComponent<IBreakableResource>();
        resource && resource->CanBreak() && (tool->Type == EquipmentType::PICKAXE || tool->Type == EquipmentType::AXE)) {
        // Effect and sound follow what the resource needs, not the tool held. A pickaxe on a
        // resource that needs an axe gives the axe effect and sound, but no damage and no entry in
        // the hit list.
        const EquipmentType need = resource->GetBreakEquipmentType();
        if (tool->Type == need) {
            resource->Damage(tool->Damage, tool);
            owner->triggerdCollider.emplace_back(other);
        }
        if (need == EquipmentType::AXE) {
            HitEffect(PlayerEquipment::AXE_HIT_EFFECT, other);
            HitSound("Axe Hit");
        } else if (need == EquipmentType::PICKAXE) {
            HitEffect(PlayerEquipment::PICKAXE_HIT_EFFECT, other);
            HitSound("Pickaxe Hit");
        }
        return;
    }

    if (auto* enemy = target->GetComponent<Enemy>(); enemy && !enemy->GetIsDie()) {
        // Another collider of an enemy this swing already struck is no second hit.
        for (const auto& r : owner->triggerdCollider)
            if (Collider* c = r.Get(); c && c->GetSceneObject()->GetComponent<Enemy>() == enemy) return;
        enemy->TakeDamage(tool->Damage, owner, nullptr);
        // The list holds colliders, so the loop above compares their Enemy to catch a body with
        // several colliders.
        owner->triggerdCollider.emplace_back(other);
        HitEffect(PlayerEquipment::SWORD_HIT_EFFECT, other);
        HitSound("Sword Hit");
    }
}

void CompanionEquipment::HitEffect(const char* path, Collider* other) {
    Vector3 from = GetTransform()->GetPosition();
    // The effect starts from the middle of the hit box; the transform's position serves only when
    // there is no box.
    if (BoxCollider* box = weaponCollider.Get()) from = box->GetBounds().center;
    PlayerEquipment::PlaceHitEffect(path, from, other);
}
