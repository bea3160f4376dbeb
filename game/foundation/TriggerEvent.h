#pragma once
// Relays this object's trigger contacts to handlers set by code (raft links, altars,
// teleport pads, equipment pickups).
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

class TriggerEvent : public engine::Behaviour {
public:
    static void Require(engine::SceneObject& o) { o.RequireComponent<engine::Collider, engine::BoxCollider>(); }

    std::function<void(engine::Collider*)> onTriggerEnter;
    std::function<void(engine::Collider*)> onTriggerExit;
    std::function<void(engine::Collider*)> onTriggerStay;

    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::SphereCollider> sphereCollider;

    engine::CapsuleCollider* GetCapsuleCollider() const { return capsuleCollider.Get(); }
    engine::BoxCollider* GetBoxCollider() const { return boxCollider.Get(); }
    engine::SphereCollider* GetSphereCollider() const { return sphereCollider.Get(); }

    template <class A>
    void Fields(A& a) {
        a("capsuleCollider", capsuleCollider)("boxCollider", boxCollider)("sphereCollider", sphereCollider);
    }

    void OnTriggerEnter(engine::Collider* other) override {
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(engine::Collider* other) override {
        if (onTriggerExit) onTriggerExit(other);
    }
    void OnTriggerStay(engine::Collider* other) override {
        if (onTriggerStay) onTriggerStay(other);
    }
};
