#pragma once
// Offline stand-in for the mediation SDK, what `scripts/run` uses. It initialises on the main
// thread a frame later. An ad loads `loadSeconds` of real time after it is asked for (with the
// platform's reachability off the load fails then with NoNetwork). Showing one reports it
// displayed and puts a stand-in full-screen ad on a top canvas of its own, with a close
// button: a rewarded ad reports the reward after `rewardSeconds` and then hidden, an
// interstitial reports hidden after `interstitialSeconds`; the close button reports hidden at
// once and no reward. The timings are read from "Settings/EmbeddedAds.json" under the
// resource root.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "services/ads/MediationSdk.h"

namespace services {

struct EmbeddedAdTimings {
    float loadSeconds = 1.0f;
    float rewardSeconds = 3.0f;
    float interstitialSeconds = 3.0f;

    // From the settings file; a missing file keeps these defaults, a missing, non-number or
    // negative field is one error naming it and keeps its default.
    static EmbeddedAdTimings Read(const std::string& file = "Settings/EmbeddedAds.json");
};

class EmbeddedMediationSdk : public IMediationSdk {
public:
    // Timings read from the settings file at the first ad call.
    EmbeddedMediationSdk();
    explicit EmbeddedMediationSdk(EmbeddedAdTimings timings);
    ~EmbeddedMediationSdk() override;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void LoadInterstitial(const std::string& id) override { Load(interstitial, "INTER", id); }
    bool IsInterstitialReady(const std::string& id) const override { return IsReady("INTER", id); }
    void ShowInterstitial(const std::string& id) override { Show(interstitial, "INTER", id); }
    void LoadRewardedAd(const std::string& id) override { Load(rewarded, "REWARDED", id); }
    bool IsRewardedAdReady(const std::string& id) const override { return IsReady("REWARDED", id); }
    void ShowRewardedAd(const std::string& id) override { Show(rewarded, "REWARDED", id); }
    void CreateBanner(const std::string& id, int position) override;
    void ShowBanner(const std::string& id) override;
    void HideBanner(const std::string& id) override;
    void DestroyBanner(const std::string& id) override;
    void SetLocalExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    // No screen here: the log says what it would list.
    void ShowMediationDebugger() override;

    // The stand-in ad on screen ("MediationAd"), or nullptr.
    engine::SceneObject* ShowingAd() const { return showing.object.Get(); }
    // What the close button does.
    void CloseShowingAd();
    bool IsBannerShown(const std::string& id) const;
    const EmbeddedAdTimings& Timings();

private:
    struct Unit {
        bool loading = false, ready = false;
        uint64_t timer = 0;
    };
    struct Showing {
        engine::Ref<engine::SceneObject> object;
        std::string format, id;
        uint64_t timer = 0;
    };
    struct BannerState {
        bool shown = false;
        uint64_t timer = 0;
    };

    bool IsReady(const char* format, const std::string& id) const;
    void Load(FullscreenCallbacks& callbacks, const char* format, const std::string& id);
    void Show(FullscreenCallbacks& callbacks, const char* format, const std::string& id);
    void Finish(bool rewardEarned);
    void BuildStandIn(const std::string& format);
    uint64_t After(float seconds, std::function<void()> fn);
    void Cancel(uint64_t timer);

    std::string sdkKey;
    std::atomic<bool> initialized{false};
    bool timingsRead = false;
    EmbeddedAdTimings timings;
    // Interstitial units, then rewarded ones, by ad unit id.
    std::map<std::string, Unit, std::less<>> units[2];
    static int Slot(std::string_view format) { return format == "REWARDED" ? 1 : 0; }
    std::map<std::string, BannerState> banners;
    Showing showing;
    std::shared_ptr<char> alive = std::make_shared<char>();
};

}  // namespace services
