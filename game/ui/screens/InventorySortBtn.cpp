/*
 * Rebuilds the open inventory screen for this tab's category and collapses its detail panel.
 */
#include "game/ui/screens/InventorySortBtn.h"

#include "engine/core/Log.h"
#include "game/ui/screens/InventoryUI.h"

void InventorySortBtn::OnClickSortBtn() {
    if (InventoryUI* inv = InventoryUI::Instance()) inv->UpdateInventoryDisplay(itemCategoryType, true, false);
}
