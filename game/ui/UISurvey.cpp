/*
 * Shows the survey invitation, opens the form on a press, and then closes by the hide animation,
 * which ends in the object's destruction.
 */
#include "game/ui/UISurvey.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/ScreenHooks.h"
#include "game/ui/UIHooks.h"

using namespace engine;

void UISurvey::Show() {
    // FastBeyond360 is needed for a full turn, since -360 degrees is the same pose as 0. For that
    // reason, too, the linear restart every 4 s shows no jump.
    if (RectTransform* light = lightImage.Get())
        Tweens::LocalRotate(light->GetTransform(), Vector3(0, 0, -360), LIGHT_TURN_TIME, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    ShowAnimation();
}

void UISurvey::Hide() {
    Ref<UISurvey> self(this);
    HideAnimation([self] {
        UISurvey* s = self.Get();
        if (!s) return;
        // Comes before the Destroy call, while contentRoot is still there to hand to the pool.
        if (RectTransform* root = s->contentRoot.Get(); root && ObjectPool::Instance())
            ObjectPool::Instance()->AddPoolChild(root->GetTransform());
        engine::Destroy(s->GetSceneObject());
    });
}

void UISurvey::ButtonToSurvey() {
    // Once the survey counts as answered, a press does nothing and does not close the invitation
    // either.
    if (UIHooks::SurveyAnswered()) return;
    // Marked first: the invitation is offered once, whether or not the form is sent.
    if (ScreenHooks::setSurvey) ScreenHooks::setSurvey(true);
    auto* settings = Resources::Load<SurveySettings>(SurveySettings::PATH);
    // A missing settings file and an empty address end alike: one error, no browser, and the
    // invitation still closes.
    if (!settings || settings->url.empty())
        Log::Error("UISurvey: no survey address in content/{}.json (/url)", SurveySettings::PATH);
    else if (ScreenHooks::openURL)
        ScreenHooks::openURL(settings->url);
    Hide();
}
