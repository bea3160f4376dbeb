#pragma once
// A tab of the inventory screen: its category and the underline of the active tab.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/characters/Item.h"

class InventorySortBtn : public engine::Behaviour {
public:
    ItemCategoryType itemCategoryType = ItemCategoryType::NONE;
    engine::Ref<engine::Image> line;

    template <class A>
    void Fields(A& a) {
        a("itemCategoryType", itemCategoryType)("line", line);
    }

    void OnClickSortBtn();
};
