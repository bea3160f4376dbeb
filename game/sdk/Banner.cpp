/*
 * Creates the mediation banner, if configured after a header bidding request, and remakes it when
 * a load fails. The constructor hooks the load events and then starts the bid or the creation; a
 * bid's success and failure both end in CreateMediationBanner. A failed load destroys the banner,
 * and RecreateAfter makes it anew after a growing delay. Pending flags keep Show from creating a
 * banner too early, and _showWhenRecreated remembers the wish to show until one exists.
 */
#include "game/sdk/Banner.h"

#include <algorithm>

#include "engine/tasks/Wait.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/FullscreenAdType.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaLogger.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "services/ads/MediationSdk.h"

namespace Lumbrook {

namespace {
enum Hook { Loaded, LoadFailed };
services::IMediationSdk& Sdk() { return services::IMediationSdk::Current(); }
}  // namespace

Banner::Banner() : _adUnitID(OstranaSettings::AdSettings().bannerAdUnitId()) {
    OstranaLogger::Info("Createing Banner Ad");
    // Hooked before anything is created, because a load failure can be answered inside the
    // creating call.
    Sdk().banner.loadFailed.Add(HookId(LoadFailed), WhileAlive([this](const std::string& id, const services::AdError& e) {
        OnAdLoadFailed(id, e);
    }));
    Sdk().banner.loaded.Add(HookId(Loaded), WhileAlive([this](const std::string& id, const services::AdInfo& info) {
        OnAdLoaded(id, info);
    }));
    if (OstranaSettings::AdSettings().HasHBKey(AdType::Banner)) {
        LoadHBBanner();
    } else {
        CreateMediationBanner();
    }
}

void Banner::LoadHBBanner() {
    OstranaLogger::Info("Loading header bidding banner ad..");
    // While this is set, Show only notes the wish; otherwise it would create the banner before the
    // bid's outcome is known.
    _hbPending = true;
    auto done = WhileAlive([this](bool ok, const std::string& value) {
        _hbPending = false;
        // Set before the creation below, so the outcome is in place when the banner is made.
        Sdk().SetLocalExtraParameter(_adUnitID, ok ? "hb_bid_response" : "hb_bid_error", value);
        CreateMediationBanner();
    });
    services::IHeaderBiddingSdk::Current().RequestBannerBid(
        OstranaSettings::AdSettings().hbBannerSlotId(), 320, 50,
        [done](const services::BidResponse& bid) { MainThreadDispatcher::Enqueue([done, bid] { done(true, bid.payload); }); },
        [done](const services::BidError& e) { MainThreadDispatcher::Enqueue([done, e] { done(false, e.message); }); });
}

void Banner::CreateMediationBanner() {
    if (IsDisposed() || _isBannerCreated || !AdsManager::IsAdTypeActive(AdType::Banner)) return;
    // Set before the SDK call: a failure inside it reaches OnAdLoadFailed, which destroys the
    // banner only when this flag is set.
    _isBannerCreated = true;
    Sdk().CreateBanner(_adUnitID, OstranaSettings::AdSettings().bannerPosition);
    // A failure answered inside the call has already taken the banner down again.
    if (!_isBannerCreated) return;
    if (OstranaSettings::AdSettings().showBannerOnLoad) Show();
}

// Returns true on every path, even when the banner has yet to be made, so the result does not
// prove it is on screen.
bool Banner::Show() {
    OstranaLogger::Info("Show Banner");
    if (!_isBannerCreated) {
        OstranaLogger::Info("Banner is not created yet");
        if (_recreationPending || _hbPending) {
            // The banner being made shows when it is there.
            _showWhenRecreated = true;
            return true;
        }
        CreateMediationBanner();
        if (!_isBannerCreated) return true;
    }
    Sdk().ShowBanner(_adUnitID);
    _isBannerDisplayed = true;
    return true;
}

void Banner::Hide() {
    OstranaLogger::Info("Hide Banner");
    // Withdraws a show that is still waiting; otherwise RecreateAfter would bring back a banner
    // the game has just hidden.
    _showWhenRecreated = false;
    Sdk().HideBanner(_adUnitID);
    _isBannerDisplayed = false;
}

// A successful load ends the run of failures, so the next one starts again from the shortest
// delay.
void Banner::OnAdLoaded(const std::string&, const services::AdInfo&) { _retryAttempt = 0; }

void Banner::OnAdLoadFailed(const std::string&, const services::AdError& error) {
    OstranaLogger::Info("Banner ad failed to load with error code: " + std::string(services::ErrorCodeName(error.code)) +
                        ", and message: " + error.message);
    if (_isBannerCreated) {
        Sdk().DestroyBanner(_adUnitID);
        _isBannerCreated = false;
    }
    // Read before the flag is cleared on the next line, so a banner that was on screen returns
    // once it is remade.
    if (_isBannerDisplayed) _showWhenRecreated = true;
    _isBannerDisplayed = false;
    // One wait at a time: a further failure during it neither adds a wait nor lengthens the delay.
    if (_recreationPending) return;
    // The delay grows by one RetryInterval per failure: one, two, three intervals, up to
    // MaxRetryCount of them. Reaching the cap does not end the retries.
    _retryAttempt = std::min(_retryAttempt + 1, FullscreenAdType::MaxRetryCount);
    _recreationPending = true;
    RecreateAfter(float(_retryAttempt * FullscreenAdType::RetryInterval), _waits.Token(), this);
}

// Uses self after the wait, so it depends on Dispose cancelling the token before the banner goes
// away.
engine::Task Banner::RecreateAfter(float seconds, engine::CancellationToken ct, Banner* self) {
    co_await engine::Wait::DelayRealtime(seconds, ct);
    // Cleared before the creation, because a failure inside it must be able to schedule the next
    // wait.
    self->_recreationPending = false;
    self->CreateMediationBanner();
    // The last test skips a second Show when showBannerOnLoad has already displayed the new
    // banner.
    if (self->_isBannerCreated && self->_showWhenRecreated && !self->_isBannerDisplayed) self->Show();
}

void Banner::Dispose() {
    if (IsDisposed()) return;
    // The hooks go first, so a late load failure cannot schedule another recreation while the
    // banner is being taken down.
    Sdk().banner.loadFailed.Remove(HookId(LoadFailed));
    Sdk().banner.loaded.Remove(HookId(Loaded));
    OstranaLogger::Info("Disposing Banner Ad");
    Hide();
    Sdk().DestroyBanner(_adUnitID);
    _isBannerCreated = false;
    _waits.Cancel();
    EndLife();
}

}  // namespace Lumbrook
