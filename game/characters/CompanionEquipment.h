#pragma once
// One of the three tools in a companion's hands: a copy of the hero's tool of that type
// (mesh, hit box, trail), and the hit a swing lands with it, once per target and swing.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/characters/Equipment.h"

class Companion;

class CompanionEquipment : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh;

    template <class A>
    void Fields(A& a) {
        a("skinnedMesh", skinnedMesh);
    }

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void ChangeEquipment(Equipment* equipment);
    void ColliderOn();
    void ColliderOff();
    void WeaponTrailOn();
    void WeaponTrailOff();
    Equipment* GetEquipment() const { return equipment.Get(); }
    Companion* GetCompanion() const { return companion.Get(); }

private:
    void Bind();
    void HitEffect(const char* path, engine::Collider* other);
    engine::Ref<Companion> companion;
    engine::Ref<Equipment> equipment;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::TrailRenderer> weaponTrailRenderer;
    engine::Ref<engine::BoxCollider> weaponCollider;
    bool bound = false;
};
