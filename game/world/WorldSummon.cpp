/*
 * Runs the altar as a chain of delayed steps: the hero's entry records a living summon, the clip
 * plays out, the creature is raised, and its death handler records the kill, credits the item and
 * queues the reward's flight. Start picks the chain up again from the world record, either at the
 * living creature or at the spent end. Two flags guard it: triggered stops a second entry,
 * rewarded a second payout.
 */
#include "game/world/WorldSummon.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/characters/NPC.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/TaskUtil.h"
#include "game/foundation/Util.h"
#include "game/ui/FloatingTextManager.h"
#include "game/world/WorldBody.h"
#include "game/world/WorldRecords.h"
#include "game/world/WorldSeams.h"

using namespace engine;

void WorldSummon::EnsureBody() {
    // An altar whose content names an animator builds nothing, even if other parts are unset.
    // Otherwise the built parts fill only the fields the content left empty.
    if (!body || summonAnimator) return;
    SceneObject* made = WorldBody::Build(*GetSceneObject(), body.Get());
    if (!made) return;
    summonAnimator = Ref<Animator>(WorldBody::FindComponent<Animator>(made, "Altar"));
    if (!enterTrigger) enterTrigger = Ref<TriggerEvent>(WorldBody::FindComponent<TriggerEvent>(made, "Enter Trigger"));
    if (!summonPosition)
        if (SceneObject* at = WorldBody::Find(made, "Summon Point")) summonPosition = Ref<Transform>(at->GetTransform());
    if (!summonEffect) summonEffect = Ref<SceneObject>(WorldBody::Find(made, "Summon Effect"));
    if (!rewardObject) rewardObject = Ref<SceneObject>(WorldBody::Find(made, "Reward"));
}

void WorldSummon::Awake() {
    // The parts come first: Start plays a clip on the animator and hooks the trigger found here.
    EnsureBody();
    // The altar is its creature's home beacon: a respawn or a start spawn would raise a
    // creature whose death pays nothing, again and again.
    respawnable = false;
    startSpawn = false;
}

void WorldSummon::Start() {
    SaveWorldData::Controller* w = WorldRecords::World();
    // An altar without a GUID takes the idle branch at each start, as nothing about it can be
    // looked up.
    if (!guid.empty() && w && w->ContainSummon(guid)) {
        if (w->IsSummonAlive(guid)) {
            PlayClip(animationAliveClip);
            SpawnSummoned();
        } else {
            PlayClip(animationKillClip);
            if (SceneObject* reward = rewardObject.Get()) reward->SetActive(false);
            // No creature stands here any more; the flag also makes a direct OnDeath call pay
            // nothing.
            rewarded = true;
        }
        triggered = true;
    } else {
        PlayClip(animationIdleClip);
    }
    if (TriggerEvent* trigger = enterTrigger.Get()) {
        // The handler is kept by the trigger, which may outlast the altar, so it holds a Ref and
        // tests it on each call.
        Ref<WorldSummon> self(this);
        trigger->onTriggerEnter = [self](Collider* other) {
            if (WorldSummon* me = self.Get()) me->OnEnter(other);
        };
    } else {
        Log::Error("WorldSummon {}: no enterTrigger; the altar can never be used", GetSceneObject()->GetName());
    }
}

void WorldSummon::Update() {
    const Input& in = Input::Get();
    if (!in.GetKeyDown(KeyCode::B)) return;
    if (!in.GetKey(KeyCode::LeftShift) && !in.GetKey(KeyCode::RightShift)) return;
    // Only the clip plays: no record is written, nothing spawns and triggered stays as it was.
    PlayClip(animationSummonClip);
}

void WorldSummon::OnEnter(Collider* other) {
    if (triggered || !other || !other->CompareTag("Player")) return;
    triggered = true;
    Summon();
}

