#pragma once
// The SDK's front for every ad format (Lumbrook.AdsManager). Start-up prepares it and asks for
// every ad type; it then creates the banner, interstitial and rewarded objects in the
// configured order with a real-time pause between them, then the audio logo ad and the
// in-game ads (through AdExtensions), keeps them for the process and answers the game's calls.
// The game itself calls only ShowRewarded. Main thread only, except adding and removing
// handlers of the events, which any thread may do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/sdk/AdExtensions.h"
#include "game/sdk/AdHandlers.h"
#include "game/sdk/AdTypes.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace Lumbrook {

class Banner;
class Interstitial;
class Rewarded;

class AdsManager {
public:
    // Run once, when the ad types have been created, then cleared.
    static inline AdHandlers OnInitialized;
    // Run every time the mediation SDK reports a loaded rewarded ad.
    static inline AdHandlers OnRewardedAdLoaded;
    // The ad objects' shared before and after events.
    static AdHandlers& OnBeforeInterstitial();
    static AdHandlers& OnAfterInterstitial();
    static AdHandlers& OnBeforeRewarded();
    static AdHandlers& OnAfterRewarded();

    // ---- starting and state ----
    // Runs a requested start once the SDK is ready.
    static void PrepareManager();
    // The one request to create ad objects; a second one only warns.
    static void Initialize(AdType activeAdTypes);
    static bool IsAdTypeActive(AdType adType);
    // Disposes and forgets the objects of every flag (banner, rewarded, interstitial).
    static void DisableAdType(AdType adType);
    static bool IsInitializeRequested() { return _isInitializeRequested; }
    static bool IsPrepared() { return _isPrepared; }

    // ---- rewarded ----
    // The game's one ad call: false when no ad can be shown (nothing is stored then); true
    // when one shows. rewardCallback runs at most once, when the viewer earned the reward.
    static bool ShowRewarded(std::function<void()> rewardCallback);
    static bool IsRewardedReady();

    // ---- interstitial ----
    static bool IsInterstitialReady();
    static bool ShowInterstitial();
    static float GetTimeUntilNextInterstitial();

    // ---- banner ----
    static bool IsBannerReady();
    static bool IsBannerDisplayed();
    static void ShowBanner();
    static void HideBanner();

    // ---- audio logo ad ----
    static bool ShowAudioAd();
    static void HideAudioAd();
    static bool IsAudioAdReady();
    static bool LinkLogoToRectTransform(int position, engine::RectTransform* rectTransform, engine::Canvas* canvas);

    // ---- in-game billboard ads ----
    static bool InitializeInGameAds(engine::Camera* camera);
    static void CreateInGameAds(engine::Camera* camera);
    static void ChangeInGameAdCamera(engine::Camera* camera);

    // The objects, or nullptr (tests, the SDK test panel).
    static Banner* GetBanner() { return _banner.get(); }
    static Interstitial* GetInterstitial() { return _interstitial.get(); }
    static Rewarded* GetRewarded() { return _rewarded.get(); }
    static IAudioAd* GetAudioAd() { return _audioAd.get(); }
    static IInGameAd* GetInGameAd() { return _inGameAd.get(); }
    // True while the start sequence waits between two creations.
    static bool IsInitializingAdTypes() { return _initializing; }

    // What start-up asked of the manager, in order ("PrepareManager", "Initialize All",
    // "InitializeAdTypes"), for tests and the test panel.
    static const std::vector<std::string>& Calls() { return calls; }
    // A fresh process (tests): every object disposed, every wait cancelled, every list emptied.
    static void ResetState();

    // The creators of an order: index 0 CreateBanner, 1 CreateInterstitial, 2 CreateRewarded,
    // read from bits 7-8, 4-5 and 1-2. An order whose three indices are not 0, 1 and 2 is one
    // warning naming it, and Banner_Inter_Reward is used.
    static std::vector<int> CreatorOrder(AdInitializationOrder order);

private:
    static void InitializeAdTypes();
    static engine::Task InitializeAdTypesRoutine(float delay, std::vector<int> order);
    static bool RunCreator(int index);
    static bool CreateBanner();
    static bool CreateInterstitial();
    static bool CreateRewarded();
    static bool CreateAudioAd();
    static void DisableBanner();
    static void DisableRewarded();
    static void DisableInterstitial();
    static void InternalLoadedCallback();

    static inline bool _isInitializeRequested = false;
    static inline bool _isPrepared = false;
    static inline bool _initializing = false;
    static inline AdType _activeAdTypes = AdType::All;
    static std::unique_ptr<Interstitial> _interstitial;
    static std::unique_ptr<Rewarded> _rewarded;
    static std::unique_ptr<Banner> _banner;
    static std::unique_ptr<IAudioAd> _audioAd;
    static std::unique_ptr<IInGameAd> _inGameAd;
    static inline std::vector<std::string> calls;
};

}  // namespace Lumbrook
