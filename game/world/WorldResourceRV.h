#pragma once
// The bonus pickup a regrowing resource may drop (pool key "DropResourceRV"): it offers a
// multiple of the resource's item for a rewarded video during its life time, through its
// floating panel, shown while the hero is within 3. Never saved.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/characters/Item.h"
#include "game/foundation/TaskUtil.h"

class IFloatingResourcePanel;

class WorldResourceRV : public engine::Behaviour {
public:
    static constexpr const char* POOL_KEY = "DropResourceRV";
    static constexpr float PANEL_RANGE = 3.f;

    struct ItemMesh {
        engine::Ref<::Item> Item;
        engine::Ref<engine::Mesh> Mesh;
        template <class A>
        void Fields(A& a) {
            a("Item", Item)("Mesh", Mesh);
        }
    };

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    // The pickup's panel: any component that implements IFloatingResourcePanel.
    engine::Ref<engine::Component> floatingResourceUI;
    std::vector<ItemMesh> itemMeshes;

    template <class A>
    void Fields(A& a) {
        a("meshRenderer", meshRenderer)("meshFilter", meshFilter)("floatingResourceUI", floatingResourceUI)(
            "itemMeshes", itemMeshes);
    }

    void Init(float lifeTime, ItemStack resourceItem, int resourceMultiple);
    // The EXPIRED analytics text: "Resource {item's localised name} X{multiple}".
    static std::string ExpiredText(const Item* item, int multiple);

    void OnEnable() override;

    float GetLifeTime() const { return lifeTime; }
    int GetResourceMultiple() const { return resourceMultiple; }
    const ItemStack& GetResourceItem() const { return resourceItem; }

private:
    IFloatingResourcePanel* Panel() const;
    void Poll();
    void Claimed();
    void Expire();
    void BackToPool();

    float lifeTime = 0.f;
    int resourceMultiple = 0;
    ItemStack resourceItem;
    bool distanceTrigger = false;
    std::shared_ptr<TaskUtil::WhileTaskMethod> triggerTask;
    engine::Tween lifeTween;
};
