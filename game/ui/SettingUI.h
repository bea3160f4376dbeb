/*
 * Declares a UIBase screen that holds references to its widgets, a handler for each tap or setting
 * change, and the private steps behind linking, signing in and deleting. Fields passes each widget
 * reference to a visitor under a string key, after the ones UIBase needs for its animations.
 * StartLink and StartLogin receive the hook to run as an argument, and have matching cancel or
 * completion steps beside them. Hiding ends in the destruction of the screen's own object, so no
 * state kept here outlives a closing.
 */
#pragma once
// The settings screen: sound and vibration switches (slider value 0 = on), the user id with
// copy on tap, linking a guest account, signing in, and deleting the account.
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenHooks.h"
#include "game/ui/UIBase.h"

class SettingUI : public UIBase {
public:
    static constexpr const char* TABLE = "UI";
    static constexpr const char* TOGGLE_ON = "SETTING_TOGGLE_ON";
    static constexpr const char* TOGGLE_OFF = "SETTING_TOGGLE_OFF";
    static constexpr const char* UID_PREFIX = "UID : ";
    static constexpr float BACK_ALPHA = 0.5f;

    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> hapticSlider;
    engine::Ref<engine::Text> soundOnOffText;
    engine::Ref<engine::Text> hapticOnOffText;
    engine::Ref<engine::RectTransform> panelTransform;
    engine::Ref<engine::Text> uidText;
    engine::Ref<engine::SceneObject> continueObject;
    engine::Ref<engine::CanvasGroup> continueGroup;
    engine::Ref<engine::SceneObject> continueGoogle;
    engine::Ref<engine::SceneObject> continueApple;
    engine::Ref<engine::CanvasGroup> loginGroup;
    engine::Ref<engine::SceneObject> deletePopup;
    engine::Ref<engine::Image> deleteBack;
    engine::Ref<engine::RectTransform> deletePanel;
    engine::Ref<engine::RectTransform> deleteRestartPanel;
    engine::Ref<engine::Button> deleteButton;

    template <class A>
    void Fields(A& a) {
        // The base fields go through the same visitor. Without this call it would not reach
        // animType or animTarget, and animType would keep its default NONE, which shows and hides
        // at once.
        UIBase::Fields(a);
        // The visitor knows each reference by the quoted key, not by the member's name, so
        // renaming a member alone leaves the key as it was.
        a("soundSlider", soundSlider)("hapticSlider", hapticSlider)("soundOnOffText", soundOnOffText)(
            "hapticOnOffText", hapticOnOffText)("panelTransform", panelTransform)("uidText", uidText)(
            "continueObject", continueObject)("continueGroup", continueGroup)("continueGoogle", continueGoogle)(
            "continueApple", continueApple)("loginGroup", loginGroup)("deletePopup", deletePopup)(
            "deleteBack", deleteBack)("deletePanel", deletePanel)("deleteRestartPanel", deleteRestartPanel)(
            "deleteButton", deleteButton);
    }

    void Awake() override;
    void Show() override;
    // With an animation, the object lives on until the tween ends; with NONE it is destroyed
    // within this call.
    void Hide() override { HideAnimationAndDestroy(); }

    void OnClickSoundSlider();
    void OnClickHapticSlider();
    void OnChangeSoundSetting();
    void OnChangeHapticSetting();
    void OnChangeSetting();
    void OnClickUid();
    void OnClickContinueGoogle();
    void OnClickContinueApple();
    void OnClickLoginGoogle();
    void OnClickLoginApple();
    void OnClickDeleteAccountShowPopup();
    void OnClickDeleteAccountHidePopup();
    void OnClickDeleteAccount();
    void OnClickRestart();

private:
    using LinkHook = decltype(ScreenHooks::linkGoogle);
    using LoginHook = decltype(ScreenHooks::loginGoogle);
    // The parameter type follows ScreenHooks::linkGoogle through decltype, so a changed signature
    // there carries over here.
    void StartLink(const LinkHook& hook);
    void StartLogin(const LoginHook& hook);
    void ContinueCancel();
    void ContinueLink();
    // The sign-in's own cancel: the buttons come back when it is cancelled or fails.
    void LoginCancel();
    void DeleteComplete();
    void DeleteFailed();
    void RebuildLayout();
    void SetBackInteractable(bool on);
    // Static, so it can reach the setting only through the slider it is given.
    static void Flip(engine::Slider* slider);
    static std::string ToggleText(const engine::Slider* slider);
};
