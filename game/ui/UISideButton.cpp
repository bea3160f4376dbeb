/*
 * Handles a click on a side button: opens its screen or pop-up through the scene's UIManager, then
 * reports the click if a tag is set.
 */
#include "game/ui/UISideButton.h"

#include "game/ui/UIHooks.h"
#include "game/ui/UIManager.h"

using namespace engine;

void UISideButton::Awake() {
    Ref<UISideButton> self(this);
    UIManager::AddClickListener(this, "UISideButton", [self] {
        if (UISideButton* s = self.Get()) s->UIShow();
    });
}

void UISideButton::UIShow() {
    UIManager* m = UIManager::Require("UISideButton.UIShow");
    if (!m) return;
    if (type == UIType::POPUP)
        m->ShowPopup(resourcePath);
    else
        m->ShowScreen(resourcePath);
    // An empty tag means no report, and neither does a click without a manager, which returned
    // above.
    if (!analyticsTag.empty()) UIHooks::UiGameEvent(analyticsTag, true);
}
