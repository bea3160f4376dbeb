#pragma once
// A breakable resource placed in the game scene (a tree, a rock): an ordered list of health
// phases, each refusing tools below its tier; a hit spends its damage across the phases and
// pays a fixed stack for every phase it clears, straight into the inventory. A broken
// resource regrows after a while (trees, with a stump meanwhile) or stays broken for good,
// recorded by its GUID in the world save.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/characters/IBreakableResource.h"
#include "game/foundation/TaskUtil.h"

class WorldEnviromentObject : public engine::Behaviour, public IBreakableResource {
public:
    using DamageResult = ResourceDamageResult;

    struct PhaseData {
        int Health = 0;
        engine::Ref<engine::Mesh> Mesh;
        // The lowest tool tier accepted; 0 accepts any.
        int EquipmentRequireTier = 0;
        // The tool shown when a hit is refused: resolved when the resource loads.
        engine::Ref<::Equipment> EquipmentRequire;

        template <class A>
        void Fields(A& a) {
            a("Health", Health)("Mesh", Mesh)("EquipmentRequireTier", EquipmentRequireTier)(
                "EquipmentRequire", EquipmentRequire);
        }
    };

    // The bonus pickup's offer: `multiple` times a stack of `count`.
    struct BonusRoll {
        int multiple = 0;
        int b = 0;
        int count = 0;
    };

    std::string guid;
    bool enableRandomModel = true;
    bool canBreak = false;
    EquipmentType breakEquipmentType = EquipmentType::HAND;
    ItemStack breakPerItem;
    engine::Ref<engine::MeshFilter> breakModelMesh;
    std::vector<PhaseData> breakPhaseDatas;
    bool canRegen = false;
    float regenTime = 0.f;
    engine::Ref<engine::SceneObject> regenObject;
    engine::Event<> onBreakEvent;

    template <class A>
    void Fields(A& a) {
        a("guid", guid)("enableRandomModel", enableRandomModel)("canBreak", canBreak)(
            "breakEquipmentType", breakEquipmentType)("breakPerItem", breakPerItem)("breakModelMesh", breakModelMesh)(
            "breakPhaseDatas", breakPhaseDatas)("canRegen", canRegen)("regenTime", regenTime)(
            "regenObject", regenObject)("onBreakEvent", onBreakEvent);
    }

    const std::string& Guid() const { return guid; }
    void SetGuid(std::string g) { guid = std::move(g); }
    bool GetCanBreak() const { return canBreak; }

    bool IsBreak() const override { return currentPhase == nullptr; }
    bool CanBreak() const override { return canBreak && currentPhase != nullptr; }
    EquipmentType GetBreakEquipmentType() const override { return breakEquipmentType; }
    int GetRequireTier() const override { return currentPhase ? currentPhase->EquipmentRequireTier : 0; }
    const PhaseData* GetPhaseData() const { return currentPhase; }
    const ItemStack& GetBreakPerItem() const { return breakPerItem; }
    int GetCurrentHealth() const { return currentHealth; }
    int GetCurrentPhaseIndex() const { return currentPhaseIndex; }

    DamageResult Damage(int value, const Equipment* equipment) override;

    // Editor tool: a fresh GUID text.
    virtual void NewGuid();

    // The bonus pickup's roll: r from 0 to 99; below 30 five times 80-99 %, else two or three
    // times (30-39 or 40-49); the stack is perCount x b / multiple, truncated.
    static BonusRoll RollBonus(int perCount);

    void Awake() override;
    void OnDestroy() override;

private:
    void SetRequiredEquipment();
    void ModelUpdate();
    void PhaseUpdate(int p);
    void PayOut(int cleared);
    void Break();
    void Regen();
    void DropBonusPickup();
    engine::Vector3 DropPosition() const;

    int currentHealth = 0;
    const PhaseData* currentPhase = nullptr;
    int currentPhaseIndex = 0;
    engine::Tween damageSeq;
    engine::Quaternion defaultQuat{1.f, 0.f, 0.f, 0.f};
    std::shared_ptr<TaskUtil::DelayTaskMethod> regenTask;
    // The first mesh renderer of the resource, where the paid models start.
    mutable engine::Ref<engine::MeshRenderer> dropRenderer;
};
