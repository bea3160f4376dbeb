/*
 * Puts the notice last among its siblings when shown, restores that place in LateUpdate, and
 * leaves quitting to a hook.
 */
#include "game/ui/UIAnotherDevive.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ui/ScreenHooks.h"
#include "game/ui/UIManager.h"

using namespace engine;

void UIAnotherDevive::Show() {
    if (UIManager* m = UIManager::Instance()) m->HideSideButton();
    GetTransform()->SetAsLastSibling();
}

void UIAnotherDevive::LateUpdate() {
    // A screen opened after the notice must not cover it.
    Transform* t = GetTransform();
    Transform* parent = t->GetParent();
    // Moves only when another child is last; without a parent there is nothing to compare.
    if (parent && parent->GetChild(parent->GetChildCount() - 1) != t) t->SetAsLastSibling();
}

void UIAnotherDevive::Close() {
    if (ScreenHooks::quit) ScreenHooks::quit();
    else Log::Error("UIAnotherDevive: nothing to quit the application with");
}
