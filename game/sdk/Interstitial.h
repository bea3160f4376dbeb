#pragma once
// The interstitial ad object: keeps an interstitial loaded and holds the minimum interval
// between two of them, counted in real time since start-up from the last one hidden (and,
// with resetTimerOnRewarded, from the last rewarded video watched).
#include <string>

#include "game/sdk/AdHandlers.h"
#include "game/sdk/FullscreenAdType.h"

namespace services {
struct AdInfo;
struct AdError;
struct Reward;
}  // namespace services

namespace Lumbrook {

class Interstitial : public FullscreenAdType {
public:
    // Shared by every interstitial (the facade's OnBeforeInterstitial, OnAfterInterstitial).
    static inline AdHandlers OnBeforeShow;
    static inline AdHandlers OnAfterShow;

    Interstitial();
    ~Interstitial() override = default;

    bool IsReady() override;
    bool Show() override;
    void Dispose() override;
    // Seconds until the next interstitial may show; negative once the interval has passed.
    float GetTimeUntilNextInterstitial() const;
    void LoadInterstitialAd();
    void ResetTimer();
    void ResetTimerForRewarded();
    float LastInterstitialTimestamp() const { return _lastInterstitialTimestamp; }

protected:
    void RequestAd() override;
    void Load() override { LoadInterstitialAd(); }

private:
    void OnAdLoadedEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const services::AdError& error);
    void OnAdDisplayFailedEvent(const std::string& adUnitId, const services::AdError& error,
                                const services::AdInfo& adInfo);
    void OnAdHiddenEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    void Unhook();

    float _lastInterstitialTimestamp = 0;
    float _interval = 30;
    bool _timerHooksOnRewarded = false;
};

}  // namespace Lumbrook
