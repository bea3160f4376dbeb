/*
 * Holds handles to the hero, its movement and the preview dummy, and passes calls on to them,
 * skipping a call whose target is gone. InitPlayer registers a hero and makes the dummy if there
 * is none, so the dummy calls have an effect after it has run. A death starts one delayed revive,
 * which goes to the hero registered when the delay ends. Ad events arrive through listeners keyed
 * by this object, added in Awake and taken out in OnDestroy.
 */
#include "game/characters/PlayerManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/ui/PlayerDiePanel.h"
#include "game/ui/PlayerDummy.h"
#include "game/ui/UIManager.h"
#include "services/ads/MediationSdk.h"

using namespace engine;

namespace {
// The ad callbacks may come from any thread: the release runs on the main thread, at the
// dispatcher's next drain, on whichever manager is alive then.
void ReleaseOnMainThread() {
    Lumbrook::MainThreadDispatcher::Enqueue([] {
        if (PlayerManager::InstanceExist()) PlayerManager::Instance()->TouchInit();
    });
}
}  // namespace

::Player* PlayerManager::player() const { return playerRef.Get(); }

PlayerMovement* PlayerManager::Movement() const { return movementRef.Get(); }

void PlayerManager::Awake() {
    auto& ads = services::IMediationSdk::Current();
    auto onAd = [](const std::string&, const services::AdInfo&) { ReleaseOnMainThread(); };
    for (auto* list : {&ads.interstitial.displayed, &ads.interstitial.hidden, &ads.rewarded.displayed, &ads.rewarded.hidden}) {
        // Removed before it is added, so a repeated Awake does not leave two listeners under the
        // same key.
        list->Remove(this);
        list->Add(this, onAd);
    }
}

void PlayerManager::OnDestroy() {
    auto& ads = services::IMediationSdk::Current();
    for (auto* list : {&ads.interstitial.displayed, &ads.interstitial.hidden, &ads.rewarded.displayed, &ads.rewarded.hidden})
        list->Remove(this);
}

// A null hero is accepted: it clears both handles, and the dummy is still made and initialised.
void PlayerManager::InitPlayer(::Player* playerObject) {
    playerRef = playerObject;
    movementRef = playerObject ? playerObject->GetComponent<PlayerMovement>() : nullptr;
    // The dummy is a child of this manager, not of the hero, so later heroes reuse it. A failed
    // load leaves the handle empty, and the next call tries again.
    if (!dummyRef) {
        const Template* tpl = Resources::Load<Template>(kDummyPath);
        SceneObject* obj = tpl ? Instantiate(tpl, GetTransform()) : nullptr;
        PlayerDummy* dummy = obj ? obj->GetComponentInChildren<PlayerDummy>(true) : nullptr;
        if (!dummy) Log::Error("PlayerManager: no PlayerDummy from \"{}\"; the screens show no preview", kDummyPath);
        dummyRef = dummy;
    }
    DummyInit();
}

void PlayerManager::OnPlayerDie() {
    Ref<UIBase> panel;
    if (UIManager* ui = UIManager::Instance()) {
        UIBase* popup = ui->ShowPopup(PlayerDiePanel::RESOURCE);
        if (auto* die = dynamic_cast<PlayerDiePanel*>(popup)) die->ReviveIn(reviveTime);
        else Log::Error("PlayerManager: the pop-up \"{}\" did not open; the revive goes on", PlayerDiePanel::RESOURCE);
        // Kept even when the pop-up is of another type, so that the delayed task can still hide
        // it.
        panel = popup;
    } else {
        Log::Error("PlayerManager: no UIManager in the scene; the hero revives without the death pop-up");
    }
    // The latest death decides the time: with reviveTime at 5, a second death 2 s after the first
    // drops the pending revive, and the hero returns 7 s after the first.
    if (reviveTask) reviveTask->Kill();
    // The panel is captured as a handle because it may be destroyed during the wait; the hide is
    // then skipped and the revive still happens.
    reviveTask = TaskUtil::TaskDelay(this, reviveTime, [this, panel] {
        if (::Player* hero = player()) hero->Revive();
        else Log::Error("PlayerManager: the hero is gone before its revive");
        if (UIBase* p = panel.Get()) p->Hide();
    });
}

void PlayerManager::TouchInit() {
    if (PlayerMovement* move = Movement()) move->TouchInit();
}

void PlayerManager::StopSavePlayerPosition() {
    if (PlayerMovement* move = Movement()) move->StopSavePlayerPosition();
}

void PlayerManager::DummyInit() {
    if (PlayerDummy* d = currentDummy()) d->Init();
}

void PlayerManager::ChangeDummyPlayerEquipment(EquipmentType type, Mesh* mesh) {
    PlayerDummy* d = currentDummy();
    if (!d) return;
    // Every type other than CHEST takes the second path, and so would a new type added to the
    // enum.
    if (type == EquipmentType::CHEST) d->OnChangeDummyChestArmor(mesh);
    else d->OnChangeDummyEquipment(mesh);
}

void PlayerManager::ChangeDummySkin(const std::string& guid) {
    if (PlayerDummy* d = currentDummy()) d->ChangeDummySkin(guid);
}

void PlayerManager::RotateDummy(const Vector2& delta) {
    if (PlayerDummy* d = currentDummy()) d->PlayerDummyRotate(Vector3(delta.x, delta.y, 0.f));
}
