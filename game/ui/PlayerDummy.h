#pragma once
// The hero's look-alike in the inventory and equipment screens' preview: its weapon, chest
// armour and body follow what the hero wears; a drag turns it.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

class PlayerDummy : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> dummyWeapon;
    engine::Ref<engine::SkinnedMeshRenderer> dummyChestArmor;
    engine::Ref<engine::SkinnedMeshRenderer> dummySkin;

    template <class A>
    void Fields(A& a) {
        a("dummyWeapon", dummyWeapon)("dummyChestArmor", dummyChestArmor)("dummySkin", dummySkin);
    }

    void Init();
    void OnChangeDummyEquipment(engine::Mesh* mesh);
    void OnChangeDummyChestArmor(engine::Mesh* mesh);
    // The body shows the skin's mesh; an unknown guid leaves the body as it is.
    void ChangeDummySkin(const std::string& guid);
    // About its own vertical axis by deltaPos.x degrees.
    void PlayerDummyRotate(const engine::Vector3& deltaPos);
};