// Sets triggered itself, so a direct call also closes the altar to a later entry by the hero.
void WorldSummon::Summon() {
    triggered = true;
    PlayClip(animationSummonClip);
    // Recorded before the wait: after a quit during the clip, the next start finds the summon
    // alive and raises the creature without replaying the scene.
    if (guid.empty())
        Log::Error("WorldSummon {}: no GUID; the summoning cannot be saved", GetSceneObject()->GetName());
    else if (SaveWorldData::Controller* w = WorldRecords::World())
        w->SetSummonAlive(guid, true);
    // A 2 s clip gives 2.5 s, for the custom camera and the spawn alike. With no animator or no
    // clip name the length is 0 and the wait is 0.5 s.
    const float wait = ClipLength(animationSummonClip) + SUMMON_PAD;
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->SetCustomCamera(summonCamera, wait, 1.f, CameraManager::CAM_BLEND_STYLE);
    TaskUtil::TaskDelay(this, wait, [this] {
        SpawnSummoned();
        onSummonEvent.Invoke();
        if (SceneObject* effect = summonEffect.Get()) effect->SetActive(true);
        PlayClip(animationAliveClip);
    });
}

// Shared by the first summoning and by Start after a reload, so the death listener that pays the
// reward is attached in both cases. Without a summon point the creature rises at the altar itself.
void WorldSummon::SpawnSummoned() {
    Transform* at = summonPosition ? summonPosition.Get() : GetTransform();
    NPC* creature = SpawnAt(at->GetPosition(), at->GetRotation());
    // With no creature there is no death to pay for. The record still says alive, so the next
    // start tries the spawn again.
    if (!creature) return;
    Ref<WorldSummon> self(this);
    creature->onDeath.AddListener([self] {
        if (WorldSummon* me = self.Get()) me->OnDeath();
    });
}

void WorldSummon::OnDeath() {
    // Tested and set before anything is paid, so a repeated death event credits the item once.
    if (rewarded) return;
    rewarded = true;
    PlayClip(animationKillClip);
    if (SaveWorldData::Controller* w = WorldRecords::World(); w && !guid.empty()) w->SetSummonAlive(guid, false);
    // Credited with the kill's record, so no quit or reload can separate the two.
    if (const Item* item = rewardItem.Item.Get()) {
        if (SaveInventoryData::Controller* inventory = WorldRecords::Inventory())
            inventory->GetItem(item->ID, rewardItem.Count);
        else
            Log::Error("WorldSummon {}: no inventory to credit {} x {}", GetSceneObject()->GetName(), rewardItem.Count,
                       item->ID);
    } else {
        Log::Error("WorldSummon {}: rewardItem names no item; the kill pays nothing", GetSceneObject()->GetName());
    }
    // A 1.5 s kill clip puts the kill event and the flight 4.5 s after the death.
    TaskUtil::TaskDelay(this, ClipLength(animationKillClip) + KILL_PAD, [this] {
        onKillEvent.Invoke();
        FlyReward();
    });
}

void WorldSummon::FlyReward() {
    SceneObject* reward = rewardObject.Get();
    Transform* hero = WorldSeams::HeroTransform();
    // Without a model or a hero there is no flight and no pick-up text, but the item was already
    // credited in OnDeath.
    if (!reward || !hero) {
        if (reward) reward->SetActive(false);
        return;
    }
    Ref<SceneObject> ref(reward);
    // The completion callback carries its own copy of the stack and a Ref to the model, so it
    // reads nothing from the altar when the flight ends.
    ItemStack line = rewardItem;
    rewardTween = Util::DoJumpLive(reward->GetTransform(), hero, 2.f, REWARD_FLIGHT).SetEase(Ease::Linear).OnComplete([ref, line] {
        if (SceneObject* o = ref.Get()) o->SetActive(false);
        const Item* item = line.Item.Get();
        // Looked up again, since the hero may have moved, changed or gone during the flight.
        Transform* heroNow = WorldSeams::HeroTransform();
        if (item && heroNow)
            FloatingTextManager::Instance()->GenerateFloatingText_ItemPickUp(item->Icon.Get(), line.Count,
                                                                             heroNow->GetPosition() + Vector3(0, 1, 0));
    });
}

void WorldSummon::PlayClip(const std::string& clip) {
    if (Animator* a = summonAnimator.Get(); a && !clip.empty()) a->Play(clip);
}

float WorldSummon::ClipLength(const std::string& clip) const {
    const Animator* a = summonAnimator.Get();
    return a && !clip.empty() ? a->GetClipLength(clip) : 0.f;
}

void WorldSummon::NewGuid() { guid = text::NewGuid(); }
