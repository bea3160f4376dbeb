/*
 * Runs the settings screen: two switches, the user id, account linking, sign-in and account
 * deletion. Outside services are reached through ScreenHooks, whose entries may be empty. Account
 * requests share one pattern: controls are switched off, callbacks are passed to the hook, and a
 * refusal switches controls back on. A missing hook is logged and treated as a refusal. Callbacks
 * hold a Ref to the screen, as an answer may come after it is gone.
 */
#include "game/ui/SettingUI.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UITweens.h"
#include "game/foundation/LocalizationManager.h"
#include "game/ui/ScreenHooks.h"

using namespace engine;

void SettingUI::Awake() {
    // Every change of a switch is saved, whoever moves it.
    Ref<SettingUI> self(this);
    for (Slider* s : {soundSlider.Get(), hapticSlider.Get()}) {
        if (!s) continue;
        s->onValueChanged.AddListener([self](float) {
            if (SettingUI* ui = self.Get()) ui->OnChangeSetting();
        });
    }
}

void SettingUI::Show() {
    // The sliders run backwards: 0 is on and 1 is off. They are set without notifying because the
    // listener saves both switches at once. If sound were set with a notification, a haptic slider
    // not yet loaded would overwrite the stored haptic choice.
    if (Slider* s = soundSlider.Get()) s->SetValueWithoutNotify(ScreenHooks::GetSounds() ? 0.f : 1.f);
    if (Slider* s = hapticSlider.Get()) s->SetValueWithoutNotify(ScreenHooks::GetHaptics() ? 0.f : 1.f);
    OnChangeSoundSetting();
    OnChangeHapticSetting();
    if (Text* t = uidText.Get()) t->SetText(UID_PREFIX + ScreenHooks::UserId());
    if (SceneObject* o = continueObject.Get()) o->SetActive(ScreenHooks::IsGuest());
    // A link begun earlier may have left the group switched off.
    if (CanvasGroup* g = continueGroup.Get()) g->SetInteractable(true);
    if (SceneObject* o = continueGoogle.Get()) o->SetActive(true);
    // No Apple sign-in on this platform.
    if (SceneObject* o = continueApple.Get()) o->SetActive(false);
    // The rows switched on or off above change the panel's size, so it is laid out before the
    // animation starts.
    RebuildLayout();
    ShowAnimation();
}

// ---- switches ----

void SettingUI::Flip(Slider* slider) {
    // SetValue notifies, unlike the calls in Show, and so the listener from Awake saves the
    // flipped value.
    if (slider) slider->SetValue(slider->GetValue() == 0.f ? 1.f : 0.f);
}

std::string SettingUI::ToggleText(const Slider* slider) {
    // A missing slider reads as on.
    const bool off = slider && slider->GetValue() != 0.f;
    return LocalizationManager::Instance()->GetLocalizedString(TABLE, off ? TOGGLE_OFF : TOGGLE_ON);
}

void SettingUI::OnClickSoundSlider() {
    Flip(soundSlider.Get());
    // The listener only saves, so the label is refreshed here.
    OnChangeSoundSetting();
}

void SettingUI::OnClickHapticSlider() {
    Flip(hapticSlider.Get());
    OnChangeHapticSetting();
}

void SettingUI::OnChangeSoundSetting() {
    if (Text* t = soundOnOffText.Get()) t->SetText(ToggleText(soundSlider.Get()));
}

void SettingUI::OnChangeHapticSetting() {
    if (Text* t = hapticOnOffText.Get()) t->SetText(ToggleText(hapticSlider.Get()));
}

// Writes both switches whichever one moved, turning the slider value back into a flag: 0 is saved
// as true.
void SettingUI::OnChangeSetting() {
    if (Slider* s = soundSlider.Get(); s && ScreenHooks::setSounds) ScreenHooks::setSounds(s->GetValue() == 0.f);
    if (Slider* s = hapticSlider.Get(); s && ScreenHooks::setHaptics) ScreenHooks::setHaptics(s->GetValue() == 0.f);
}

void SettingUI::OnClickUid() {
    if (ScreenHooks::setClipboard) ScreenHooks::setClipboard(ScreenHooks::UserId());
}

// ---- linking and sign-in ----

void SettingUI::StartLink(const LinkHook& hook) {
    // Off while the request is pending, so a second link cannot be started from these buttons.
    // ContinueCancel turns the group on again; ContinueLink hides the whole block instead.
    if (CanvasGroup* g = continueGroup.Get()) g->SetInteractable(false);
    Ref<SettingUI> self(this);
    auto cancel = [self] { if (SettingUI* ui = self.Get()) ui->ContinueCancel(); };
    auto link = [self] { if (SettingUI* ui = self.Get()) ui->ContinueLink(); };
    if (!hook) {
        Log::Error("SettingUI: no cloud manager to link the account with");
        cancel();
        return;
    }
    hook(cancel, link, this);
}

void SettingUI::OnClickContinueGoogle() { StartLink(ScreenHooks::linkGoogle); }

void SettingUI::OnClickContinueApple() { StartLink(ScreenHooks::linkApple); }

void SettingUI::ContinueCancel() {
    if (CanvasGroup* g = continueGroup.Get()) g->SetInteractable(true);
}

