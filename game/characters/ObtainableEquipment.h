#pragma once
// A piece of equipment lying in the world: walking into it equips (and saves) it, whatever
// its tier, and the model goes back to the pool.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "game/characters/Equipment.h"
#include "game/foundation/TaskUtil.h"
#include "game/foundation/TriggerEvent.h"

class ObtainableEquipment : public engine::Behaviour {
public:
    bool isFieldItem = false;
    engine::Ref<::Equipment> equipment;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    engine::Ref<TriggerEvent> triggerEvent;

    template <class A>
    void Fields(A& a) {
        a("isFieldItem", isFieldItem)("equipment", equipment)("meshFilter", meshFilter)("meshCollider", meshCollider)(
            "triggerEvent", triggerEvent);
    }

    // A pooled model made a pick-up of the first equipment with that ID and type; its
    // trigger opens after `activeTime` seconds.
    void InitItem(int id, EquipmentType type, float activeTime);

    void Start() override;
    void OnEnable() override;

private:
    void ShowMesh();
    void OnEnter(engine::Collider* other);
    void SetTriggerEnabled(bool on);

    bool subscribed = false;
    std::shared_ptr<TaskUtil::DelayTaskMethod> activeTask;
};
