#pragma once
// Makes gains visible: rolls drop tables into the inventory and throws the pooled item
// models ("DropItemPrefab") that fly into the hero or only for show. The models are display
// only: at most MAX_DUMMY per transfer, whatever the count credited.
#include "engine/core/Math.h"
#include "game/foundation/Singleton.h"

class ItemDropTableScriptable;
class ObtainableItem;

class ItemManager : public SingletonStatic<ItemManager> {
public:
    // The most display-only items a caller spawns for one transfer.
    static constexpr int MAX_DUMMY = 30;

    // Load hook after the first scene: makes the manager.
    static void LoadInit();

    // Rolls every row of the table on its own, credits the inventory at once with what
    // drops, then throws the models; nothing for a null table.
    void GenerateNewItemDrop(ItemDropTableScriptable* dropTable, const engine::Vector3& position);
    // A model of item `id` at `position` that flies into the hero; the caller credits the
    // inventory. nullptr when the pool gives nothing.
    ObtainableItem* GenerateItemDrop(int id, const engine::Vector3& position, bool rigid);
    // A model of item `id` for show only; the caller moves it and hands it back.
    ObtainableItem* GenerateDummyItem(int id, const engine::Vector3& pos, bool rigid);
    // A random unit direction in the upper half: (n.x, |n.y|, n.y) of a unit-circle point.
    static engine::Vector3 GetRandomDirection();

private:
    ObtainableItem* Take(const engine::Vector3& position);
};