void SettingUI::ContinueLink() {
    if (SceneObject* o = continueObject.Get()) o->SetActive(false);
    // The hidden block leaves a gap until the panel is laid out again.
    RebuildLayout();
}

// The cancel is the screen's own: without it the cloud manager would run the last one
// registered (an earlier link's, or the loading screen's), and the buttons would stay off.
void SettingUI::StartLogin(const LoginHook& hook) {
    // Show does not turn this group back on, so a refused sign-in has to reach LoginCancel.
    if (CanvasGroup* g = loginGroup.Get()) g->SetInteractable(false);
    Ref<SettingUI> self(this);
    auto cancel = [self] { if (SettingUI* ui = self.Get()) ui->LoginCancel(); };
    if (!hook) {
        Log::Error("SettingUI: no cloud manager to sign in with");
        cancel();
        return;
    }
    hook(cancel, this);
}

void SettingUI::OnClickLoginGoogle() { StartLogin(ScreenHooks::loginGoogle); }

void SettingUI::OnClickLoginApple() { StartLogin(ScreenHooks::loginApple); }

void SettingUI::LoginCancel() {
    if (CanvasGroup* g = loginGroup.Get()) g->SetInteractable(true);
}

// ---- account deletion ----

void SettingUI::SetBackInteractable(bool on) {
    // The button is looked up on the backdrop image's own object; without either, nothing happens.
    Image* back = deleteBack.Get();
    Button* b = back ? back->GetComponent<Button>() : nullptr;
    if (b) b->SetInteractable(on);
}

void SettingUI::OnClickDeleteAccountShowPopup() {
    // An earlier deletion may have left the restart panel showing in place of the question.
    if (RectTransform* r = deleteRestartPanel.Get()) r->GetSceneObject()->SetActive(false);
    if (SceneObject* p = deletePopup.Get()) p->SetActive(true);
    SetBackInteractable(true);
    if (Image* back = deleteBack.Get()) {
        // Alpha starts at 0 each time, so the backdrop fades in from clear even if an earlier fade
        // was left part way.
        back->SetColor(Color(0, 0, 0, 0));
        uitween::Fade(back, BACK_ALPHA, ANIMATION_TIME);
    }
    if (RectTransform* panel = deletePanel.Get()) {
        panel->GetSceneObject()->SetActive(true);
        // OutBack overshoots full size slightly before settling, which gives the panel its pop.
        panel->GetTransform()->SetLocalScale(Vector3(0.f));
        Tweens::Scale(panel->GetTransform(), 1.f, ANIMATION_TIME).SetEase(Ease::OutBack);
    }
}

void SettingUI::OnClickDeleteAccountHidePopup() {
    if (Image* back = deleteBack.Get()) uitween::Fade(back, 0.f, ANIMATION_TIME);
    RectTransform* panel = deletePanel.Get();
    // The callback needs only the pop-up, so it holds that reference and still works if this
    // screen is destroyed.
    Ref<SceneObject> popup = deletePopup;
    auto hide = [popup] {
        if (SceneObject* p = popup.Get()) p->SetActive(false);
    };
    // With no panel there is no tween to wait for, so the pop-up is hidden at once.
    if (!panel) {
        hide();
        return;
    }
    // The pop-up is switched off only when the shrink ends; doing it earlier would cut off both
    // animations.
    Tweens::Scale(panel->GetTransform(), 0.f, ANIMATION_TIME).SetEase(Ease::InBack).OnComplete(hide);
}

void SettingUI::OnClickDeleteAccount() {
    if (Button* b = deleteButton.Get()) b->SetInteractable(false);
    // The backdrop button stays off until an answer comes. DeleteFailed turns it on again, while
    // DeleteComplete leaves it off and brings up the restart panel.
    SetBackInteractable(false);
    Ref<SettingUI> self(this);
    auto complete = [self] { if (SettingUI* ui = self.Get()) ui->DeleteComplete(); };
    auto failed = [self] { if (SettingUI* ui = self.Get()) ui->DeleteFailed(); };
    if (!ScreenHooks::deleteAccount) {
        Log::Error("SettingUI: no cloud manager to delete the account with");
        failed();
        return;
    }
    ScreenHooks::deleteAccount(complete, failed);
}

void SettingUI::DeleteComplete() {
    if (RectTransform* panel = deletePanel.Get()) panel->GetSceneObject()->SetActive(false);
    if (RectTransform* r = deleteRestartPanel.Get()) {
        r->GetSceneObject()->SetActive(true);
        r->GetTransform()->SetLocalScale(Vector3(0.f));
        Tweens::Scale(r->GetTransform(), 1.f, ANIMATION_TIME).SetEase(Ease::OutBack);
    }
}

// The account lives on (the cloud manager has said why): the player may close the pop-up.
void SettingUI::DeleteFailed() { SetBackInteractable(true); }

// Nothing is relaunched here: the button quits the application through the hook.
void SettingUI::OnClickRestart() {
    if (ScreenHooks::quit) ScreenHooks::quit();
    else Log::Error("SettingUI: nothing to quit the application with");
}

void SettingUI::RebuildLayout() {
    if (RectTransform* r = panelTransform.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}
