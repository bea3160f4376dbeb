#pragma once
// The upgrade anvil's floating panel as the anvil drives it: its kind and the waiting
// upgrade's countdown. The panel screen implements it.
#include "game/characters/Equipment.h"

class IFloatingEquipmentPanel {
public:
    virtual ~IFloatingEquipmentPanel() = default;
    virtual void Init(EquipmentType equipmentType) = 0;
    virtual void SetProgressShow(bool value) = 0;
    virtual void SetWatingProgress(float value) = 0;
};
