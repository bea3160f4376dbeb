/*
 * Rolls drop tables and throws pooled item models into the world. For a table, the inventory is
 * credited straight away and the models only show the gain, so losing or capping them costs the
 * player nothing. The models come through Take, which places and switches on a pooled object; the
 * caller then initialises it by item id and may push its body.
 */
#include "game/characters/ItemManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/ItemDropTableScriptable.h"
#include "game/characters/ObtainableItem.h"
#include "game/foundation/ObjectPool.h"
#include "game/records/SaveInventoryData.h"
#include "game/save/SaveManager.h"
#include "game/ui/FloatingTextManager.h"

using namespace engine;

// Calling Instance is enough, as that creates the manager.
void ItemManager::LoadInit() { Instance(); }

void ItemManager::GenerateNewItemDrop(ItemDropTableScriptable* dropTable, const Vector3& position) {
    if (!dropTable) return;
    auto* inventory = SaveManager::Instance()->InventoryController();
    for (const ItemDropTable& row : dropTable->GetRows()) {
        const Item* item = row.Item.Get();
        if (!item) continue;  // named when the table was checked
        if (!row.GetDropSuccess()) continue;
        const int count = row.GetDropAmount();
        if (count <= 0) continue;
        // The text is shifted by up to 1 sideways, so several rows dropping at one spot do not
        // print on top of each other.
        const Vector3 textAt(position.x + Random::Range(-1.f, 1.f), position.y + 1.f, position.z + Random::Range(-1.f, 1.f));
        FloatingTextManager::Instance()->GenerateFloatingText_ItemPickUp(item->Icon.Get(), count, textAt);
        // The full count is credited here, before any model exists.
        if (inventory) inventory->GetItem(item->ID, count);
        // Caps the models per row: a drop of 500 credits 500 but shows 30.
        const int models = std::min(count, MAX_DUMMY);
        for (int i = 0; i < models; ++i) {
            const Vector3 s = Random::InsideUnitSphere();
            // Models start up to 0.5 away horizontally, at the height of the drop.
            ObtainableItem* o = Take(Vector3(position.x + 0.5f * s.x, position.y, position.z + 0.5f * s.z));
            // An empty result ends only this row's models; the next rows are still rolled and
            // credited.
            if (!o) break;
            o->InitAttract(item->ID);
            if (Rigidbody* rb = o->GetRigidbody()) {
                rb->AddForce(Random::InsideUnitSphere() * 6.f, ForceMode::Impulse);
                rb->AddTorque(Random::InsideUnitSphere() * 20.f, ForceMode::Impulse);
            }
        }
    }
}

// Returns an active, placed item that is not yet initialised, or nullptr. The caller must call
// InitAttract or InitDummy next, since a pooled object may have shown another item before.
ObtainableItem* ItemManager::Take(const Vector3& position) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) {
        Log::Error("ItemManager: no ObjectPool in the scene for {}", ObtainableItem::POOL_KEY);
        return nullptr;
    }
    // Placed before it is switched on: its body enters physics where it is thrown from.
    SceneObject* o = pool->GetPool(ObtainableItem::POOL_KEY, nullptr, false);
    if (!o) return nullptr;
    o->GetTransform()->SetPosition(position);
    o->SetActive(true);
    auto* item = o->GetComponent<ObtainableItem>();
    if (!item) {
        Log::Error("ItemManager: {} has no ObtainableItem", ObtainableItem::POOL_KEY);
        // The unusable object goes back to the pool, and the caller gets nullptr.
        pool->AddPool(o);
    }
    return item;
}

// Throws one item that is set to attract; nothing is added to the inventory in this method. With
// rigid false it gets no push.
ObtainableItem* ItemManager::GenerateItemDrop(int id, const Vector3& position, bool rigid) {
    ObtainableItem* o = Take(position);
    if (!o) return nullptr;
    o->InitAttract(id);
    if (Rigidbody* rb = rigid ? o->GetRigidbody() : nullptr) {
        // Drag is written on each throw because the same pooled bodies also serve
        // GenerateDummyItem, which sets it to 0.
        rb->drag = 3.f;
        rb->AddForce(GetRandomDirection() * 6.f, ForceMode::Impulse);
        rb->AddTorque(Random::InsideUnitSphere() * 20.f, ForceMode::Impulse);
    }
    return o;
}

ObtainableItem* ItemManager::GenerateDummyItem(int id, const Vector3& pos, bool rigid) {
    ObtainableItem* o = Take(pos);
    if (!o) return nullptr;
    // InitDummy in place of InitAttract makes this one for show.
    o->InitDummy(id);
    if (Rigidbody* rb = rigid ? o->GetRigidbody() : nullptr) {
        rb->drag = 0.f;
        rb->AddForce(Random::InsideUnitSphere() * 6.f, ForceMode::Impulse);
        rb->AddTorque(Random::InsideUnitSphere() * 20.f, ForceMode::Impulse);
    }
    return o;
}

// Gives a random direction that never points down: the height is the size of the z part. A unit
// draw of (0.6, -0.8) becomes (0.6, 0.8, -0.8), so the result can be longer than 1.
Vector3 ItemManager::GetRandomDirection() {
    Vector2 n = Random::InsideUnitCircle();
    const float len = std::sqrt(n.x * n.x + n.y * n.y);
    // A draw at almost the centre of the circle has no usable direction and gives zero instead of
    // a division by nearly zero.
    n = len > 0.00001f ? n / len : Vector2(0.f);
    return Vector3(n.x, std::fabs(n.y), n.y);
}
