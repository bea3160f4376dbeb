/*
 * Rolls one drop row: first whether it drops, then how many.
 */
#include "game/characters/ItemDropTable.h"

#include "engine/core/Random.h"

bool ItemDropTable::GetDropSuccess() const { return dropPercent > engine::Random::Range(0.f, 100.f); }

// The upper end of the whole-number Range is left out of the draw, hence the + 1: 1 to 3 draws
// from Range(1, 4) and gives 1, 2 or 3.
int ItemDropTable::GetDropAmount() const { return engine::Random::Range(minDropAmount, maxDropAmount + 1); }
