#pragma once
// The ad mediation SDK as the game's makers' SDK sees it: a key, initialisation with an
// "initialised" callback, per-format ad calls and their callbacks, and revenue-paid
// callbacks. Callbacks may arrive on any thread; the caller takes them back to the main
// thread.
#include <memory>
#include <string>
#include <vector>

#include "services/common/Callbacks.h"
#include "services/common/Delivery.h"

namespace services {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER" ...
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// The callbacks of one full-screen format (interstitial or rewarded).
struct FullscreenCallbacks {
    Callbacks<const std::string&, const AdInfo&> loaded;
    Callbacks<const std::string&, const AdError&> loadFailed;
    Callbacks<const std::string&, const AdInfo&> displayed;
    Callbacks<const std::string&, const AdError&, const AdInfo&> displayFailed;
    Callbacks<const std::string&, const AdInfo&> hidden;
    Callbacks<const std::string&, const AdInfo&> revenuePaid;
    Callbacks<const std::string&, const Reward&, const AdInfo&> rewardReceived;  // rewarded only
};

struct BannerCallbacks {
    Callbacks<const std::string&, const AdInfo&> loaded;
    Callbacks<const std::string&, const AdError&> loadFailed;
    Callbacks<const std::string&, const AdInfo&> revenuePaid;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void CreateBanner(const std::string& adUnitId, int position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    Callbacks<const SdkConfiguration&> onSdkInitialized;

    // The one the game uses: the embedded default unless a test or the runner set another.
    static IMediationSdk& Current();
    static void SetCurrent(std::shared_ptr<IMediationSdk> sdk);
    FullscreenCallbacks interstitial;
    FullscreenCallbacks rewarded;
    BannerCallbacks banner;
};

// Offline stand-in: initialises on the main thread a frame later, every ad loads at once and
// shows at once, a rewarded ad pays its reward and closes.
class EmbeddedMediationSdk : public IMediationSdk {
public:
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void LoadInterstitial(const std::string& id) override;
    bool IsInterstitialReady(const std::string& id) const override;
    void ShowInterstitial(const std::string& id) override;
    void LoadRewardedAd(const std::string& id) override;
    bool IsRewardedAdReady(const std::string& id) const override;
    void ShowRewardedAd(const std::string& id) override;
    void CreateBanner(const std::string& id, int position) override;
    void ShowBanner(const std::string& id) override;
    void HideBanner(const std::string& id) override;
    void DestroyBanner(const std::string& id) override;

protected:
    std::string sdkKey;
    bool initialized = false;
    std::vector<std::string> readyInterstitials, readyRewarded;
};

// Test double: records every call; a test chooses how each callback is delivered and fires
// ad outcomes by hand.
class FakeMediationSdk : public IMediationSdk {
public:
    ~FakeMediationSdk() override { workers.JoinAll(); }
    void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey " + key); }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void LoadInterstitial(const std::string& id) override { calls.push_back("LoadInterstitial " + id); }
    bool IsInterstitialReady(const std::string& id) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& id) override { calls.push_back("ShowInterstitial " + id); }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("LoadRewardedAd " + id); }
    bool IsRewardedAdReady(const std::string& id) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& id) override { calls.push_back("ShowRewardedAd " + id); }
    void CreateBanner(const std::string& id, int position) override {
        calls.push_back("CreateBanner " + id + " " + std::to_string(position));
    }
    void ShowBanner(const std::string& id) override { calls.push_back("ShowBanner " + id); }
    void HideBanner(const std::string& id) override { calls.push_back("HideBanner " + id); }
    void DestroyBanner(const std::string& id) override { calls.push_back("DestroyBanner " + id); }

    // Fires the revenue-paid callback of a format ("INTER", "REWARDED", "BANNER").
    void PayRevenue(const std::string& format, const AdInfo& info);

    Delivery initDelivery = Delivery::MainThread;
    Delivery revenueDelivery = Delivery::MainThread;
    bool interstitialReady = false, rewardedReady = false;
    std::vector<std::string> calls;
    bool initialized = false;

private:
    WorkerThreads workers;
};

}  // namespace services
