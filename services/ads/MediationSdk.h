#pragma once
// The ad mediation SDK as the game's makers' SDK sees it: a key, initialisation with an
// "initialised" callback, per-ad-unit calls and their callbacks, and revenue-paid callbacks.
//
// Threads: the initialised and revenue-paid callbacks may arrive on any thread; the SDK takes
// them back itself. The ad callbacks (loaded, load failed, displayed, display failed, hidden,
// reward received) are carried to the main thread here, at the service boundary, once the SDK
// has named its poster (DeliverAdCallbacksThrough): every subscriber, the game's own included,
// then runs on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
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

// Why a load or a show failed; the names are what the logs print.
enum class ErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
// "NoFill", "NoNetwork" ...; "Unspecified" for a value outside the list.
std::string_view ErrorCodeName(ErrorCode code);

struct AdError {
    ErrorCode code = ErrorCode::Unspecified;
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
    // position: 0 top left, 1 top centre, 2 top right, 3 centred, 4 centre left, 5 centre
    // right, 6 bottom left, 7 bottom centre, 8 bottom right.
    virtual void CreateBanner(const std::string& adUnitId, int position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value) = 0;
    // Opens the SDK's own screen listing its networks and their state (the SDK test panel).
    virtual void ShowMediationDebugger() {}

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

    using Poster = std::function<void(std::function<void()>)>;
    // Call on the main thread: from now on an ad callback raised on any other thread is handed
    // to `post` and its handlers run wherever `post` runs it. Without a poster they run where
    // they were raised.
    void DeliverAdCallbacksThrough(Poster post);

    // The one the game uses: the embedded default unless a test or the runner set another.
    static IMediationSdk& Current();
    static void SetCurrent(std::shared_ptr<IMediationSdk> sdk);

protected:
    // Runs the handlers of an ad callback here on the main thread, else through the poster.
    template <class... A, class... V>
    void Raise(const Callbacks<A...>& list, V&&... values) const {
        Poster post = CurrentPoster();
        if (!post || std::this_thread::get_id() == mainThread.load()) {
            list.Invoke(values...);
            return;
        }
        post([&list, ... v = std::decay_t<V>(std::forward<V>(values))] { list.Invoke(v...); });
    }

private:
    Poster CurrentPoster() const {
        std::lock_guard<std::mutex> lock(posterMutex);
        return poster;
    }
    mutable std::mutex posterMutex;
    Poster poster;
    std::atomic<std::thread::id> mainThread{};
};

}  // namespace services

// The offline default and the scriptable double, for callers that name them.
#include "services/ads/EmbeddedMediationSdk.h"
#include "services/ads/FakeMediationSdk.h"
