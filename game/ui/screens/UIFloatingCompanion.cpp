/*
 * Opens and closes the hire panel by scaling it between 0 and 1 alongside the dynamic panel's own
 * expand and collapse. Init puts both in the closed state and finds the companion.
 */
#include "game/ui/screens/UIFloatingCompanion.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/screens/FloatingPanelSupport.h"

using namespace engine;

void UIFloatingCompanion::Init() {
    floating_panels::SetScale(panel.Get(), 0.f);
    if (UIDynamicPanel* d = dynamicPanel.Get()) d->Collapse(true);
    companion = Ref<Companion>(GetComponentInParent<Companion>(true));
}

void UIFloatingCompanion::InitBtn(bool trial) {
    // Only switches the chosen button on; the other one keeps its state.
    if (SceneObject* b = (trial ? trailBtn : rvBtn).Get()) b->SetActive(true);
}

void UIFloatingCompanion::Show() {
    const Companion* c = companion.Get();
    // Tested before the tween is killed, so a refused call leaves a closing panel to finish.
    if (!c || c->GetHired()) return;
    toggleTween.Kill();
    if (SceneObject* p = panel.Get()) toggleTween = Tweens::Scale(p->GetTransform(), 1.f, floating_panels::TOGGLE_SECONDS);
    if (UIDynamicPanel* d = dynamicPanel.Get()) d->Expand(false);
}

void UIFloatingCompanion::Hide() {
    toggleTween.Kill();
    if (SceneObject* p = panel.Get()) toggleTween = Tweens::Scale(p->GetTransform(), 0.f, floating_panels::TOGGLE_SECONDS);
    if (UIDynamicPanel* d = dynamicPanel.Get()) d->Collapse(false);
}

void UIFloatingCompanion::TrailButtonClick() {
    if (Companion* c = companion.Get()) c->OnClickTrialBtn();
    // The panel closes after the tap even when there is no companion to tell.
    Hide();
}

void UIFloatingCompanion::RVButtonClick() {
    if (Companion* c = companion.Get()) c->OnClickRvBtn();
    Hide();
}
