#pragma once
// The SDK test panel of the "OstranaTest" scene: a button for every ad operation, the stage
// events, the review prompt and the mediation debugger, with button states kept live every
// frame. A full-screen overlay covers the screen while an interstitial or rewarded ad shows.
// Nothing in the game makes it; the scene's buttons call its handlers by name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Lumbrook {

class OstranaTestScript : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> _bigBadCanvas;
    engine::Ref<engine::RectTransform> _audioAdUnitAnchor;
    engine::Ref<engine::Button> _initializeAdsManagerButton;
    engine::Ref<engine::Button> _showInterstitialButton;
    engine::Ref<engine::Button> _showRewardedButton;
    engine::Ref<engine::Button> _showBannerButton;
    engine::Ref<engine::Button> _hideBannerButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Button handlers.
    void Ads_InitializeAdsManager();
    void Ads_ShowIS();
    void Ads_ShowRV();
    void Ads_ShowBN();
    void Ads_HideBN();
    void Ads_SetAudioAdPos();
    void Ads_ShowAudioAd();
    void Ads_HideAudioAd();
    void Ads_DisableIS();
    void Ads_DisableRV();
    void Ads_DisableBN();
    void Events_TryStage(int stageNumber);
    void Events_ClearStage(int stageNumber);
    void Show_MediationDebugger();
    void Show_Review();
    void OpenAppSettings();

    // Handlers of SDK events.
    void HideInitializeAdsManagerButton();
    void OnRewarededReady();
    void ShowBadCanvas();
    void HideBadCanvasAfterAd();

    template <class Archive> void Fields(Archive& a) {
        a("_bigBadCanvas", _bigBadCanvas)("_audioAdUnitAnchor", _audioAdUnitAnchor)(
            "_initializeAdsManagerButton", _initializeAdsManagerButton)("_showInterstitialButton", _showInterstitialButton)(
            "_showRewardedButton", _showRewardedButton)("_showBannerButton", _showBannerButton)(
            "_hideBannerButton", _hideBannerButton);
    }

private:
    // A button with the text among its children; a missing one is skipped.
    struct Labelled {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> text;
        void Set(const char* label, bool interactable);
        void Set(const std::string& label, bool interactable);
        void SetInteractable(bool interactable);
    };
    static Labelled Label(const engine::Ref<engine::Button>& button);
    void Subscribe();
    void Unsubscribe();

    Labelled initializeButton, interstitialButton, rewardedButton, showBannerButton, hideBannerButton;
    std::string waitingText;
};

}  // namespace Lumbrook
