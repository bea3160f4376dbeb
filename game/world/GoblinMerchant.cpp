/*
 * Runs the sale of one skin, from the check at wake to the hero wearing it. Awake hides the
 * merchant when the skin is unset or already owned, otherwise dresses the display figure and arms
 * the pad. The pad's completion calls OnBuySkin, which records the skin first and then schedules
 * the celebration as separate timers, all counted from the moment of purchase.
 */
#include "game/world/GoblinMerchant.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSkin.h"
#include "game/records/PlayerSaveData.h"
#include "game/save/SaveManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/NewSkinUIBase.h"

using namespace engine;

namespace {
// Null when there is no player save data; callers test for it and carry on without a record.
PlayerSaveData::Controller* Record() {
    SaveManager* saves = SaveManager::Instance();
    return saves->GetSaveData<PlayerSaveData>() ? saves->PlayerController() : nullptr;
}
}  // namespace

void GoblinMerchant::Awake() {
    PlayerSkinScriptableObejct* skin = skinData.Get();
    if (!skin) {
        Log::Error("GoblinMerchant '{}': /skinData is not set; the merchant is not shown", GetSceneObject()->GetName());
        GetSceneObject()->SetActive(false);
        return;
    }
    PlayerSaveData::Controller* rec = Record();
    // Ownership is tested before the figure, cage and pad are switched on, so an owned skin is
    // never offered for payment again. Without a record the skin counts as not owned.
    if (rec && rec->CheckOwnedSkin(skin->guid)) {
        GetSceneObject()->SetActive(false);
        return;
    }
    if (SkinnedMeshRenderer* m = skinMesh.Get()) m->SetSharedMesh(skin->mesh.Get());
    if (Animator* a = skinAnimator.Get()) a->GetSceneObject()->SetActive(true);
    if (SceneObject* c = cage.Get()) c->SetActive(true);
    WorldCollector* pad = collector.Get();
    if (!pad) {
        Log::Error("GoblinMerchant '{}': /collector is not set; the skin cannot be bought", GetSceneObject()->GetName());
        return;
    }
    Ref<GoblinMerchant> self(this);
    // The listener is added before the pad is activated and initialised, so a completion during
    // either step is still heard. It holds a Ref and checks it, so a completion after the merchant
    // is gone does nothing.
    pad->onComplete.AddListener([self] { if (GoblinMerchant* g = self.Get()) g->OnBuySkin(); });
    pad->GetSceneObject()->SetActive(true);
    // Init alone: it shows what was already paid, which a preview of the bare price would
    // overwrite.
    pad->Init(costItem);
}

void GoblinMerchant::OnBuySkin() {
    PlayerSkinScriptableObejct* skin = skinData.Get();
    if (!skin) return;
    // A copy of the guid lets the last timer work without going back to the skin asset.
    const std::string guid = skin->guid;
    AnalyticsManager::Instance()->GameEvent(AnalyticsGameEventType::SKIN, "Get Skin - " + guid, true);
    if (PlayerSaveData::Controller* rec = Record()) rec->AcquireNewPlayerSkin(guid);
    if (Animator* a = goblinAnimtor.Get()) a->SetTrigger("Clap");
    if (SceneObject* c = cage.Get()) cageTween = Tweens::Scale(c->GetTransform(), 0.f, kCageTime).SetEase(Ease::InSine);

    Ref<GoblinMerchant> self(this);
    // The delays are not chained: the display figure cheers at 1.5 s, vanishes at 3.5 s and the
    // hero changes at 4.3 s, so changing one constant leaves the others where they are.
    timers.push_back(TaskUtil::TaskDelay(this, kHurrayDelay, [self] {
        if (GoblinMerchant* g = self.Get())
            if (Animator* a = g->skinAnimator.Get()) a->SetTrigger("Hurray");
    }));
    // The dust starts in the same step that hides the figure, which covers its disappearance, 0.8
    // s before the hero wears the skin.
    timers.push_back(TaskUtil::TaskDelay(this, kDustDelay, [self] {
        GoblinMerchant* g = self.Get();
        if (!g) return;
        if (ParticleSystem* p = g->dustParticle.Get()) p->Play();
        if (Animator* a = g->skinAnimator.Get()) a->GetSceneObject()->SetActive(false);
    }));
    timers.push_back(TaskUtil::TaskDelay(this, kWearDelay, [guid] {
        // The hero is looked up when the timer fires, not at purchase, so the one present by then
        // gets the skin.
        Player* hero = PlayerManager::InstanceExist() ? PlayerManager::Instance()->player() : nullptr;
        PlayerSkin* wear = hero ? hero->GetSceneObject()->GetComponentInChildren<PlayerSkin>(true) : nullptr;
        if (wear) wear->ChangePlayerSkin(guid);
        else Log::Error("GoblinMerchant: no hero with a PlayerSkin to wear '{}'", guid);
        PlayerSaveData::Controller* rec = Record();
        // Read after the change, so the screen shows the skin the record now names as worn;
        // without a record it falls back to the bought one.
        NewSkinUIBase::Open(rec ? rec->GetPlayerCurrentSkin() : guid);
    }));
}
