#pragma once
// One of the hero model's four equipment holders (sword, pickaxe, axe, chest armour): shows
// its piece's mesh, carries the tool's hit box and trail, and turns a contact of the hit box
// during a swing into one hit per target.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/characters/Equipment.h"

class PlayerAttack;

class PlayerEquipment : public engine::Behaviour {
public:
    // The armour's, set in the template.
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh;

    template <class A>
    void Fields(A& a) {
        a("skinnedMesh", skinnedMesh);
    }

    Equipment* GetEquipment() const { return equipment.Get(); }
    void ChangeEquipment(Equipment* equipment);
    // What any held tool shows of its tier (the hero's and the companions'): the tier's mesh on
    // the holder's renderers, the hit box sized from the tier, the trail switched where the
    // tier has one.
    static void ShowTier(const Equipment& tier, engine::MeshFilter* filter, engine::SkinnedMeshRenderer* skinned,
                         engine::BoxCollider* hitBox);
    static void SetTrail(engine::TrailRenderer* trail, const Equipment* tier, bool emitting);
    void ColliderOn();
    void ColliderOff();
    void WeaponTrailOn();
    void WeaponTrailOff();

    engine::BoxCollider* GetWeaponCollider() {
        Bind();
        return weaponCollider.Get();
    }

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The tool-hit effects by the struck resource's tool, whatever tool struck.
    static constexpr const char* AXE_HIT_EFFECT = "Particle/PowerupActivateYellow";
    static constexpr const char* PICKAXE_HIT_EFFECT = "Particle/SparkRadialExplosionYellow";
    static constexpr const char* SWORD_HIT_EFFECT = "Particle/SwordHitYellow";
    static constexpr float HIT_EFFECT_TIME = 2.f;
    // A pooled hit effect on the struck collider's surface nearest `from`, back to the pool
    // after HIT_EFFECT_TIME by the pool's own wait (a tool put away cannot cancel it).
    static void PlaceHitEffect(const char* path, const engine::Vector3& from, engine::Collider* other);

private:
    // The references are looked up on first need: a holder that starts inactive is equipped
    // before it ever wakes.
    void Bind();
    void HitEffect(const char* path, engine::Collider* other);
    static void HitSound(const char* key);

    engine::Ref<PlayerAttack> playerAttack;
    engine::Ref<Equipment> equipment;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::TrailRenderer> weaponTrailRenderer;
    engine::Ref<engine::BoxCollider> weaponCollider;
    bool bound = false;
};
