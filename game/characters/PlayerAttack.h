#pragma once
// The hero's automatic actions and equipment. Whatever the reach trigger holds when the hero
// is not busy is acted on after the frame: an enemy before a resource, the sword for enemies,
// the axe for trees, the pickaxe for rocks. The swing is the animation's: its events switch
// the tool's hit box on and off, and leaving the swing state ends it (ActionEnd).
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Equipment.h"
#include "game/characters/IAttackTriggerController.h"
#include "game/characters/PlayerActionState.h"

class Player;
class PlayerEquipment;
class PlayerObjectDetector;

class PlayerAttack : public engine::Behaviour, public IAttackTriggerController {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerObjectDetector> playerObjectDetector;
    bool isAttacking = false;
    engine::Ref<PlayerEquipment> currentSword;
    engine::Ref<PlayerEquipment> currentPickaxe;
    engine::Ref<PlayerEquipment> currentAxe;
    engine::Ref<PlayerEquipment> currentChestArmor;
    engine::Ref<PlayerEquipment> currentWeapon;
    PLAYER_ACTION_STATE playerCurrentState = PLAYER_ACTION_STATE::DEFAULT;
    std::vector<engine::Ref<engine::Collider>> triggerdCollider;
    std::vector<engine::Ref<engine::ParticleSystem>> footStepParticles;
    engine::Ref<engine::Transform> handPoint;
    engine::Ref<engine::Transform> grapPoint;

    template <class A>
    void Fields(A& a) {
        a("animator", animator)("playerObjectDetector", playerObjectDetector)("currentSword", currentSword)(
            "currentPickaxe", currentPickaxe)("currentAxe", currentAxe)("currentChestArmor", currentChestArmor)(
            "footStepParticles", footStepParticles)("handPoint", handPoint)("grapPoint", grapPoint);
    }

    int currentSwordID() const { return swordID; }
    int currentPickaxeID() const { return pickaxeID; }
    int currentAxeID() const { return axeID; }
    int currentChestArmorID() const { return chestArmorID; }

    // Equips the saved sword, pickaxe, axe and chest armour, in that order.
    void Init();
    // Equips and saves: the first "Equipment" asset with that ID goes to the holder of `type`.
    void GenearteEquipment(EquipmentType type, int id);
    // The Armor of the equipped chest armour; 0 (and one error) while there is none.
    int GetArmor() const;

    void AttackTriggerOn() override;
    void AttackTriggerOff() override;
    void CustomAnimationEvent(const std::string& eventString) override;
    void footstep1();
    void footstep2();

    void PlayerStateMachine();
    void SwordAttack();
    void Equip();
    void UnEquip();
    void ActionEnd();

    // The swing's record of what it already hit.
    bool HasHit(const engine::Collider* c) const;
    void AddHit(engine::Collider* c);
    // The hero (on this object) and whether he is dead: a dead hero's tools hit nothing.
    Player* GetPlayer() const;
    bool IsOwnerDead() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // The hero's animator names every tool's swing trigger: one error per missing one.
    static int CheckSwingTriggers(const engine::AnimatorController* controller, const std::string& where);

private:
    PlayerEquipment* HolderFor(EquipmentType type) const;
    void LevelUpDebug();

    int swordID = 1, pickaxeID = 2, axeID = 3, chestArmorID = 0;
    mutable bool armorErrorShown = false;
};
