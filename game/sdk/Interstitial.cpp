/*
 * Keeps one interstitial loaded and limits how often it is shown. The constructor hooks the
 * mediation SDK's events and starts the first load; the load events then drive the base class's
 * retry state, and a closed or failed show raises OnAfterShow and asks for the next ad. Show tests
 * readiness first and the interval second. Dispose ends the object's life, then cancels the
 * waiting retry and removes the hooks.
 */
#include "game/sdk/Interstitial.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/OstranaLogger.h"
#include "services/ads/MediationSdk.h"

namespace Lumbrook {

namespace {
// One id per registration: Hidden and HiddenTimer listen to the same event, and Unhook removes
// each by its own id.
enum Hook { Loaded, LoadFailed, DisplayFailed, Hidden, HiddenTimer, RewardedHiddenTimer, RewardedRewardTimer };
services::IMediationSdk& Sdk() { return services::IMediationSdk::Current(); }
}  // namespace

Interstitial::Interstitial() : FullscreenAdType(OstranaSettings::AdSettings().interstitialAdUnitId()) {
    const AdSettings& settings = OstranaSettings::AdSettings();
    _interval = settings.interstitialInterval;
    OstranaLogger::Info("Createing Interstitial Ad");
    services::IMediationSdk& sdk = Sdk();
    // The hooks are in place before the first load below, so even an immediate answer reaches
    // them.
    sdk.interstitial.loaded.Add(HookId(Loaded), WhileAlive([this](const std::string& id, const services::AdInfo& info) {
        OnAdLoadedEvent(id, info);
    }));
    sdk.interstitial.loadFailed.Add(HookId(LoadFailed), WhileAlive([this](const std::string& id, const services::AdError& e) {
        OnAdLoadFailedEvent(id, e);
    }));
    sdk.interstitial.displayFailed.Add(
        HookId(DisplayFailed),
        WhileAlive([this](const std::string& id, const services::AdError& e, const services::AdInfo& info) {
            OnAdDisplayFailedEvent(id, e, info);
        }));
    sdk.interstitial.hidden.Add(HookId(Hidden), WhileAlive([this](const std::string& id, const services::AdInfo& info) {
        OnAdHiddenEvent(id, info);
    }));
    sdk.interstitial.hidden.Add(HookId(HiddenTimer),
                                WhileAlive([this](const std::string&, const services::AdInfo&) { ResetTimer(); }));
    // With this setting a rewarded ad restarts the interval too, both when the reward arrives and
    // when the ad closes, so the later of the two counts.
    if (settings.resetTimerOnRewarded) {
        _timerHooksOnRewarded = true;
        sdk.rewarded.hidden.Add(HookId(RewardedHiddenTimer),
                                WhileAlive([this](const std::string&, const services::AdInfo&) { ResetTimer(); }));
        sdk.rewarded.rewardReceived.Add(
            HookId(RewardedRewardTimer),
            WhileAlive([this](const std::string&, const services::Reward&, const services::AdInfo&) { ResetTimerForRewarded(); }));
    }
    if (settings.HasHBKey(AdType::Interstitial)) {
        LoadThroughHeaderBidding(settings.hbInterstitialSlotId(), "interstitial");
    } else {
        // This reaches the virtual RequestAd from inside the constructor; it resolves to this
        // class's override because the base is already built.
        LoadInterstitialAd();
    }
}

bool Interstitial::IsReady() { return Sdk().IsInterstitialReady(_adUnitID); }

void Interstitial::LoadInterstitialAd() {
    // Callers need not check for a load in progress: StartLoad turns the call away while one is in
    // flight or a retry waits.
    if (!AdsManager::IsAdTypeActive(AdType::Interstitial) || IsReady()) return;
    StartLoad();
}

void Interstitial::RequestAd() { Sdk().LoadInterstitial(_adUnitID); }

bool Interstitial::Show() {
    if (!IsReady()) {
        OstranaLogger::Info("Interstitial ad is not loaded yet");
        LoadInterstitialAd();
        return false;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    // With the last timestamp at 100 and an interval of 30, a call at 130 shows the ad, while one
    // at 120 is refused with 10 seconds left. The timestamp is not moved here but when the ad is
    // hidden, so the interval runs from closing, not from opening.
    if (now >= _lastInterstitialTimestamp + _interval) {
        // Copied because an OnBeforeShow listener may dispose of this object; nothing after the
        // Invoke reads a member.
        const std::string adUnitId = _adUnitID;
        OnBeforeShow.Invoke();
        OstranaLogger::Info("Show Interstitial");
        Sdk().ShowInterstitial(adUnitId);
        return true;
    }
    if (OstranaLogger::Enabled(LogLevel::Info)) {
        OstranaLogger::Info(fmt::format(
            "You are trying to show interstitial ad too frequently.\nPlease wait {:.7g} seconds before showing another Interstitial",
            GetTimeUntilNextInterstitial()));
    }
    return false;
}

float Interstitial::GetTimeUntilNextInterstitial() const {
    // Zero or negative once the interval has passed.
    return _lastInterstitialTimestamp + _interval - engine::Time::RealtimeSinceStartup();
}

void Interstitial::ResetTimer() { _lastInterstitialTimestamp = engine::Time::RealtimeSinceStartup(); }
void Interstitial::ResetTimerForRewarded() { _lastInterstitialTimestamp = engine::Time::RealtimeSinceStartup(); }

void Interstitial::OnAdLoadedEvent(const std::string&, const services::AdInfo& adInfo) {
    OnLoadSucceeded();
    OstranaLogger::Debug("Interstitial ad loaded");
    // Tested first so the text is not formatted when debug logging is off.
    if (OstranaLogger::Enabled(LogLevel::Debug)) {
        OstranaLogger::Debug(fmt::format("AdInfo: adUnitIdentifier: {}, adFormat: {}, networkName: {}, placement: {}, revenue: {}",
                                         adInfo.adUnitIdentifier, adInfo.adFormat, adInfo.networkName, adInfo.placement,
                                         adInfo.revenue));
    }
}

void Interstitial::OnAdLoadFailedEvent(const std::string&, const services::AdError&) { OnLoadFailedRetry(); }

void Interstitial::OnAdDisplayFailedEvent(const std::string&, const services::AdError&, const services::AdInfo&) {
    // An OnAfterShow listener may end this object, so its life is watched from before the call and
    // tested before the reload. A failed display raises the same event as a closed ad, giving each
    // OnBeforeShow listener its counterpart.
    std::weak_ptr<char> life = Life();
    OnAfterShow.Invoke();
    if (!life.expired()) LoadInterstitialAd();
}

void Interstitial::OnAdHiddenEvent(const std::string&, const services::AdInfo&) {
    std::weak_ptr<char> life = Life();
    OnAfterShow.Invoke();
    if (!life.expired()) LoadInterstitialAd();
}

void Interstitial::Unhook() {
    services::IMediationSdk& sdk = Sdk();
    sdk.interstitial.loaded.Remove(HookId(Loaded));
    sdk.interstitial.loadFailed.Remove(HookId(LoadFailed));
    sdk.interstitial.displayFailed.Remove(HookId(DisplayFailed));
    sdk.interstitial.hidden.Remove(HookId(Hidden));
    sdk.interstitial.hidden.Remove(HookId(HiddenTimer));
    sdk.rewarded.hidden.Remove(HookId(RewardedHiddenTimer));
    sdk.rewarded.rewardReceived.Remove(HookId(RewardedRewardTimer));
}

void Interstitial::Dispose() {
    // A repeated call stops here, so the teardown runs once.
    if (!EndLife()) return;
    OstranaLogger::Info("Disposing Interstitial Ad");
    // A retry still waiting would otherwise resume and call Load on a disposed object.
    CancelWaits();
    Unhook();
}

}  // namespace Lumbrook
