#pragma once
// What the interstitial and the rewarded object share: one ad unit kept loaded, the first
// load through the header-bidding SDK when a slot is configured, and retries of a failed load
// after 25, 50, then every 75 s of real time. One load is in flight at a time and at most one
// retry waits; Dispose cancels that wait.
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/sdk/AdTypeBase.h"
#include "game/sdk/AdTypes.h"

namespace services {
struct BidResponse;
struct BidError;
}  // namespace services

namespace Lumbrook {

class FullscreenAdType : public AdTypeBase {
public:
    ~FullscreenAdType() override { _waits.Cancel(); }
    static constexpr int MaxRetryCount = 3;
    static constexpr int RetryInterval = 25;  // seconds

    int RetryAttempt() const { return _retryAttempt; }
    bool IsLoadInFlight() const { return _loadInFlight; }
    bool IsRetryPending() const { return _retryPending; }
    const std::string& AdUnitId() const { return _adUnitID; }

protected:
    explicit FullscreenAdType(std::string adUnitId) : _adUnitID(std::move(adUnitId)) {}

    // The mediation SDK's load call for this format.
    virtual void RequestAd() = 0;
    // LoadInterstitialAd / LoadRewardedAd: the format's own tests, then this.
    virtual void Load() = 0;

    // Asks for an ad unless one is loading or a retry waits for its turn.
    void StartLoad();
    // The first load: a bid for `slotId` first, handed to the mediation SDK, then Load.
    void LoadThroughHeaderBidding(const std::string& slotId, const char* what);
    void OnLoadSucceeded();
    void OnLoadFailedRetry();
    void CancelWaits() { _waits.Cancel(); }

    int _retryAttempt = 0;
    std::string _adUnitID;

private:
    static engine::Task RetryAfter(float seconds, engine::CancellationToken ct, FullscreenAdType* self);
    void OnBid(const services::BidResponse& bid);
    void OnBidError(const services::BidError& error);

    bool _loadInFlight = false;
    bool _retryPending = false;
    engine::CancellationSource _waits;
};

}  // namespace Lumbrook
