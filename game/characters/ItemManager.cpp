#include "game/characters/ItemManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/ItemDropTableScriptable.h"
#include "game/records/SaveInventoryData.h"
#include "game/save/SaveManager.h"
#include "game/ui/FloatingTextManager.h"

using engine::Log;
using engine::Random;
using engine::Vector3;

void ItemManager::LoadInit() { Instance(); }

void ItemManager::GenerateNewItemDrop(const ItemDropTableScriptable* dropTable, const Vector3& position) {
    if (!dropTable) return;
    for (const ItemDropTable& row : dropTable->dropTable) {
        if (!row.GetDropSuccess()) continue;
        const int count = row.GetDropAmount();
        const Item* item = row.Item.Get();
        if (!item) {
            Log::Error("Drop Table Item Null : {}", dropTable->GetName());
            continue;
        }
        const Vector3 textAt(position.x + Random::Range(-1.f, 1.f), position.y + 1.f, position.z + Random::Range(-1.f, 1.f));
        FloatingTextManager::Instance()->GenerateFloatingText_ItemPickUp(item->Icon.Get(), count, textAt);
        if (auto* inventory = SaveManager::Instance()->InventoryController()) inventory->GetItem(item->ID, count);
    }
}
