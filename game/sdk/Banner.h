#pragma once
// The banner ad object. A banner whose load fails is destroyed and made again after the same
// back-off as the full-screen ads (25, 50, then every 75 s of real time; a loaded banner resets
// it); while that wait runs, showing the banner waits for the new one.
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/sdk/AdTypeBase.h"

namespace services {
struct AdInfo;
struct AdError;
}  // namespace services

namespace Lumbrook {

class Banner : public AdTypeBase {
public:
    Banner();
    // The facade disposes a banner before letting it go; this only stops its wait.
    ~Banner() override { _waits.Cancel(); }

    bool IsReady() override { return true; }
    bool Show() override;
    void Hide();
    bool IsDisplayed() const { return _isBannerDisplayed; }
    void Dispose() override;

    bool IsCreated() const { return _isBannerCreated; }
    bool IsRecreationPending() const { return _recreationPending; }
    int RetryAttempt() const { return _retryAttempt; }

private:
    void LoadHBBanner();
    void CreateMediationBanner();
    void OnAdLoaded(const std::string& adUnitId, const services::AdInfo& adInfo);
    void OnAdLoadFailed(const std::string& adUnitId, const services::AdError& error);
    static engine::Task RecreateAfter(float seconds, engine::CancellationToken ct, Banner* self);

    bool _isBannerDisplayed = false;
    bool _isBannerCreated = false;
    std::string _adUnitID;
    int _retryAttempt = 0;
    bool _recreationPending = false;
    bool _hbPending = false;
    bool _showWhenRecreated = false;
    engine::CancellationSource _waits;
};

}  // namespace Lumbrook
