/*
 * Creates the ad objects one after another and passes the game's calls on to those that exist.
 * Initialize stores the request and starts creation at once if the mediation SDK is ready;
 * otherwise PrepareManager starts it later. InitializeAdTypes sets up callback delivery and header
 * bidding, then launches a coroutine that runs the creators in the configured order with a
 * realtime pause after each ad made. The objects sit in static pointers, where null means never
 * created or disabled, and calls on a missing object return a plain negative answer. ResetState
 * takes everything back to the start.
 */
#include "game/sdk/AdsManager.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Wait.h"
#include "game/sdk/Banner.h"
#include "game/sdk/Interstitial.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/OstranaLogger.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/Rewarded.h"
#include "services/ads/HeaderBiddingSdk.h"
#include "services/ads/MediationSdk.h"

namespace Lumbrook {

namespace {

// Only its address is used, as the identity under which the facade hooks and unhooks the rewarded
// load event.
const char kLoadedHookId = 0;
// Indexed by creator index, so the order must match the switch in RunCreator.
constexpr const char* kCreatorNames[] = {"CreateBanner", "CreateInterstitial", "CreateRewarded"};
// Indexed by position in the sequence, not by creator: the order {1, 2, 0} logs "First Ad type:
// CreateInterstitial".
constexpr const char* kOrdinals[] = {"First Ad type: ", "Second Ad Type: ", "Third Ad Type: "};

// The start sequence's waits; a fresh process (tests) cancels them.
engine::CancellationSource& StartWaits() {
    static engine::CancellationSource source;
    return source;
}

// Calls the given getter on the current settings, so a log line shows the ad unit id in force at
// that moment.
const std::string& Id(const std::string& (AdSettings::*id)() const) { return (OstranaSettings::AdSettings().*id)(); }

}  // namespace

std::unique_ptr<Interstitial> AdsManager::_interstitial;
std::unique_ptr<Rewarded> AdsManager::_rewarded;
std::unique_ptr<Banner> AdsManager::_banner;
std::unique_ptr<IAudioAd> AdsManager::_audioAd;
std::unique_ptr<IInGameAd> AdsManager::_inGameAd;

// These lists are static members of the ad classes, so handlers can be added before any ad object
// exists.
AdHandlers& AdsManager::OnBeforeInterstitial() { return Interstitial::OnBeforeShow; }
AdHandlers& AdsManager::OnAfterInterstitial() { return Interstitial::OnAfterShow; }
AdHandlers& AdsManager::OnBeforeRewarded() { return Rewarded::OnBeforeShow; }
AdHandlers& AdsManager::OnAfterRewarded() { return Rewarded::OnAfterShow; }

// Picks up a request that Initialize had to put off. With no request yet it only sets the flag and
// leaves the start to Initialize.
void AdsManager::PrepareManager() {
    calls.push_back("PrepareManager");
    OstranaLogger::Info("Preparing Ads Manager");
    _isPrepared = true;
    if (_isInitializeRequested) InitializeAdTypes();
}

// The first request wins: a later one gets a warning and its ad kinds are ignored, even if
// creation has not begun.
void AdsManager::Initialize(AdType activeAdTypes) {
    calls.push_back("Initialize " + engine::EnumToString(activeAdTypes));
    if (_isInitializeRequested) {
        OstranaLogger::Warn("AdsManager is already initializing or initialized!");
        return;
    }
    // Request and kinds are stored before the SDK check, because PrepareManager and the creators
    // read them when the start is put off.
    _isInitializeRequested = true;
    _activeAdTypes = activeAdTypes;
    if (!services::IMediationSdk::Current().IsInitialized()) {
        OstranaLogger::Info("AdsManager will be initialized after the mediation SDK is initialized.");
        return;
    }
    OstranaLogger::Info("Initializing AdsManager..");
    InitializeAdTypes();
}

// True only if every bit asked for is active. With Banner and Rewarded active (5), asking for All
// gives 5 & 7 = 5, which is not 7, so the answer is false.
bool AdsManager::IsAdTypeActive(AdType adType) { return (_activeAdTypes & adType) == adType; }

// Unpacks three two-bit creator indices. For 273: 273 >> 7 = 2; 273 >> 4 = 17 and 17 & 3 = 1; 273
// >> 1 = 136 and 136 & 3 = 0. The result is {2, 1, 0}: rewarded, interstitial, banner. Bits 0, 3
// and 6 are not looked at.
std::vector<int> AdsManager::CreatorOrder(AdInitializationOrder order) {
    const unsigned v = static_cast<unsigned>(order);
    std::vector<int> indices{int((v >> 7) & 3u), int((v >> 4) & 3u), int((v >> 1) & 3u)};
    // Four slots, because a two-bit index can be 3 and its slot is still written below.
    bool seen[4] = {false, false, false, false};
    bool permutation = true;
    for (int i : indices) {
        // Three indices that are at most 2 and never repeat must be some order of 0, 1 and 2.
        if (i > 2 || seen[i]) permutation = false;
        seen[i] = true;
    }
    if (permutation) return indices;
    // 448 reads as creator 3 three times and 0 as the banner three times: either way the
    // rewarded object would never be made and every boost would fail for the run.
    OstranaLogger::Warn(fmt::format("adInitializationOrder {} is not one of the creation orders; Banner_Inter_Reward (84) is used",
                                    v));
    return {0, 1, 2};
}

void AdsManager::InitializeAdTypes() {
    calls.push_back("InitializeAdTypes");
    // A call made while the coroutine is waiting would start a second sequence beside it. After
    // the sequence has ended a new call does run, and creators whose object exists return false.
    if (_initializing) return;
    OstranaSettings* settings = OstranaSettings::Instance();
    // Leaves before _initializing is set, so a later call can still start the sequence.
    if (!settings) {
        OstranaLogger::Info("Ads Manager is not prepared. It will continue initialization after settings are loaded.");
        return;
    }
    // Ad callbacks raised on other threads reach the ad objects on the main thread.
    MainThreadDispatcher::Instance();
    // Has to precede the creators, so that callbacks of the very first load already take this
    // route.
    services::IMediationSdk::Current().DeliverAdCallbacksThrough(&MainThreadDispatcher::Enqueue);

    const AdSettings& ads = settings->adSettings;
    if (ads.HasHBKey()) {
        OstranaLogger::Info("Initializing Header Bidding SDK..");
        services::IHeaderBiddingSdk& hb = services::IHeaderBiddingSdk::Current();
        hb.Initialize(ads.hbAppId());
        hb.SetAdNetwork(services::IMediationSdk::Current().PlatformName());
        hb.SetUseGeolocation(true);
    }
    // Set before the launch: if no ad is made there is no wait, and the coroutine can finish
    // inside the call below. Setting the flag afterwards would leave it true and block later
    // starts.
    _initializing = true;
    InitializeAdTypesRoutine(ads.adInitializationDelay, CreatorOrder(ads.adInitializationOrder));
}

// Both parameters are taken by value because the coroutine outlives its caller; references could
// dangle after the first wait.
engine::Task AdsManager::InitializeAdTypesRoutine(float delay, std::vector<int> order) {
    // Taken once at the start: ResetState replaces the source, and this run must keep the token of
    // the one that was cancelled.
    engine::CancellationToken ct = StartWaits().Token();
    for (size_t i = 0; i < order.size(); ++i) {
        // A creator that makes nothing costs no pause. With order {1, 2, 0} and no rewarded ad
        // unit, the interstitial is made, one delay passes and the banner follows directly, logged
        // as the third type.
        if (!RunCreator(order[i])) continue;
        OstranaLogger::Info(std::string(kOrdinals[i]) + kCreatorNames[order[i]]);
        co_await engine::Wait::DelayRealtime(delay, ct);
    }
    // The audio ad comes after the three ordered creators, whatever their order.
    if (CreateAudioAd()) {
        OstranaLogger::Info("Audio ad is created");
        co_await engine::Wait::DelayRealtime(delay, ct);
    }
    if (OstranaSettings::AdSettings().initializeInGameAdsOnAwake) {
        // The main camera is looked up after the waits, so it is the current one; the maker
        // accepts null.
        CreateInGameAds(engine::Camera::Main());
        OstranaLogger::Info("In-game ads are initialized on awake");
    }
    // Cleared before the handlers run, so one that leads back to InitializeAdTypes is not turned
    // away.
    _initializing = false;
    // Handlers added up to now run once and are forgotten; one added later waits for the next run
    // of the sequence.
    OnInitialized.InvokeOnce();
}

// Returns true only when this call made an object. CreatorOrder yields nothing but 0, 1 and 2, so
// the default case is 2.
bool AdsManager::RunCreator(int index) {
    switch (index) {
        case 0: return CreateBanner();
        case 1: return CreateInterstitial();
        default: return CreateRewarded();
    }
}

// Needs both the Banner bit from Initialize and a banner in the settings. An existing object is
// left in place, so a repeated sequence never replaces a banner in use.
bool AdsManager::CreateBanner() {
    if (_banner) {
        OstranaLogger::Warn("Banner is already initialized!");
        return false;
    }
    if (IsAdTypeActive(AdType::Banner) && OstranaSettings::AdSettings().hasBanner()) {
        _banner = std::make_unique<Banner>();
        return true;
    }
    OstranaLogger::Info("Skipping banner initialization");
    return false;
}

// Follows the same rules as CreateBanner, with the interstitial's bit and setting.
bool AdsManager::CreateInterstitial() {
    if (_interstitial) {
        OstranaLogger::Warn("Interstitial is already initialized!!");
        return false;
    }
    if (IsAdTypeActive(AdType::Interstitial) && OstranaSettings::AdSettings().hasInterstitial()) {
        _interstitial = std::make_unique<Interstitial>();
        return true;
    }
    OstranaLogger::Info("Skipping intersitial initialization");
    return false;
}

bool AdsManager::CreateRewarded() {
    if (_rewarded) {
        OstranaLogger::Warn("Rewarded is already initialized!");
        return false;
    }
    if (IsAdTypeActive(AdType::Rewarded) && OstranaSettings::AdSettings().hasRewarded()) {
        // Hooked first, so a load answered inside the constructor is reported too.
        services::IMediationSdk& sdk = services::IMediationSdk::Current();
        // Removing before adding keeps a single hook under this identity; two would report each
        // load twice.
        sdk.rewarded.loaded.Remove(&kLoadedHookId);
        sdk.rewarded.loaded.Add(&kLoadedHookId, [](const std::string&, const services::AdInfo&) { InternalLoadedCallback(); });
        _rewarded = std::make_unique<Rewarded>();
        return true;
    }
    OstranaLogger::Info("Skipping rewarded initialization");
    return false;
}

bool AdsManager::CreateAudioAd() {
    if (_audioAd) {
        OstranaLogger::Warn("Audio ad is already initialized!");
        return false;
    }
    if (OstranaSettings::AdSettings().audioAdApiKey().empty()) {
        OstranaLogger::Info("Audio ad api key is empty. Skipping audio ad initialization");
        return false;
    }
    _audioAd = AdExtensions::MakeAudioAd();
    // Null when no audio ad maker is registered. The sequence then goes on without a pause, and a
    // later run asks again.
    if (!_audioAd) return false;
    _audioAd->Initialize();
    return true;
}

void AdsManager::InternalLoadedCallback() { OnRewardedAdLoaded.Invoke(); }

// Tests each bit by itself, so combined values work: for Banner | Interstitial (3), 3 & 1 and 3 &
// 2 match and those two go, while 3 & 4 = 0 leaves the rewarded ad alone.
void AdsManager::DisableAdType(AdType adType) {
    if ((adType & AdType::Banner) == AdType::Banner) DisableBanner();
    if ((adType & AdType::Rewarded) == AdType::Rewarded) DisableRewarded();
    if ((adType & AdType::Interstitial) == AdType::Interstitial) DisableInterstitial();
}

void AdsManager::DisableBanner() {
    if (!_banner) return;
    // Dispose must run while the object still exists, to unhook its callbacks and cancel its
    // waits.
    _banner->Dispose();
    _banner.reset();
    // Clears one bit, for instance 7 & ~1 = 6, so a later start sequence skips the banner and the
    // other kinds stay active.
    _activeAdTypes = AdType(uint8_t(_activeAdTypes) & ~uint8_t(AdType::Banner));
}

void AdsManager::DisableRewarded() {
    if (!_rewarded) return;
    _rewarded->Dispose();
    _rewarded.reset();
    _activeAdTypes = AdType(uint8_t(_activeAdTypes) & ~uint8_t(AdType::Rewarded));
    // The facade added this hook itself in CreateRewarded, so it removes it here; left in place,
    // loads would still be announced through OnRewardedAdLoaded.
    services::IMediationSdk::Current().rewarded.loaded.Remove(&kLoadedHookId);
}

void AdsManager::DisableInterstitial() {
    if (!_interstitial) return;
    _interstitial->Dispose();
    _interstitial.reset();
    _activeAdTypes = AdType(uint8_t(_activeAdTypes) & ~uint8_t(AdType::Interstitial));
}

// The callback is not stored when there is no ad object, when the callback is empty or when the ad
// is not ready.
bool AdsManager::ShowRewarded(std::function<void()> rewardCallback) {
    if (!_rewarded) {
        OstranaLogger::Info("ShowRewarded is called but rewarded ad is not created or has been destroyed! - AD UNIT ID: " +
                            Id(&AdSettings::rewardedAdUnitId));
        return false;
    }
    if (!rewardCallback) {
        OstranaLogger::Warn("Rewarding callback is not set properly!");
        return false;
    }
    // Stored only for an ad that shows: a late reward of an earlier ad must still pay the
    // offer that ad was shown for, never one the player was told had no ad.
    if (!_rewarded->IsReady()) return _rewarded->Show();
    // Stored before Show, so a reward raised while Show is still running finds its callback.
    _rewarded->SetReward(std::move(rewardCallback));
    return _rewarded->Show();
}

// A missing object and an ad that is not ready both answer false; the log line written here marks
// the first case.
bool AdsManager::IsRewardedReady() {
    if (!_rewarded) {
        OstranaLogger::Info("IsRewardedReady is called but rewarded ad is not created or has been destroyed - AD UNIT ID: " +
                            Id(&AdSettings::rewardedAdUnitId));
        return false;
    }
    return _rewarded->IsReady();
}

bool AdsManager::IsInterstitialReady() {
    if (!_interstitial) {
        OstranaLogger::Info(
            "IsInterstitialReady is called but interstitial ad is not created or has been destroyed - AD UNIT ID: " +
            Id(&AdSettings::interstitialAdUnitId));
        return false;
    }
    return _interstitial->IsReady();
}

bool AdsManager::ShowInterstitial() {
    if (!_interstitial) {
        OstranaLogger::Info("ShowInterstitial is called but interstitial ad is not created or has been destroyed - AD UNIT ID: " +
                            Id(&AdSettings::interstitialAdUnitId));
        return false;
    }
    return _interstitial->Show();
}

// Zero is also the answer when there is no interstitial object, so it does not prove that an ad
// can be shown; IsInterstitialReady answers that.
float AdsManager::GetTimeUntilNextInterstitial() {
    if (!_interstitial) {
        OstranaLogger::Info(
            "GetTimeUntilNextInterstitial is called but interstitial ad is not created or has been destroyed - AD UNIT ID: " +
            Id(&AdSettings::interstitialAdUnitId));
        return 0;
    }
    return _interstitial->GetTimeUntilNextInterstitial();
}

bool AdsManager::IsBannerReady() {
    if (!_banner) {
        OstranaLogger::Info("IsBannerReady is called but banner ad is not created or has been destroyed - AD UNIT ID: " +
                            Id(&AdSettings::bannerAdUnitId));
        return false;
    }
    return _banner->IsReady();
}

bool AdsManager::IsBannerDisplayed() {
    if (!_banner) {
        OstranaLogger::Info("IsBannerDisplayed is called but banner ad is not created or has been destroyed - AD UNIT ID: " +
                            Id(&AdSettings::bannerAdUnitId));
        return false;
    }
    return _banner->IsDisplayed();
}

void AdsManager::ShowBanner() {
    if (_banner) {
        _banner->Show();
        return;
    }
    // Without an object the wish is kept in the settings. HideBanner writes the opposite value, so
    // the last of the two calls made before creation counts.
    OstranaSettings::MutableAdSettings().showBannerOnLoad = true;
    OstranaLogger::Info("ShowBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: " +
                        Id(&AdSettings::bannerAdUnitId));
}

void AdsManager::HideBanner() {
    if (_banner) {
        _banner->Hide();
        return;
    }
    // Cancels an earlier ShowBanner that found no object.
    OstranaSettings::MutableAdSettings().showBannerOnLoad = false;
    OstranaLogger::Info("HideBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: " +
                        Id(&AdSettings::bannerAdUnitId));
}

bool AdsManager::ShowAudioAd() {
    if (!_audioAd) {
        OstranaLogger::Info("ShowAudioAd is called but audio ad is not created or has been destroyed");
        return false;
    }
    // An audio ad that is not ready is not asked to show, whereas ShowRewarded still calls Show in
    // that case.
    return _audioAd->IsReady() && _audioAd->Show();
}

void AdsManager::HideAudioAd() {
    if (!_audioAd) {
        OstranaLogger::Info("HideAudioAd is called but audio ad is not created or has been destroyed");
        return;
    }
    if (_audioAd->IsReady()) _audioAd->Hide();
}

bool AdsManager::IsAudioAdReady() {
    if (!_audioAd) {
        OstranaLogger::Info("IsAudioAdReady is called but audio ad is not created or has been destroyed");
        return false;
    }
    return _audioAd->IsReady();
}

bool AdsManager::LinkLogoToRectTransform(int position, engine::RectTransform* rectTransform, engine::Canvas* canvas) {
    if (!_audioAd) return false;
    // The two ways of placing the logo exclude each other: with screen positioning on, the link is
    // refused before the ad object is asked.
    if (OstranaSettings::AdSettings().audioAdPosition.useScreenPositioning) {
        OstranaLogger::Warn("LinkLogoToRectTransform does not work when useScreenPositioning is enabled");
        return false;
    }
    return _audioAd->LinkLogoToRectTransform(position, rectTransform, canvas);
}

// For games that start the in-game ads themselves. With initializeInGameAdsOnAwake set, creation
// belongs to the start sequence, so this call is refused even before the sequence gets there.
bool AdsManager::InitializeInGameAds(engine::Camera* camera) {
    if (OstranaSettings::AdSettings().initializeInGameAdsOnAwake) {
        OstranaLogger::Warn(
            "In-game ads are initialized on load (initializeInGameAdsOnAwake). Use ChangeInGameAdCamera to change the camera.");
        return false;
    }
    if (_inGameAd) {
        OstranaLogger::Warn("In-game ads are already initialized!");
        return false;
    }
    CreateInGameAds(camera);
    return true;
}

void AdsManager::CreateInGameAds(engine::Camera* camera) {
    if (OstranaSettings::AdSettings().inGameAdApiKey().empty()) {
        OstranaLogger::Info("In-game ad api key is empty. Skipping in-game ads initialization");
        return;
    }
    // The start sequence comes here without the check in InitializeInGameAds and may run again, so
    // an existing object is kept.
    if (_inGameAd) return;
    _inGameAd = AdExtensions::MakeInGameAd(camera);
}

void AdsManager::ChangeInGameAdCamera(engine::Camera* camera) {
    // The log line and the reference passed on below both dereference the camera, so null has to
    // stop here.
    if (!camera) {
        OstranaLogger::Error("ChangeInGameAdCamera is called with no camera; the in-game ad camera is not changed");
        return;
    }
    OstranaLogger::Info("In-game ad camera is changed to " + camera->GetSceneObject()->GetName());
    AdExtensions::SetInGameAdCamera(*camera);
}

void AdsManager::ResetState() {
    // Cancels the waits of a running start sequence before the objects it works on are taken away.
    StartWaits().Cancel();
    // A cancelled source stays cancelled, so the next start sequence needs a new one for its
    // token.
    StartWaits() = engine::CancellationSource();
    // Emptied before the objects are disposed, so nothing raised through these lists during
    // disposal reaches a handler.
    for (auto* list : {&OnInitialized, &OnRewardedAdLoaded, &Interstitial::OnBeforeShow, &Interstitial::OnAfterShow,
                       &Rewarded::OnBeforeShow, &Rewarded::OnAfterShow})
        list->Clear();
    if (_banner) _banner->Dispose();
    if (_interstitial) _interstitial->Dispose();
    if (_rewarded) _rewarded->Dispose();
    if (_audioAd) _audioAd->Dispose();
    if (_inGameAd) _inGameAd->Dispose();
    _banner.reset();
    _interstitial.reset();
    _rewarded.reset();
    _audioAd.reset();
    _inGameAd.reset();
    // With the request flag cleared, Initialize accepts a new request again.
    _isInitializeRequested = false;
    _isPrepared = false;
    _initializing = false;
    _activeAdTypes = AdType::All;
    calls.clear();
}

}  // namespace Lumbrook
