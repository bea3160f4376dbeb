#include "game/ui/screens/InventorySlot.h"

#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/InventoryUI.h"

void InventorySlot::OnClickThisSlot() {
    if (CombinedInventoryUI* combined = CombinedInventoryUI::Instance()) {
        combined->OnSelectSlot(this);
    } else if (InventoryUI* inv = InventoryUI::Instance()) {
        // Without the combined screen the tap would only light the cover; the food-tab
        // screen selects the slot so every stack on it can be used or dropped.
        if (!item || item->ID == 0) return;
        inv->OnSelectSlot(this);
    }
    ItemSlot::OnClickThisSlot();
}
