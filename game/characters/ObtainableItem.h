#pragma once
// A flying item model (pooled template "DropItemPrefab"): either it jumps into the hero and
// goes back to the pool (a pick-up, after 0.3-0.5 s), or it only shows an item for a caller
// that moves it and hands it back itself. Display only: the inventory is credited elsewhere.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outlinable.h"
#include "engine/tween/Tween.h"
#include "game/characters/Item.h"

class ObtainableItem : public engine::Behaviour {
public:
    static constexpr const char* POOL_KEY = "DropItemPrefab";

    engine::Ref<::Item> item;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Outlinable> outlinable;
    std::vector<engine::Ref<engine::Material>> defaultMats;

    template <class A>
    void Fields(A& a) {
        a("meshFilter", meshFilter)("meshCollider", meshCollider)("meshRenderer", meshRenderer)(
            "outlinable", outlinable)("defaultMats", defaultMats);
    }

    void Awake() override;

    void InitAttract(int id);
    void InitDummy(int id);
    void Attract();
    engine::Rigidbody* GetRigidbody() const { return rigid.Get(); }

private:
    void SetLook(int id);

    engine::Ref<engine::Rigidbody> rigid;
    engine::Tween attractDelay;
};
