// The companion's set-up, countdown, hiring, greeting and leaving, and what follows its end.
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Companion.h"
#include "game/characters/CompanionDatas.h"
#include "game/characters/CompanionSpawnBeacon.h"
#include "game/characters/ICompanionHirePanel.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/Util.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"

using namespace engine;

namespace {
std::string GuidOf(const Companion& c) {
    CompanionSpawnBeacon* b = c.beacon.Get();
    return b ? b->GetGuid() : std::string();
}
}  // namespace

// Makes a pooled puff at the companion's position. It also runs from OnDestroy, so a missing pool,
// template or puff ends it quietly.
void Companion::Dust() const {
    ObjectPool* pool = ObjectPool::Instance();
    // At shutdown the content goes before the scene: then there is no puff to make.
    if (!pool || !ResourceManager::Instance()->GetResource<Template>(kDustPath)) return;
    SceneObject* dust = pool->GetPool(kDustPath);
    if (!dust) return;
    dust->GetTransform()->SetPosition(GetTransform()->GetPosition());
    if (auto* p = dust->GetComponentInChildren<ParticleSystem>(true)) p->Play();
    // The pool's own wait, so the puff goes back even when this companion is gone first.
    pool->AddPool(dust, kDustTime);
}

void Companion::Start() {
    NPC::Start();
    Dust();
    leftTime = holdTime;
    path = std::make_unique<NavMeshPath>();
    // Killing an earlier task first keeps a single greeting check running for this companion.
    if (triggerTask) triggerTask->Kill();
    triggerTask = TaskUtil::TaskWhile(this, 0.5f, 0.f, [this] { DistanceTrigger(); });
}

void Companion::Update() {
    NPC::Update();
    if (!hired) return;
    if (Image* ring = timerImage.Get(); ring && holdTime > 0.f) {
        // The ring shows the share of time left: with holdTime 60 and leftTime 45 the fill is
        // 0.75, and the same value picks the gradient colour. This count feeds the ring; the hire
        // itself is ended by hireTask.
        const float fill = leftTime / holdTime;
        ring->SetFillAmount(fill);
        ring->SetColor(gradient.Evaluate(fill));
    }
    leftTime -= GetWorld().GetTime().deltaTime;
}

// ---- spawning ----

void Companion::Init(CompanionSpawnBeacon* home, Mesh* skinMesh, bool isTrial, COMPANION_TYPE type) {
    beacon = home;
    if (SkinnedMeshRenderer* body = skin.Get(); body && skinMesh) body->SetSharedMesh(skinMesh);
    trialOffered = isTrial;
    // Panels are found by casting each component under the companion, inactive objects included,
    // so a hidden hire panel also learns whether to offer the trial.
    for (Transform* t : GetComponentsInChildren<Transform>(true))
        for (const auto& c : t->GetSceneObject()->Components())
            if (auto* panel = dynamic_cast<ICompanionHirePanel*>(c.get())) panel->InitBtn(isTrial);
    companionType = type;
}

// Sets hired without starting hireTask, so no timeout ends this companion. The flag also keeps
// DistanceTrigger from greeting. A null skinMesh leaves the template's own mesh in place.
void Companion::InitPermanentCompanion(Mesh* skinMesh) {
    hired = true;
    player = PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr;
    companionType = COMPANION_TYPE::PERMANENT;
    if (SkinnedMeshRenderer* body = skin.Get(); body && skinMesh) body->SetSharedMesh(skinMesh);
    if (Animator* a = animator.Get()) a->SetTrigger("Hired");
}

// ---- greeting ----

void Companion::DistanceTrigger() {
    Player* hero = PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr;
    if (!hero || greetings || hired) return;
    if (glm::length(hero->GetTransform()->GetPosition() - GetTransform()->GetPosition()) <= greetingsDist) Hello();
}

// The greetings flag blocks DistanceTrigger for 5 seconds, so a hero who stays in range of an
// unhired companion is greeted again after that. A direct call, as from the beacon's focus, does
// not check the flag.
void Companion::Hello() {
    if (Animator* a = animator.Get()) a->SetTrigger("Hello");
    greetings = true;
    TaskUtil::TaskDelay(this, 5.f, [this] { greetings = false; });
}

// ---- hiring ----

void Companion::OnClickTrialBtn() {
    auto* record = HeroRecord();
    // The trial is one per player: a companion spawned before it was spent asks for the video.
    if (!record || record->GetUsedCompanionTrial()) {
        OnClickRvBtn();
        return;
    }
    // The trial is marked as used before the hire. With no record to mark, the branch above goes
    // to the video instead.
    record->UseCompanionTrial();
    OnHire();
}

void Companion::OnClickRvBtn() {
    // The companion may be gone before the reward arrives, so the callback holds a Ref and checks
    // it instead of using this. The guid is copied now because the warning needs it when there is
    // no companion left to ask.
    Ref<Companion> self(this);
    const std::string guid = GuidOf(*this);
    Lumbrook::AdsManager::ShowRewarded([self, guid] {
        Companion* c = self.Get();
        if (!c || c->GetIsDie() || c->GetSceneObject()->IsDestroying()) {
            Log::Warning("Companion of beacon \"{}\" is gone; the reward hires nobody", guid);
            return;
        }
        c->OnHire();
        AnalyticsManager::Instance()->RewardVideoEvent("Hire Companion - " + guid);
    });
}

// Shared end of the trial and the video path. The hero is remembered here, and a running hireTask
// is replaced so that an older countdown cannot end the new hire early.
void Companion::OnHire() {
    hired = true;
    player = PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr;
    if (hireTask) hireTask->Kill();
    hireTask = TaskUtil::TaskDelay(this, holdTime, [this] { EndHire(); });
    // The ring's parent is switched on, not just the ring, so whatever sits beside it under that
    // parent appears too.
    if (Image* ring = timerImage.Get())
        if (Transform* parent = ring->GetTransform()->GetParent()) parent->GetSceneObject()->SetActive(true);
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::COMPANION, "Hire Companion - " + GuidOf(*this), true);
    if (Animator* a = animator.Get()) a->SetTrigger("Hired");
}

void Companion::EndHire() {
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::COMPANION, "End Hire - TimeOut", true);
    Dust();
    // Destroying the object leads to OnDestroy, which starts the beacon's respawn count.
    GetWorld().Destroy(GetSceneObject());
}

// ---- its end ----

void Companion::OnDestroy() {
    // A beacon that is itself being destroyed gets no new count. InitPermanentCompanion sets no
    // beacon, so a permanent companion comes back through the delay below instead.
    if (CompanionSpawnBeacon* home = beacon.Get(); home && !home->GetSceneObject()->IsDestroying())
        home->RespwanCountStart();
    Dust();
    if (companionType != COMPANION_TYPE::PERMANENT) return;
    // Its own hero's flag: the current hero may already be a new one with its own companion.
    if (Player* own = player.Get()) own->SetSPC(false);
    if (!PlayerManager::InstanceExist()) return;
    // The task belongs to PlayerManager because this companion is going away and could not carry
    // it. The callback captures nothing and looks the hero up again when the time is over; if that
    // hero is missing or dead, nothing is spawned.
    TaskUtil::TaskDelay(
        PlayerManager::Instance(), resurrectionTime,
        [] {
            Player* hero = PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr;
            if (!hero || hero->GetIsDie()) return;
            hero->SpawnPermanentCompanion();
        },
        true);
}
