#include "game/ui/UIShowEvent.h"

#include <algorithm>

#include "game/foundation/TaskUtil.h"
#include "game/ui/UIManager.h"

using namespace engine;

void UIShowEvent::ShowUI() {
    Ref<UIShowEvent> self(this);
    TaskUtil::TaskDelay(this, std::clamp(delay, 0.f, MAX_DELAY), [self] {
        UIShowEvent* s = self.Get();
        // A component disabled while it waited has given up its screen.
        if (!s || !s->GetEnabled()) return;
        if (UIManager* m = UIManager::Require("UIShowEvent.ShowUI")) m->ShowScreen(s->resourcePath);
    });
}
