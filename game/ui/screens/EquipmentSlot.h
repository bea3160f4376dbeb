#pragma once
// An equipped-item button of the combined screen: a tap shows that item on the preview.
#include "engine/core/Component.h"
#include "game/characters/Equipment.h"

class EquipmentSlot : public engine::Behaviour {
public:
    EquipmentType equipmentType = EquipmentType::SWORD;

    template <class A>
    void Fields(A& a) {
        a("equipmentType", equipmentType);
    }

    void OnClickEquipmentSlot();
};
