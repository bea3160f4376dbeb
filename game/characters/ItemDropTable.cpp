#include "game/characters/ItemDropTable.h"

#include "engine/core/Random.h"

bool ItemDropTable::GetDropSuccess() const { return dropPercent > engine::Random::Range(0.f, 100.f); }

int ItemDropTable::GetDropAmount() const { return engine::Random::Range(minDropAmount, maxDropAmount + 1); }

#include "engine/core/Log.h"
#include "game/characters/ItemDropTableScriptable.h"

std::string ItemDropTableScriptable::DisplayName() const {
    return GetResourcePath().empty() ? GetName() : GetResourcePath();
}

const std::vector<ItemDropTable>& ItemDropTableScriptable::GetRows() {
    if (checked) return dropTable;
    checked = true;
    for (size_t i = 0; i < dropTable.size(); ++i) {
        ItemDropTable& row = dropTable[i];
        if (!row.Item) engine::Log::Error("Drop Table Item Null : {}", DisplayName());
        if (row.minDropAmount > row.maxDropAmount) {
            engine::Log::Error("{}: /dropTable/{}: minDropAmount {} is above maxDropAmount {}; swapped", DisplayName(), i,
                               row.minDropAmount, row.maxDropAmount);
            std::swap(row.minDropAmount, row.maxDropAmount);
        }
    }
    return dropTable;
}
