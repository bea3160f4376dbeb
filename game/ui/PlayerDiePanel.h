#pragma once
// The death pop-up: a countdown to the revive, a second at a time, until it is hidden.
#include <memory>
#include "engine/ui/Text.h"
#include "game/foundation/TaskUtil.h"
#include "game/ui/UIBase.h"

class PlayerDiePanel : public UIBase {
public:
    static constexpr const char* RESOURCE = "UI/PlayerDiePanel";

    engine::Ref<engine::Text> reviveCountText;
    float count = 0.f;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("reviveCountText", reviveCountText);
    }

    void Show() override { GetSceneObject()->SetActive(true); }
    void Hide() override { GetSceneObject()->SetActive(false); }

    // Shows "DEAD_REVIVE" with count at once, then count - 1, ... one a second while the
    // panel's object stays active; it does not stop at 0 by itself.
    void ReviveIn(float reviveCount);

    // The hero's death: opens the pop-up, counts down reviveTime, then hands over to the
    // hero's revive (UIHooks) and hides the pop-up. The wait belongs to the scene's
    // UIManager, so it ends with the scene. nullptr when the pop-up could not be opened.
    static PlayerDiePanel* OpenAndRevive(float reviveTime);

private:
    std::shared_ptr<TaskUtil::WhileTaskMethod> countdown;
};
