/*
 * Runs the show and hide animations shared by the UI elements. ShowAnimation records the target's
 * resting scale and position once and tweens back to them, while HideAnimation starts from
 * wherever the target is now. The back panel's alpha fades in a separate tween of the same length.
 * When there is nothing to animate, the callback runs inside the call itself, so callers must cope
 * with both timings.
 */
#include "game/ui/UIBase.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"

using namespace engine;

Vector3 UIBase::SlideOffset() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // On a 1080 by 1920 screen FROM_BOTTOM gives (0, -1920, 0) and FROM_RIGHT gives (1080, 0, 0).
    switch (animType) {
        case AnimationType::FROM_BOTTOM: return {0.f, -h, 0.f};
        case AnimationType::FROM_RIGHT: return {w, 0.f, 0.f};
        case AnimationType::FROM_LEFT: return {-w, 0.f, 0.f};
        default: return Vector3(0.f);
    }
}

void UIBase::FadeBackPanel(float to) {
    // The lambdas hold a Ref and test it at each step, so the tween does nothing once the image is
    // gone.
    Ref<Image> panel = animBackPanel;
    Tweens::To([panel] { return panel ? panel->GetColor().a : 0.f; },
               [panel](float a) {
                   if (Image* p = panel.Get()) p->color.a = a;
               },
               to, ANIMATION_TIME)
        .SetTarget(Ref<Object>(panel.Get()));
}

void UIBase::ShowAnimation(std::function<void()> onComplete) {
    RectTransform* target = animTarget.Get();
    Image* panel = animBackPanel.Get();
    // Captured once only: after a SCALE hide the scale is 0, and recording that as the default
    // would keep the target invisible.
    if (!defaultInit) {
        if (target) {
            defaultScale = target->GetTransform()->GetLocalScale();
            defaultPos = target->GetTransform()->GetPosition();
        }
        if (panel) defaultAlpha = panel->GetColor().a;
        defaultInit = true;
    }

    Ref<UIBase> self(this);
    auto complete = [self, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        if (UIBase* s = self.Get()) s->afterAnimationEvent.Invoke();
    };

    // A missing target still completes, so a caller waiting for onComplete is not left hanging.
    if (animType == AnimationType::NONE || !target) {
        if (animType != AnimationType::NONE)
            Log::Error("UIBase on '{}': no animTarget to animate; shown at once", GetSceneObject()->GetName());
        complete();
    } else {
        Transform* tf = target->GetTransform();
        Tween t;
        if (animType == AnimationType::SCALE) {
            tf->SetLocalScale(Vector3(0.f));
            t = Tweens::Scale(tf, defaultScale, ANIMATION_TIME);
        } else {
            tf->SetPosition(tf->GetPosition() + SlideOffset());
            t = Tweens::Move(tf, defaultPos, ANIMATION_TIME);
        }
        t.SetEase(Ease::InOutBack).OnComplete(std::move(complete));
    }

    if (panel) {
        // Must follow the capture of defaultAlpha above, or the panel would fade to 0.
        panel->color.a = 0.f;
        FadeBackPanel(defaultAlpha);
    }
}

void UIBase::HideAnimation(std::function<void()> onComplete) {
    RectTransform* target = animTarget.Get();
    if (animType == AnimationType::NONE || !target) {
        if (onComplete) onComplete();
    } else {
        Transform* tf = target->GetTransform();
        Tween t = animType == AnimationType::SCALE ? Tweens::Scale(tf, Vector3(0.f), ANIMATION_TIME)
                                                   : Tweens::Move(tf, tf->GetPosition() + SlideOffset(), ANIMATION_TIME);
        t.SetEase(Ease::InBack);
        if (onComplete) t.OnComplete(std::move(onComplete));
    }
    if (animBackPanel) FadeBackPanel(0.f);
}

void UIBase::HideAnimationAndDestroy() {
    // Holding the object by Ref lets the callback skip one that was already destroyed during the
    // animation.
    Ref<SceneObject> self(GetSceneObject());
    HideAnimation([self] {
        if (SceneObject* o = self.Get()) o->GetWorld().Destroy(o);
    });
}
