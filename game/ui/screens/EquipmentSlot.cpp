/*
 * Passes the tapped slot's equipment type to the combined screen, if one exists.
 */
#include "game/ui/screens/EquipmentSlot.h"

#include "game/ui/screens/CombinedInventoryUI.h"

void EquipmentSlot::OnClickEquipmentSlot() {
    if (CombinedInventoryUI* c = CombinedInventoryUI::Instance()) c->OnClickEquipmentSlot(equipmentType);
}
