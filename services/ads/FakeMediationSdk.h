#pragma once
// Test double of the mediation SDK. Every call is recorded in order ("LoadRewardedAd rv",
// "ShowInterstitial is" ...). What each ad unit answers is scripted: a load answers loaded or
// load failed; a show answers displayed and then hidden, with the reward before hidden, after
// it, twice or never (rewarded units), or display failed; and each unit's answers come on the
// main thread in a later frame, on a worker thread, inside the call, or are held until the test
// releases them. Safe to call from any thread.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "services/ads/MediationSdk.h"

namespace services {

class FakeMediationSdk : public IMediationSdk {
public:
    enum class RewardWhen { BeforeHidden, AfterHidden, Twice, Never };
    struct UnitScript {
        bool loads = true;
        AdError loadError{ErrorCode::NoFill, "No fill"};
        bool displayFails = false;
        RewardWhen reward = RewardWhen::BeforeHidden;
        Delivery delivery = Delivery::MainThread;
    };

    ~FakeMediationSdk() override { workers.JoinAll(); }
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    std::string PlatformName() const override { return "fake_mediation"; }
    void LoadInterstitial(const std::string& id) override;
    bool IsInterstitialReady(const std::string& id) const override { return IsReady("INTER", id); }
    void ShowInterstitial(const std::string& id) override;
    void LoadRewardedAd(const std::string& id) override;
    bool IsRewardedAdReady(const std::string& id) const override { return IsReady("REWARDED", id); }
    void ShowRewardedAd(const std::string& id) override;
    void CreateBanner(const std::string& id, int position) override;
    void ShowBanner(const std::string& id) override { Record("ShowBanner " + id); }
    void HideBanner(const std::string& id) override { Record("HideBanner " + id); }
    void DestroyBanner(const std::string& id) override { Record("DestroyBanner " + id); }
    void SetLocalExtraParameter(const std::string& id, const std::string& key, const std::string& value) override {
        Record("SetLocalExtraParameter " + id + " " + key + "=" + value);
    }
    void ShowMediationDebugger() override { Record("ShowMediationDebugger"); }

    // What an ad unit answers from now on; units never scripted answer as `defaultScript`.
    void Script(const std::string& adUnitId, UnitScript script);
    UnitScript defaultScript;
    // Marks a full-screen unit loaded (or not) without any callback.
    void SetReady(const std::string& adUnitId, bool ready);

    // Answers of units scripted with Delivery::Never, in order; ReleaseHeld delivers them
    // on the calling thread.
    size_t HeldCount() const;
    void ReleaseHeld();

    // Fires the revenue-paid callback of a format ("INTER", "REWARDED", anything else is a
    // banner), delivered as revenueDelivery says.
    void PayRevenue(const AdInfo& info);
    // Delivers an initialisation held back with Delivery::Never.
    void CompleteInitialization();
    // Waits for every callback handed to a worker thread.
    void JoinWorkers() { workers.JoinAll(); }

    std::vector<std::string> Calls() const;
    void ClearCalls();
    // The key last set (the test reads it; nothing logs it).
    std::string SdkKey() const;

    Delivery initDelivery = Delivery::MainThread;
    Delivery revenueDelivery = Delivery::MainThread;
    std::atomic<bool> initialized{false};

private:
    bool IsReady(const char* format, const std::string& id) const;
    UnitScript ScriptOf(const std::string& id) const;
    void Answer(const std::string& id, std::function<void()> fn);
    void LoadFullscreen(FullscreenCallbacks& callbacks, const char* format, const std::string& id);
    void ShowFullscreen(FullscreenCallbacks& callbacks, const char* format, const std::string& id);
    void Record(std::string call);
    void FireInitialized();

    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::string sdkKey;
    bool initHeld = false;
    std::map<std::string, UnitScript> scripts;
    // Interstitial units, then rewarded ones, by ad unit id.
    std::map<std::string, bool, std::less<>> ready[2];
    static int Slot(std::string_view format) { return format == "REWARDED" ? 1 : 0; }
    std::vector<std::function<void()>> held;
    WorkerThreads workers;
};

}  // namespace services
