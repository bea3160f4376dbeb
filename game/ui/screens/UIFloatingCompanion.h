/*
 * Joins the floating panel to the companion it is placed under. Init must come before Show, since
 * it finds the companion that Show requires; the button methods forward the tap to that companion
 * and then close the panel.
 */
#pragma once
// The hire panel over a companion ("UI/Floating Companion"): a free trial or a rewarded
// video; never opened over a companion already hired.
#include "engine/tween/Tween.h"
#include "game/characters/Companion.h"
#include "game/characters/ICompanionHirePanel.h"
#include "game/ui/UIDynamicPanel.h"
#include "game/world/FloatingUI.h"
#include "game/world/IFloatingCompanionPanel.h"

class UIFloatingCompanion : public FloatingUI, public IFloatingCompanionPanel, public ICompanionHirePanel {
public:
    engine::Ref<UIDynamicPanel> dynamicPanel;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> trailBtn;
    engine::Ref<engine::SceneObject> rvBtn;
    engine::Ref<engine::SceneObject> detailRVVideoPanel;

    template <class A>
    void Fields(A& a) {
        FloatingUI::Fields(a);
        a("dynamicPanel", dynamicPanel)("panel", panel)("trailBtn", trailBtn)("rvBtn", rvBtn)(
            "detailRVVideoPanel", detailRVVideoPanel);
    }

    void Init() override;
    void InitBtn(bool trial) override;
    void Show() override;
    void Hide() override;
    void TrailButtonClick();
    void RVButtonClick();

    Companion* GetCompanion() const { return companion.Get(); }

private:
    // The scale animation shared by Show and Hide. Each kills it before starting its own, so
    // opening and closing never pull on the panel at once.
    engine::Tween toggleTween;
    // Empty until Init has run, or when no parent is a companion.
    engine::Ref<Companion> companion;
};
