#pragma once
// The movement-speed offer: a rewarded video buys 120 s of +3 walking speed with a trail on
// the hero. The seconds left are kept on the device, so a boost goes on after a scene change
// or a restart, once the hero is there. Leaving the screen (the first run's intro hides it)
// takes the bonus and the trail off until the next enable resumes them.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/UIBase.h"

class DoubleSpeedRVUIBase : public UIBase {
public:
    static constexpr const char* kRunningKey = "DoubleSpeed";
    static constexpr const char* kTimeKey = "DoubleSpeedTime";
    static constexpr const char* kTrailPath = "Particle/FX_MagicBug_Trails_01";
    static constexpr int kBoostSeconds = 120;
    static constexpr float kSpeedBonus = 3.f;

    engine::Ref<engine::Button> rvButton;
    engine::Ref<engine::Text> timer;
    int currentTime = 0;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("rvButton", rvButton)("timer", timer);
    }

    void Show() override { GetSceneObject()->SetActive(true); }
    void Hide() override { GetSceneObject()->SetActive(false); }
    void DoubleSpeed(int time);
    bool IsBoosting() const { return boosting; }
    engine::SceneObject* Trail() const { return trail.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void End();
    void TakeOff();
    void KillTasks();

    engine::Ref<engine::SceneObject> trail;
    std::shared_ptr<TaskUtil::WhileTaskMethod> tick;
    std::shared_ptr<TaskUtil::DelayTaskMethod> endTask;
    std::shared_ptr<TaskUtil::WaitUntilTaskMethod> resumeTask;
    bool boosting = false;
};
