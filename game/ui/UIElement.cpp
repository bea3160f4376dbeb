/*
 * Lets kind decide what Show and Hide do; Show acts for TOGGLE alone, Hide for TOGGLE and LEAVE.
 */
#include "game/ui/UIElement.h"

#include "engine/core/SceneObject.h"

void UIElement::Show() {
    if (kind == Kind::TOGGLE) GetSceneObject()->SetActive(true);
}

void UIElement::Hide() {
    switch (kind) {
        case Kind::TOGGLE: GetSceneObject()->SetActive(false); break;
        case Kind::LEAVE: HideAnimationAndDestroy(); break;
        case Kind::PASSIVE: break;
    }
}
