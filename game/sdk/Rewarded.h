#pragma once
// The rewarded ad object: keeps a rewarded video loaded and holds the one reward callback of
// the ad being shown. The callback is taken out before it runs, so it runs at most once.
#include <functional>
#include <string>

#include "game/sdk/AdHandlers.h"
#include "game/sdk/FullscreenAdType.h"

namespace services {
struct AdInfo;
struct AdError;
struct Reward;
}  // namespace services

namespace Lumbrook {

class Rewarded : public FullscreenAdType {
public:
    // Shared by every rewarded object (the facade's OnBeforeRewarded, OnAfterRewarded).
    static inline AdHandlers OnBeforeShow;
    static inline AdHandlers OnAfterShow;

    Rewarded();
    ~Rewarded() override = default;

    bool IsReady() override;
    bool Show() override;
    void Dispose() override;
    void SetReward(std::function<void()> callback) { _onRewarded = std::move(callback); }
    bool HasReward() const { return static_cast<bool>(_onRewarded); }
    void LoadRewardedAd();

protected:
    void RequestAd() override;
    void Load() override { LoadRewardedAd(); }

private:
    void OnAdLoadedEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const services::AdError& error);
    void OnAdDisplayFailedEvent(const std::string& adUnitId, const services::AdError& error,
                                const services::AdInfo& adInfo);
    void OnAdDisplayedEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    void OnAdHiddenEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    void OnAdReceivedRewardEvent(const std::string& adUnitId, const services::Reward& reward,
                                 const services::AdInfo& adInfo);

    std::function<void()> _onRewarded;
};

}  // namespace Lumbrook
