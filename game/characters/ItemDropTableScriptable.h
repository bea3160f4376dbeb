#pragma once
// A drop table asset, named by the NPC stat assets: each row is rolled on its own.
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
    }
};
