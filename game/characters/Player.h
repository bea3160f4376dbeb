#pragma once
// The hero: health with a 5 s regeneration pause after every hit, hunger and stamina, the HP
// bar that shows for 3 s after a change, damage after armour (at least 1), death (body
// colliders on, animator off, the death pop-up) and the revive that reloads "Game". Every
// change is written to the player record at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/foundation/NPCObject.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/FloatingIcon.h"
#include "game/ui/HealthBar.h"
#include "game/ui/UIBase.h"

class FloatingIcon;
class PlayerAttack;
class UIBase;
struct PlayerStatus;

class Player : public NPCObject {
public:
    static constexpr float hpRegenRepeatTime = 1.0f;
    static constexpr float hpRegenCoolTime = 5.0f;
    static constexpr float kHpBarShowTime = 3.f;
    static constexpr const char* kPermanentCompanionPath = "Companion/Companion";
    // After the first-run intro, the wait before the quest panel's head toggle opens.
    static constexpr float kIntroQuestToggleDelay = 1.5f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<HealthBar> HpBar;
    engine::Vector3 HpBarPosition{0.f, 2.1f, 0.f};
    engine::Ref<engine::Transform> playerObtainTrans;
    engine::Ref<PlayerAttack> playerattack;
    int maxHP = 20, currentHP = 20;
    int maxHunger = 100, currentHunger = 100;
    int maxStamina = 100, currentStamina = 100;
    bool isDie = false;
    bool ragdollOnDie = true;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    std::shared_ptr<TaskUtil::TaskMethod> hpBarHideCoroutine;
    std::shared_ptr<TaskUtil::WhileTaskMethod> hpRegenTask;
    std::shared_ptr<TaskUtil::DelayTaskMethod> hpRegenCool;
    bool hpRegen = true;
    engine::Ref<FloatingIcon> floatingIcon;
    engine::Tween damageSeq;
    bool spawnPermanentCompanion = false;
    // Off: no permanent companion joins (tests of other parts keep the hero alone).
    static inline bool permanentCompanionEnabled = true;
    std::vector<engine::Ref<UIBase>> introOffUI;

    template <class A>
    void Fields(A& a) {
        a("animator", animator)("HpBarPosition", HpBarPosition)("playerObtainTrans", playerObtainTrans)(
            "ragdollColliders", ragdollColliders);
    }

    // ---- the character contract ----
    int GetMaxHP() const override { return maxHP; }
    void SetMaxHP(int v) override { maxHP = v; }
    int GetCurrentHP() const override { return currentHP; }
    void SetCurrentHP(int v) override { currentHP = v; }
    bool GetIsDie() const override { return isDie; }
    void SetIsDie(bool v) override { isDie = v; }
    HealthBar* GetHpBar() const override { return HpBar.Get(); }
    void SetHpBar(HealthBar* bar) override { HpBar = bar; }
    engine::Animator* GetAnimator() const override { return animator.Get(); }
    void SetAnimator(engine::Animator* a) override { animator = a; }
    engine::Vector3 GetHpBarPosition() const override { return HpBarPosition; }
    void SetHpBarPosition(const engine::Vector3& p) override { HpBarPosition = p; }
    bool GetRagdollOnDie() const override { return ragdollOnDie; }
    void SetRagdollOnDie(bool v) override { ragdollOnDie = v; }
    const std::vector<engine::Ref<engine::Collider>>& GetRagdollColliders() const override { return ragdollColliders; }
    void SetRagdollColliders(std::vector<engine::Ref<engine::Collider>> c) override { ragdollColliders = std::move(c); }
    std::shared_ptr<TaskUtil::TaskMethod> GetHpBarHideCoroutine() const override { return hpBarHideCoroutine; }
    void SetHpBarHideCoroutine(std::shared_ptr<TaskUtil::TaskMethod> t) override { hpBarHideCoroutine = std::move(t); }

    void InitHpBar() override;
    void TakeDamage(int damage, NPCObject* from, const std::string* cause) override;
    void Heal(int heal) override;
    void OnChangeHP() override;
    void Die(engine::Transform* from) override;
    // The hero's body does not fall as a ragdoll.
    void ragdollEnable(engine::Transform*) override {}

    // ---- lifecycle ----
    // Registers with PlayerManager.
    void Awake() override;
    // The set-up sequence.
    void Start() override;
    // The debug keys.
    void Update() override;

    void Revive();
    void Eat(int value);
    void ConsumeHunger(int value);
    void FullHunger();
    void HungerFloating();
    void ChargeStamina(int value);
    void UseStamina(int value);
    void RegenHp(int value);
    void GetRagdollCollider();
    void SetSPC(bool isSpawned) { spawnPermanentCompanion = isSpawned; }
    // The permanent companion joins the hero, once per hero.
    void SpawnPermanentCompanion();
    // First-run intro: the set-up when the intro has not been played, the tap that starts
    // the hero's intro animation, and its end.
    void IntroSetUp();
    void IntroStart();
    void IntroEnd();
    void AddIntroOffBtn(engine::SceneObject*) {}

    PlayerStatus Status() const;
    // The hero's HP bar object (the pooled bar root), or nullptr.
    engine::SceneObject* GetHpBarObject() const { return hpBarRoot.Get(); }
    FloatingIcon* GetFloatingIcon() const { return floatingIcon.Get(); }

private:
    void SaveStatus();
    engine::Ref<engine::SceneObject> hpBarRoot;
};
