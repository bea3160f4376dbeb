/*
 * Looks its screen up at each call and does nothing without one.
 */
#include "game/ui/CloseBtn.h"

#include "engine/core/SceneObject.h"
#include "game/ui/UIBase.h"

void CloseBtn::Close() {
    if (UIBase* ui = GetSceneObject()->GetComponentInParent<UIBase>(true)) ui->Hide();
}
