#pragma once
// A slot of an inventory grid. A tap selects it in the open inventory screen: the combined
// screen when there is one, else the food-tab screen.
#include "game/ui/screens/ItemSlot.h"

class InventorySlot : public ItemSlot {
public:
    void OnClickThisSlot() override;
};
