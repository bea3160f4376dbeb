#pragma once
// One row of a defeated creature's drop table: an item, the chance in percent and the count
// range (both ends included).
#include "engine/core/Object.h"
#include "game/characters/Item.h"

struct ItemDropTable {
    engine::Ref<::Item> Item;
    float dropPercent = 0.f;  // 0..100
    int minDropAmount = 0;
    int maxDropAmount = 0;  // inclusive

    template <class A>
    void Fields(A& a) {
        a("Item", Item)("dropPercent", dropPercent)("minDropAmount", minDropAmount)("maxDropAmount", maxDropAmount);
    }

    // True when dropPercent beats a draw in 0..100, so 0 never drops.
    bool GetDropSuccess() const;
    // A whole number in minDropAmount..maxDropAmount.
    int GetDropAmount() const;
};
