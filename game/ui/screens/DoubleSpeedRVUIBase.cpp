/*
 * Sells and runs the timed speed boost. A tap on the button plays a rewarded video, whose reward
 * calls DoubleSpeed; that sets the bonus and the trail, then starts one task that counts down and
 * saves the seconds and another that ends the boost. Disabling stops the tasks and takes the
 * effects off but leaves the saved state, from which OnEnable starts again once the hero exists.
 */
#include "game/ui/screens/DoubleSpeedRVUIBase.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/foundation/ObjectPool.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/ui/screens/ScreenRecords.h"
#include "services/store/ILocalStore.h"

using namespace engine;
using namespace engine::text;

namespace {
void SetActive(Component* c, bool on) {
    if (c) c->GetSceneObject()->SetActive(on);
}
}  // namespace

void DoubleSpeedRVUIBase::Awake() {
    // The video can finish after this object is gone, so the callbacks hold a Ref and test it.
    Ref<DoubleSpeedRVUIBase> self(this);
    if (Button* b = rvButton.Get())
        b->onClick.AddListener([self] {
            Lumbrook::AdsManager::ShowRewarded([self] {
                // The watched video is reported even if the screen is gone by then; the boost
                // needs the screen.
                AnalyticsManager::Instance()->RewardVideoEvent("DoubleSpeed");
                if (DoubleSpeedRVUIBase* u = self.Get()) u->DoubleSpeed(kBoostSeconds);
            });
        });
}

void DoubleSpeedRVUIBase::OnEnable() {
    services::ILocalStore& store = services::LocalStore();
    std::optional<int> left = store.GetInt(kTimeKey);
    // Resuming needs both the running flag and a saved time.
    if (!store.GetBool(kRunningKey).value_or(false) || !left) return;
    const int seconds = *left;
    Ref<DoubleSpeedRVUIBase> self(this);
    // The canvas can wake before the hero of its scene.
    resumeTask = TaskUtil::TaskWaitUntil(
        this, [self, seconds] { if (DoubleSpeedRVUIBase* u = self.Get()) u->DoubleSpeed(seconds); },
        [] { return screens::HeroMovement() != nullptr; });
}

void DoubleSpeedRVUIBase::OnDisable() {
    // The tasks stop first, so neither a tick nor the end runs on a disabled screen. The running
    // flag stays set for the next enable.
    KillTasks();
    TakeOff();
}

void DoubleSpeedRVUIBase::KillTasks() {
    for (TaskUtil::TaskMethod* t : {static_cast<TaskUtil::TaskMethod*>(tick.get()),
                                    static_cast<TaskUtil::TaskMethod*>(endTask.get()),
                                    static_cast<TaskUtil::TaskMethod*>(resumeTask.get())})
        if (t) t->Kill();
    tick.reset();
    endTask.reset();
    resumeTask.reset();
}

void DoubleSpeedRVUIBase::TakeOff() {
    // The bonus is cleared only if this object set it, so the field is left alone when no boost is
    // on.
    if (boosting)
        if (PlayerMovement* m = screens::HeroMovement()) m->movespeedBonus = 0.f;
    boosting = false;
    if (SceneObject* t = trail.Get())
        if (ObjectPool* pool = ObjectPool::Instance()) pool->AddPool(t);
    trail = Ref<SceneObject>();
}

void DoubleSpeedRVUIBase::DoubleSpeed(int time) {
    // The old countdown and end task must go first, or the earlier end would cut the new boost
    // short.
    KillTasks();
    TakeOff();  // a second purchase replaces the first, one trail at a time
    services::ILocalStore& store = services::LocalStore();
    store.SetBool(kRunningKey, true);
    currentTime = time;
    SetActive(timer.Get(), true);
    SetActive(rvButton.Get(), false);

    Player* hero = screens::Hero();
    if (PlayerMovement* m = screens::HeroMovement()) m->movespeedBonus = kSpeedBonus;
    boosting = true;
    if (ObjectPool* pool = ObjectPool::Instance(); pool && hero)
        trail = Ref<SceneObject>(pool->GetPool(kTrailPath, hero->GetTransform()));
    Log::Info("DoubleSpeed : {}", time);

    Ref<DoubleSpeedRVUIBase> self(this);
    tick = TaskUtil::TaskWhile(
        this, 1.f, 0.f,
        [self] {
            DoubleSpeedRVUIBase* u = self.Get();
            if (!u) return;
            --u->currentTime;
            // 119 seconds gives 119 / 60 = 1 and 119 % 60 = 59, shown as "1 : 59".
            if (Text* t = u->timer.Get())
                t->SetText(IntText(u->currentTime / 60) + " : " + Padded(u->currentTime % 60, 2));
            services::LocalStore().SetInt(kTimeKey, u->currentTime);
        },
        [self] { return self && self->currentTime > 0; });
    // The end hangs on its own delay over the full time; the tick only counts, shows and saves.
    endTask = TaskUtil::TaskDelay(this, static_cast<float>(time), [self] {
        if (DoubleSpeedRVUIBase* u = self.Get()) u->End();
    });
}

void DoubleSpeedRVUIBase::End() {
    SetActive(rvButton.Get(), true);
    SetActive(timer.Get(), false);
    services::LocalStore().SetBool(kRunningKey, false);
    TakeOff();
    Show();
}
