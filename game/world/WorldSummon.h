#pragma once
// A summon altar: a creature beacon that waits for the hero to step into its trigger, plays its
// summoning under a custom camera, then raises a strong creature; the creature's death pays
// the altar's reward. The world record keeps, by GUID, whether the altar was used and whether
// its creature still lives, so a reload brings a living creature back at once and a killed
// altar stays spent.
//
// The reward is credited inside the death handler, in the step that records the kill: the
// reward model's flight to the hero afterwards is display only, so a quit or reload during it
// loses nothing. An altar never respawns its creature on a death or spawns one at start, whatever
// its content says: the reward comes once.
//
// Debug key: Shift+B plays the summoning clip on the altar's animator (plain B belongs to the
// hero's skins).
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/characters/Item.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCBeacon.h"
#include "game/characters/NpcGroup.h"
#include "game/foundation/TaskUtil.h"
#include "game/foundation/TriggerEvent.h"

class WorldSummon : public NPCBeacon {
public:
    static constexpr float SUMMON_PAD = 0.5f;      // after the summoning clip
    static constexpr float KILL_PAD = 3.f;         // after the kill clip
    static constexpr float REWARD_FLIGHT = 1.f;

    std::string guid;
    engine::Ref<TriggerEvent> enterTrigger;
    engine::Ref<engine::Transform> summonPosition;
    engine::Ref<engine::SceneObject> summonEffect;
    std::string summonCamera;
    engine::Ref<engine::Animator> summonAnimator;
    // Clip names; the animator plays each as the state of that name.
    std::string animationIdleClip, animationSummonClip, animationAliveClip, animationKillClip;
    engine::Event<> onSummonEvent, onKillEvent;
    engine::Ref<engine::SceneObject> rewardObject;
    ItemStack rewardItem;
    // The shared look ("World/Summon Altar"): when the content names no animator, the parts
    // are made from it: "Altar" (the animator), "Enter Trigger", "Summon Point",
    // "Summon Effect" and "Reward".
    engine::Ref<engine::Template> body;

    template <class A>
    void Fields(A& a) {
        NPCBeacon::Fields(a);
        a("guid", guid)("enterTrigger", enterTrigger)("summonPosition", summonPosition)("summonEffect", summonEffect)(
            "summonCamera", summonCamera)("summonAnimator", summonAnimator)("animationIdleClip", animationIdleClip)(
            "animationSummonClip", animationSummonClip)("animationAliveClip", animationAliveClip)(
            "animationKillClip", animationKillClip)("onSummonEvent", onSummonEvent)("onKillEvent", onKillEvent)(
            "rewardObject", rewardObject)("rewardItem", rewardItem)("body", body);
    }

    void Summon();
    // The summoned creature's death.
    void OnDeath();
    // Editor tool.
    virtual void NewGuid();

    bool IsTriggered() const { return triggered; }

    void Start() override;
    void Update() override;

protected:
    void Awake() override;

private:
    void EnsureBody();
    void OnEnter(engine::Collider* other);
    void SpawnSummoned();
    void PlayClip(const std::string& clip);
    float ClipLength(const std::string& clip) const;
    void FlyReward();

    bool triggered = false;
    bool rewarded = false;
    engine::Tween rewardTween;
};
