/*
 * Drives the SDK test panel. Awake pairs buttons with their texts, Start shows the banner and
 * subscribes to the ad events, and Update then polls AdsManager every frame to refresh labels and
 * clickability. The button handlers pass straight through to AdsManager, EventTracker and the
 * other services, so results come back by that polling or through the subscribed events. Awake has
 * to run before Update, which writes through the pairs it fills. OnDestroy takes the handlers off
 * the static lists again.
 */
#include "game/sdk/OstranaTestScript.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/sdk/AdExtensions.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/EventTracker.h"
#include "game/sdk/OstranaLogger.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/Privacy.h"
#include "game/sdk/Review.h"
#include "services/ads/MediationSdk.h"
#include "services/ingamead/InGameAdSdk.h"

using namespace engine;

namespace Lumbrook {

OstranaTestScript::Labelled OstranaTestScript::Label(const Ref<Button>& button) {
    Labelled l;
    l.button = button;
    // A null button leaves both refs empty, and the setters below then do nothing. A button
    // without a text still gets its clickable state, since the two are tested apart.
    if (Button* b = button.Get()) l.text = Ref<Text>(b->GetSceneObject()->GetComponentInChildren<Text>(true));
    return l;
}

// Runs every frame from Update, so the text is written only when it differs. Fixed labels come
// through this overload without a std::string being built for the call; the other one takes
// waitingText.
void OstranaTestScript::Labelled::Set(const char* label, bool interactable) {
    if (Text* t = text.Get(); t && t->GetText() != label) t->SetText(label);
    SetInteractable(interactable);
}

void OstranaTestScript::Labelled::Set(const std::string& label, bool interactable) {
    if (Text* t = text.Get(); t && t->GetText() != label) t->SetText(label);
    SetInteractable(interactable);
}

void OstranaTestScript::Labelled::SetInteractable(bool interactable) {
    // Writes only on a change, so repeating the same state each frame costs one comparison.
    if (Button* b = button.Get(); b && b->GetInteractable() != interactable) b->SetInteractable(interactable);
}

void OstranaTestScript::Awake() {
    initializeButton = Label(_initializeAdsManagerButton);
    interstitialButton = Label(_showInterstitialButton);
    rewardedButton = Label(_showRewardedButton);
    showBannerButton = Label(_showBannerButton);
    hideBannerButton = Label(_hideBannerButton);
    // Room for the countdown line that Update rebuilds each frame: "Waiting for 12.34 seconds.."
    // is 27 characters, so clearing and refilling the string needs no new allocation.
    waitingText.reserve(64);
}

void OstranaTestScript::Start() {
    AdsManager::ShowBanner();
    Subscribe();
    if (Camera* main = Camera::Main()) {
        // When the ad extension does not take the camera, it goes directly to the in-game ad SDK.
        // A scene with no main camera skips both.
        if (!AdExtensions::SetInGameAdCamera(*main)) services::IInGameAdSdk::Current().SetMainCamera(main);
    }
}

void OstranaTestScript::Subscribe() {
    // Static lists outlive the scene: each handler finds the panel gone and does nothing.
    const Ref<OstranaTestScript> self(this);
    // Wraps a member function as a plain callable holding a Ref by value rather than a raw this,
    // so one wrapper serves every hook in the table.
    auto bind = [self](void (OstranaTestScript::*method)()) {
        return [self, method] {
            if (OstranaTestScript* p = self.Get()) (p->*method)();
        };
    };
    struct Hook {
        AdHandlers& list;
        void (OstranaTestScript::*method)();
    };
    // Both kinds of full-screen ad share the overlay pair: either "before" event raises it and
    // either "after" event lowers it.
    const Hook hooks[] = {
        {AdsManager::OnInitialized, &OstranaTestScript::HideInitializeAdsManagerButton},
        {AdsManager::OnRewardedAdLoaded, &OstranaTestScript::OnRewarededReady},
        {AdsManager::OnBeforeInterstitial(), &OstranaTestScript::ShowBadCanvas},
        {AdsManager::OnBeforeRewarded(), &OstranaTestScript::ShowBadCanvas},
        {AdsManager::OnAfterInterstitial(), &OstranaTestScript::HideBadCanvasAfterAd},
        {AdsManager::OnAfterRewarded(), &OstranaTestScript::HideBadCanvasAfterAd},
    };
    for (const Hook& h : hooks) {
        // Entries are keyed by this panel. Removing first means a second Subscribe replaces the
        // handler instead of adding another that would run twice per event.
        h.list.Remove(this);
        h.list.Add(this, bind(h.method));
    }
}

void OstranaTestScript::Unsubscribe() {
    // Must name the same lists as the table in Subscribe. A list added only there would keep its
    // entry after the panel is destroyed.
    for (AdHandlers* list : {&AdsManager::OnInitialized, &AdsManager::OnRewardedAdLoaded, &AdsManager::OnBeforeInterstitial(),
                             &AdsManager::OnBeforeRewarded(), &AdsManager::OnAfterInterstitial(),
                             &AdsManager::OnAfterRewarded()})
        list->Remove(this);
}

void OstranaTestScript::OnDestroy() { Unsubscribe(); }

void OstranaTestScript::Update() {
    // The polling below would write an info line per call on a missing ad each frame.
    const LogLevel remembered = OstranaSettings::GetLogLevel();
    // This is a shared setting, not one of the panel's own, so it has to be put back at the end of
    // Update. A return added in between would leave the whole SDK at Warning.
    OstranaSettings::SetLogLevel(LogLevel::Warning);

    if (AdsManager::IsInterstitialReady()) {
        // A loaded ad can still be held back by the interval between interstitials. With 3.456
        // left the button reads "Waiting for 3.46 seconds.." and is disabled; at 0 or below it
        // becomes "Show Interstitial". A wait of 0.004 prints as 0.00 but still disables the
        // button.
        const float wait = AdsManager::GetTimeUntilNextInterstitial();
        if (wait > 0) {
            waitingText.clear();
            fmt::format_to(std::back_inserter(waitingText), "Waiting for {:.2f} seconds..", wait);
            interstitialButton.Set(waitingText, false);
        } else {
            interstitialButton.Set("Show Interstitial", true);
        }
    } else {
        interstitialButton.Set("Loading Interstitial..", false);
    }

    if (AdsManager::IsRewardedReady()) {
        rewardedButton.Set("Show Rewarded", true);
    } else {
        rewardedButton.Set("Loading Rewarded..", false);
    }

    if (AdsManager::IsBannerReady()) {
        // With a banner ready exactly one of the two buttons is clickable; without one, neither
        // is. Their labels are left alone.
        const bool displayed = AdsManager::IsBannerDisplayed();
        showBannerButton.SetInteractable(!displayed);
        hideBannerButton.SetInteractable(displayed);
    } else {
        showBannerButton.SetInteractable(false);
        hideBannerButton.SetInteractable(false);
    }

    OstranaSettings::SetLogLevel(remembered);
}

void OstranaTestScript::Ads_InitializeAdsManager() { AdsManager::Initialize(AdType::All); }
void OstranaTestScript::Ads_ShowIS() { AdsManager::ShowInterstitial(); }
void OstranaTestScript::Ads_ShowRV() {
    // The callback captures nothing, so it can run after the panel is gone.
    AdsManager::ShowRewarded([] { OstranaLogger::Info("-- Your Reward --"); });
}
void OstranaTestScript::Ads_ShowBN() { AdsManager::ShowBanner(); }
void OstranaTestScript::Ads_HideBN() { AdsManager::HideBanner(); }

void OstranaTestScript::Ads_SetAudioAdPos() {
    RectTransform* rt = _audioAdUnitAnchor.Get();
    // An unset anchor makes both the rect and the canvas null, and the call below is made all the
    // same.
    Canvas* canvas = rt ? rt->GetSceneObject()->GetComponentInParent<Canvas>(true) : nullptr;
    AdsManager::LinkLogoToRectTransform(4, rt, canvas);
}

void OstranaTestScript::Ads_ShowAudioAd() { AdsManager::ShowAudioAd(); }
void OstranaTestScript::Ads_HideAudioAd() { AdsManager::HideAudioAd(); }
void OstranaTestScript::Ads_DisableIS() { AdsManager::DisableAdType(AdType::Interstitial); }
void OstranaTestScript::Ads_DisableRV() { AdsManager::DisableAdType(AdType::Rewarded); }
void OstranaTestScript::Ads_DisableBN() { AdsManager::DisableAdType(AdType::Banner); }
void OstranaTestScript::Events_TryStage(int stageNumber) { EventTracker::TryStage(stageNumber, "Stage"); }
void OstranaTestScript::Events_ClearStage(int stageNumber) { EventTracker::ClearStage(stageNumber, "Stage"); }
void OstranaTestScript::Show_MediationDebugger() { services::IMediationSdk::Current().ShowMediationDebugger(); }
void OstranaTestScript::Show_Review() { Review::RequestReview(); }
void OstranaTestScript::OpenAppSettings() { Privacy::OpenAppSettings(); }

// Update does not touch this button, so the label and the disabled state stay once set.
void OstranaTestScript::HideInitializeAdsManagerButton() { initializeButton.Set("Ads Manager Initialized", false); }

void OstranaTestScript::OnRewarededReady() { OstranaLogger::Info("REWARED IS READY"); }

void OstranaTestScript::ShowBadCanvas() {
    OstranaLogger::Info("SHOW LOADING CANVAS");
    if (SceneObject* o = _bigBadCanvas.Get()) o->SetActive(true);
}

// Rewarded raises its "after" event on a failed display as well as on closing, so the overlay
// comes down in both cases.
void OstranaTestScript::HideBadCanvasAfterAd() {
    OstranaLogger::Info("HIDE LOADING CANVAS AFTER AD");
    if (SceneObject* o = _bigBadCanvas.Get()) o->SetActive(false);
}

}  // namespace Lumbrook
