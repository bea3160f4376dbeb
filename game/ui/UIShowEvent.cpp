/*
 * Waits out the delay, then opens the screen, unless the component was disabled in the meantime.
 */
#include "game/ui/UIShowEvent.h"

#include <algorithm>

#include "game/foundation/TaskUtil.h"
#include "game/ui/UIManager.h"

using namespace engine;

void UIShowEvent::ShowUI() {
    Ref<UIShowEvent> self(this);
    const int began = disables;
    // A delay of 3 in content waits 2 s, a negative one none.
    TaskUtil::TaskDelay(this, std::clamp(delay, 0.f, MAX_DELAY), [self, began] {
        UIShowEvent* s = self.Get();
        // The count catches a disable followed by an enable; GetEnabled also catches a ShowUI
        // called while the component was already disabled, when the count has not changed.
        if (!s || s->disables != began || !s->GetEnabled()) return;
        if (UIManager* m = UIManager::Require("UIShowEvent.ShowUI")) m->ShowScreen(s->resourcePath);
    });
}

void UIShowEvent::OnDisable() { ++disables; }
