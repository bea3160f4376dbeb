#pragma once
// A drop table asset, named by the NPC stat assets: each row is rolled on its own.
#include <string>
#include <vector>

#include "game/characters/ItemDropTable.h"
#include "game/foundation/VerificationObject.h"

class ItemDropTableScriptable : public VerificationObject {
public:
    // Authoring-time only; play never calls it.
    void Verification() override {}

    std::vector<ItemDropTable> dropTable;

    template <class A>
    void Fields(A& a) {
        a("dropTable", dropTable);
        checked = false;
    }

    // The rows, checked once after the asset was read: a row without an item is named
    // ("Drop Table Item Null : " + the asset's name) and later skipped; a row whose minimum is
    // above its maximum is swapped, with one error naming the asset.
    const std::vector<ItemDropTable>& GetRows();
    // The asset's name for those lines: its resource path, else its object name.
    std::string DisplayName() const;

private:
    bool checked = false;
};
