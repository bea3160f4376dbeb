#pragma once
// Makes gains visible: rolls drop tables into the inventory and throws the pooled item
// models ("DropItemPrefab") that fly into the hero or only for show.
#include "engine/core/Math.h"
#include "game/foundation/Singleton.h"

class ItemDropTableScriptable;

class ItemManager : public SingletonStatic<ItemManager> {
public:
    // The most display-only items a caller spawns for one transfer.
    static constexpr int MAX_DUMMY = 30;

    // Load hook after the first scene: makes the manager.
    static void LoadInit();

    // Rolls every row of the table on its own and credits the inventory at once with what
    // drops; nothing for a null table.
    void GenerateNewItemDrop(const ItemDropTableScriptable* dropTable, const engine::Vector3& position);
};
