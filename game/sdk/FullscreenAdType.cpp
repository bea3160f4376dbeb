#include "game/sdk/FullscreenAdType.h"

#include <algorithm>

#include "engine/tasks/Wait.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaLogger.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "services/ads/MediationSdk.h"

namespace Lumbrook {

// The integration's own keys for what the header-bidding SDK answered.
constexpr const char* kBidResponseKey = "hb_bid_response";
constexpr const char* kBidErrorKey = "hb_bid_error";

void FullscreenAdType::StartLoad() {
    if (_loadInFlight || _retryPending || IsDisposed()) return;
    _loadInFlight = true;
    RequestAd();
}

void FullscreenAdType::LoadThroughHeaderBidding(const std::string& slotId, const char* what) {
    OstranaLogger::Info(std::string("Loading header bidding ") + what + " ad..");
    // The bid request stands for the first load: nothing else loads until it has answered.
    _loadInFlight = true;
    auto onBid = WhileAlive([this](const services::BidResponse& bid) { OnBid(bid); });
    auto onError = WhileAlive([this](const services::BidError& error) { OnBidError(error); });
    // The answer may come on any thread; it is handled on the main thread.
    services::IHeaderBiddingSdk::Current().RequestVideoBid(
        slotId, 320, 480,
        [onBid](const services::BidResponse& bid) { MainThreadDispatcher::Enqueue([onBid, bid] { onBid(bid); }); },
        [onError](const services::BidError& e) { MainThreadDispatcher::Enqueue([onError, e] { onError(e); }); });
}

void FullscreenAdType::OnBid(const services::BidResponse& bid) {
    services::IMediationSdk::Current().SetLocalExtraParameter(_adUnitID, kBidResponseKey, bid.payload);
    _loadInFlight = false;
    Load();
}

void FullscreenAdType::OnBidError(const services::BidError& error) {
    services::IMediationSdk::Current().SetLocalExtraParameter(_adUnitID, kBidErrorKey, error.message);
    _loadInFlight = false;
    Load();
}

void FullscreenAdType::OnLoadSucceeded() {
    _loadInFlight = false;
    _retryAttempt = 0;
}

void FullscreenAdType::OnLoadFailedRetry() {
    _loadInFlight = false;
    // A failure while a retry already waits (an answer to a load the SDK started itself)
    // must not start a second chain.
    if (_retryPending) return;
    _retryAttempt = std::min(_retryAttempt + 1, MaxRetryCount);
    _retryPending = true;
    RetryAfter(float(_retryAttempt * RetryInterval), _waits.Token(), this);
}

engine::Task FullscreenAdType::RetryAfter(float seconds, engine::CancellationToken ct, FullscreenAdType* self) {
    // A cancelled wait never resumes, so `self` is alive whenever this goes on.
    co_await engine::Wait::DelayRealtime(seconds, ct);
    self->_retryPending = false;
    self->Load();
}

}  // namespace Lumbrook
