/*
 * Shows the death pop-up with its countdown and asks for the revive when the time is up.
 * OpenAndRevive runs two independent timers: ReviveIn's loop only updates the label, while a
 * single delay triggers the revive and hides the panel.
 */
#include "game/ui/PlayerDiePanel.h"

#include "engine/core/Format.h"
#include "game/foundation/LocalizationManager.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIManager.h"

using namespace engine;

void PlayerDiePanel::ReviveIn(float reviveCount) {
    count = reviveCount;
    if (countdown) countdown->Kill();  // a second call restarts the count, not a second loop
    Ref<PlayerDiePanel> self(this);
    // The ticks share this number, so count keeps the starting value. A start of 3 shows 3, 2, 1
    // and so on.
    auto current = std::make_shared<float>(reviveCount);
    countdown = TaskUtil::TaskWhile(
        this, 1.f, 0.f,
        [self, current] {
            PlayerDiePanel* p = self.Get();
            if (!p) return;
            if (Text* t = p->reviveCountText.Get())
                t->SetText(LocalizationManager::Instance()->GetLocalizedStringValue("UI", "DEAD_REVIVE",
                                                                                    text::FloatText(*current)));
            *current -= 1.f;
        },
        [self] {
            PlayerDiePanel* p = self.Get();
            return p && p->GetSceneObject()->ActiveSelf();
        });
}

PlayerDiePanel* PlayerDiePanel::OpenAndRevive(float reviveTime) {
    UIManager* m = UIManager::Require("PlayerDiePanel.OpenAndRevive");
    if (!m) return nullptr;
    UIBase* popup = m->ShowPopup(RESOURCE);
    auto* panel = dynamic_cast<PlayerDiePanel*>(popup);
    if (!panel) {
        if (popup) Log::Error("PlayerDiePanel.OpenAndRevive: '{}' has no PlayerDiePanel", RESOURCE);
        return nullptr;
    }
    panel->ReviveIn(reviveTime);
    Ref<PlayerDiePanel> ref(panel);
    // The manager owns the wait, not the panel, so the revive is asked for even if the panel has
    // been hidden or destroyed; the Ref guards only the Hide call.
    TaskUtil::TaskDelay(m, reviveTime, [ref] {
        if (!UIHooks::ReviveHero()) Log::Warning("PlayerDiePanel: nobody takes the revive yet");
        if (PlayerDiePanel* p = ref.Get()) p->Hide();
    });
    return panel;
}
