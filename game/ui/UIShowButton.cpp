/*
 * Hooks the button's click to Show, which asks the scene's UIManager to open resourcePath as a
 * pop-up or, for any other type, as the screen.
 */
#include "game/ui/UIShowButton.h"

#include "game/ui/UIManager.h"

using namespace engine;

void UIShowButton::Awake() {
    Ref<UIShowButton> self(this);
    UIManager::AddClickListener(this, "UIShowButton", [self] {
        if (UIShowButton* s = self.Get()) s->Show();
    });
}

void UIShowButton::Show() {
    UIManager* m = UIManager::Require("UIShowButton.Show");
    // Require has already logged the missing manager.
    if (!m) return;
    if (type == UIType::POPUP)
        m->ShowPopup(resourcePath);
    else
        m->ShowScreen(resourcePath);
}
