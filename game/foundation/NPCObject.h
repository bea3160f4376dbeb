#pragma once
// The contract every character keeps (NPCs and the hero implement it): hit points kept
// within 0..maxHP, death for good, the HP bar, ragdoll. Area attacks call TakeDamage with no
// attacker and no cause; weapons and enemies pass themselves and their stat name.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/TaskUtil.h"

class HealthBar;
namespace engine {
class Animator;
class Collider;
}

class NPCObject : public engine::Behaviour {
public:
    virtual int GetMaxHP() const = 0;
    virtual void SetMaxHP(int v) = 0;
    virtual int GetCurrentHP() const = 0;
    virtual void SetCurrentHP(int v) = 0;
    virtual bool GetIsDie() const = 0;
    virtual void SetIsDie(bool v) = 0;
    // nullptr once the bar is gone.
    virtual HealthBar* GetHpBar() const = 0;
    virtual void SetHpBar(HealthBar* bar) = 0;
    virtual engine::Animator* GetAnimator() const = 0;
    virtual void SetAnimator(engine::Animator* a) = 0;
    virtual engine::Vector3 GetHpBarPosition() const = 0;
    virtual void SetHpBarPosition(const engine::Vector3& p) = 0;
    virtual bool GetRagdollOnDie() const = 0;
    virtual void SetRagdollOnDie(bool v) = 0;
    virtual const std::vector<engine::Ref<engine::Collider>>& GetRagdollColliders() const = 0;
    virtual void SetRagdollColliders(std::vector<engine::Ref<engine::Collider>> colliders) = 0;
    // The running bar-hide timer, or none.
    virtual std::shared_ptr<TaskUtil::TaskMethod> GetHpBarHideCoroutine() const = 0;
    virtual void SetHpBarHideCoroutine(std::shared_ptr<TaskUtil::TaskMethod> task) = 0;

    virtual void InitHpBar() = 0;
    // `from` and `cause` may be null.
    virtual void TakeDamage(int damage, NPCObject* from, const std::string* cause) = 0;
    virtual void Heal(int heal) = 0;
    virtual void OnChangeHP() = 0;
    virtual void Die(engine::Transform* from) = 0;
    virtual void ragdollEnable(engine::Transform* from) = 0;
};
