/*
 * Keeps a rewarded ad loaded through the mediation SDK and reports its showing to the shared
 * OnBeforeShow and OnAfterShow lists. The constructor hooks the SDK callbacks and starts the first
 * load; after an ad closes or fails to display, the next load follows. The reward arrives through
 * its own callback, apart from closing. Handlers may destroy this object while it is calling them,
 * so the code after each such call is written to survive that. Dispose undoes the hooks.
 */
#include "game/sdk/Rewarded.h"

#include "game/sdk/OstranaLogger.h"
#include "services/ads/MediationSdk.h"

namespace Lumbrook {

namespace {
// One value per SDK callback list. The constructor adds under HookId of the value and Dispose
// removes under the same one, so the two must stay paired.
enum Hook { Loaded, LoadFailed, DisplayFailed, Displayed, Hidden, RewardReceived };
services::IMediationSdk& Sdk() { return services::IMediationSdk::Current(); }
}  // namespace

Rewarded::Rewarded() : FullscreenAdType(OstranaSettings::AdSettings().rewardedAdUnitId()) {
    OstranaLogger::Info("Createing Rewarded Ad");
    services::FullscreenCallbacks& rv = Sdk().rewarded;
    rv.loaded.Add(HookId(Loaded),
                  WhileAlive([this](const std::string& id, const services::AdInfo& info) { OnAdLoadedEvent(id, info); }));
    rv.loadFailed.Add(HookId(LoadFailed),
                      WhileAlive([this](const std::string& id, const services::AdError& e) { OnAdLoadFailedEvent(id, e); }));
    rv.displayFailed.Add(HookId(DisplayFailed),
                         WhileAlive([this](const std::string& id, const services::AdError& e, const services::AdInfo& info) {
                             OnAdDisplayFailedEvent(id, e, info);
                         }));
    rv.displayed.Add(HookId(Displayed),
                     WhileAlive([this](const std::string& id, const services::AdInfo& info) { OnAdDisplayedEvent(id, info); }));
    rv.hidden.Add(HookId(Hidden),
                  WhileAlive([this](const std::string& id, const services::AdInfo& info) { OnAdHiddenEvent(id, info); }));
    rv.rewardReceived.Add(HookId(RewardReceived),
                          WhileAlive([this](const std::string& id, const services::Reward& r, const services::AdInfo& info) {
                              OnAdReceivedRewardEvent(id, r, info);
                          }));
    const AdSettings& settings = OstranaSettings::AdSettings();
    // Loading starts only after every hook is in place, so a result that comes back quickly still
    // finds its handler. A header bidding key for rewarded ads selects that route; otherwise the
    // ad is loaded directly.
    if (settings.HasHBKey(AdType::Rewarded)) {
        LoadThroughHeaderBidding(settings.hbRewardedSlotId(), "rewarded");
    } else {
        LoadRewardedAd();
    }
}

bool Rewarded::IsReady() { return Sdk().IsRewardedAdReady(_adUnitID); }

void Rewarded::LoadRewardedAd() {
    // An ad that is already loaded is kept rather than requested again.
    if (IsReady()) return;
    StartLoad();
}

void Rewarded::RequestAd() { Sdk().LoadRewardedAd(_adUnitID); }

bool Rewarded::Show() {
    // Without an ad, OnBeforeShow is not raised, so listeners put up no overlay for a show that
    // will not happen. A load is started for the next try.
    if (!IsReady()) {
        OstranaLogger::Info("Rewarded ad is not loaded yet");
        LoadRewardedAd();
        return false;
    }
    // Copied before the handlers run: one of them may dispose of this object, and the lines after
    // the call then read only the local copy.
    const std::string adUnitId = _adUnitID;
    OnBeforeShow.Invoke();
    OstranaLogger::Info("Show Rewarded");
    Sdk().ShowRewardedAd(adUnitId);
    return true;
}

void Rewarded::OnAdLoadedEvent(const std::string&, const services::AdInfo&) { OnLoadSucceeded(); }
void Rewarded::OnAdLoadFailedEvent(const std::string&, const services::AdError&) { OnLoadFailedRetry(); }

void Rewarded::OnAdDisplayFailedEvent(const std::string&, const services::AdError&, const services::AdInfo&) {
    // The weak token is a local, so it can be checked even if a handler destroyed the object. The
    // next load touches members and runs only while the token is live.
    std::weak_ptr<char> life = Life();
    OnAfterShow.Invoke();
    if (!life.expired()) LoadRewardedAd();
}

void Rewarded::OnAdDisplayedEvent(const std::string&, const services::AdInfo&) {}

void Rewarded::OnAdHiddenEvent(const std::string&, const services::AdInfo&) {
    // Same guard as for a failed display: take the token, run the handlers, then load only if the
    // object survived.
    std::weak_ptr<char> life = Life();
    OnAfterShow.Invoke();
    if (!life.expired()) LoadRewardedAd();
}

void Rewarded::OnAdReceivedRewardEvent(const std::string&, const services::Reward&, const services::AdInfo&) {
    // Out of the object first: a callback that shows the next ad stores a new one.
    std::function<void()> reward = std::move(_onRewarded);
    // A moved-from std::function is in an unspecified state; the explicit null makes HasReward
    // false for certain. No member is touched after the callback starts.
    _onRewarded = nullptr;
    if (reward) reward();
}

void Rewarded::Dispose() {
    // Everything below runs only when EndLife returns true.
    if (!EndLife()) return;
    OstranaLogger::Info("Disposing Rewarded Ad");
    CancelWaits();
    services::FullscreenCallbacks& rv = Sdk().rewarded;
    rv.loaded.Remove(HookId(Loaded));
    rv.loadFailed.Remove(HookId(LoadFailed));
    rv.displayFailed.Remove(HookId(DisplayFailed));
    rv.displayed.Remove(HookId(Displayed));
    rv.hidden.Remove(HookId(Hidden));
    rv.rewardReceived.Remove(HookId(RewardReceived));
    // A reward still pending is dropped without being run.
    _onRewarded = nullptr;
}

}  // namespace Lumbrook
