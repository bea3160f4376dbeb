#pragma once
// A crafting recipe (folder "Craft"): what one unit costs and makes, and how long a bench
// works on it. Found by the result item's id; each result id has one recipe.
#include <string>
#include <vector>

#include "game/characters/Item.h"
#include "game/foundation/VerificationObject.h"

class CraftScriptable : public VerificationObject {
public:
    // Authoring-time only; the same checks run when the content loads (StationContentCheck).
    void Verification() override {}

    std::vector<ItemStack> Recipe;
    ItemStack Result;
    float time = 1.f;  // recipe seconds per unit, 0 to 10

    float Time() const { return time; }
    // Every bench works at twice the recipe's speed.
    float AssistantTime() const { return time * 0.5f; }
    int ResultId() const { return Result.Item ? Result.Item->ID : 0; }

    template <class A>
    void Fields(A& a) {
        a("Recipe", Recipe)("Result", Result)("time", time);
    }
};
