#pragma once
// The ad mediation SDK as the game's makers' SDK sees it: a key, initialisation with an
// "initialised" callback, per-format ad calls and their callbacks, and revenue-paid
// callbacks. Callbacks may arrive on any thread; the caller takes them back to the main
// thread.
#include <atomic>
#include <memory>
#include <mutex>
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
    // The provider's own identifier, sent as the platform of every revenue record.
    virtual std::string PlatformName() const { return "embedded_mediation"; }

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
    virtual void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value) = 0;

    Callbacks<const SdkConfiguration&> onSdkInitialized;
    FullscreenCallbacks interstitial;
    FullscreenCallbacks rewarded;
    BannerCallbacks banner;

    // Registers `fn` once (removing an earlier registration under `id`) for the revenue paid
    // by interstitials, rewarded videos and banners alike.
    void SetRevenuePaidHandler(const void* id, std::function<void(const std::string&, const AdInfo&)> fn) {
        for (auto* list : {&interstitial.revenuePaid, &rewarded.revenuePaid, &banner.revenuePaid}) {
            list->Remove(id);
            list->Add(id, fn);
        }
    }

    void RemoveRevenuePaidHandler(const void* id) {
        for (auto* list : {&interstitial.revenuePaid, &rewarded.revenuePaid, &banner.revenuePaid}) list->Remove(id);
    }

    // The one the game uses: the embedded default unless a test or the runner set another.
    static IMediationSdk& Current();
    static void SetCurrent(std::shared_ptr<IMediationSdk> sdk);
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
    void SetLocalExtraParameter(const std::string&, const std::string&, const std::string&) override {}

protected:
    std::string sdkKey;
    std::atomic<bool> initialized{false};
    std::vector<std::string> readyInterstitials, readyRewarded;
};

// Test double: records every call in order ("SetSdkKey", "InitializeSdk", ...); a
// test chooses how each callback is delivered and fires ad outcomes by hand. Safe to call
// from any thread.
class FakeMediationSdk : public IMediationSdk {
public:
    ~FakeMediationSdk() override { workers.JoinAll(); }
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    std::string PlatformName() const override { return "fake_mediation"; }
    void LoadInterstitial(const std::string& id) override { Record("LoadInterstitial " + id); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& id) override { Record("ShowInterstitial " + id); }
    void LoadRewardedAd(const std::string& id) override { Record("LoadRewardedAd " + id); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& id) override { Record("ShowRewardedAd " + id); }
    void CreateBanner(const std::string& id, int position) override {
        Record("CreateBanner " + id + " " + std::to_string(position));
    }
    void ShowBanner(const std::string& id) override { Record("ShowBanner " + id); }
    void HideBanner(const std::string& id) override { Record("HideBanner " + id); }
    void DestroyBanner(const std::string& id) override { Record("DestroyBanner " + id); }
    void SetLocalExtraParameter(const std::string& id, const std::string& key, const std::string& value) override {
        Record("SetLocalExtraParameter " + id + " " + key + "=" + value);
    }

    // Fires the revenue-paid callback of a format ("INTER", "REWARDED", anything else is a
    // banner), delivered as revenueDelivery says.
    void PayRevenue(const AdInfo& info);
    // Delivers an initialisation held back with Delivery::Never.
    void CompleteInitialization();
    // Waits for every callback handed to a worker thread.
    void JoinWorkers() { workers.JoinAll(); }

    std::vector<std::string> Calls() const;
    // The key last set (the test reads it; nothing logs it).
    std::string SdkKey() const;

    Delivery initDelivery = Delivery::MainThread;
    Delivery revenueDelivery = Delivery::MainThread;
    std::atomic<bool> interstitialReady{false}, rewardedReady{false};
    std::atomic<bool> initialized{false};

private:
    void Record(std::string call);
    void FireInitialized();
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::string sdkKey;
    bool initHeld = false;
    WorkerThreads workers;
};

}  // namespace services
