#pragma once
// The goblin merchant sells one skin for items paid onto its pad. Once the skin is owned the
// merchant is gone for good; the purchase saves the skin at once, then a short celebration
// plays and the hero puts it on at 4.3 s with the new-skin screen.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/characters/Item.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/TaskUtil.h"
#include "game/world/WorldCollector.h"

class GoblinMerchant : public engine::Behaviour {
public:
    static constexpr float kCageTime = 0.7f;
    static constexpr float kHurrayDelay = 1.5f;
    static constexpr float kDustDelay = 3.5f;
    static constexpr float kWearDelay = 4.3f;

    engine::Ref<engine::Animator> goblinAnimtor;
    engine::Ref<engine::Animator> skinAnimator;
    engine::Ref<engine::SkinnedMeshRenderer> skinMesh;
    engine::Ref<WorldCollector> collector;
    engine::Ref<engine::ParticleSystem> dustParticle;
    engine::Ref<engine::SceneObject> cage;
    engine::Ref<PlayerSkinScriptableObejct> skinData;
    std::vector<ItemStack> costItem;

    template <class A>
    void Fields(A& a) {
        a("goblinAnimtor", goblinAnimtor)("skinAnimator", skinAnimator)("skinMesh", skinMesh)("collector", collector)(
            "dustParticle", dustParticle)("cage", cage)("skinData", skinData)("costItem", costItem);
    }

    void OnBuySkin();

    void Awake() override;

private:
    std::vector<std::shared_ptr<TaskUtil::DelayTaskMethod>> timers;
    engine::Tween cageTween;
};
