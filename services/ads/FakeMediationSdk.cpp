/*
 * Records SDK calls and answers them from a per-unit script, so a test decides what happens and
 * when. Loads, shows and banner creation copy the unit's script at the time of the call, then pass
 * a closure to Answer, which either holds it for ReleaseHeld or gives it to Deliver. One mutex
 * guards the recorded calls, scripts, readiness and held answers. It is not recursive, so it is
 * released before callbacks run; a listener that calls back into the object would otherwise
 * deadlock.
 */
#include "services/ads/FakeMediationSdk.h"

namespace services {

namespace {
AdInfo Info(const std::string& id, const char* format) { return {id, format, "Fake", "", 0.0}; }
}  // namespace

void FakeMediationSdk::Record(std::string call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> FakeMediationSdk::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

void FakeMediationSdk::ClearCalls() {
    std::lock_guard<std::mutex> lock(mutex);
    calls.clear();
}

std::string FakeMediationSdk::SdkKey() const {
    std::lock_guard<std::mutex> lock(mutex);
    return sdkKey;
}

void FakeMediationSdk::SetSdkKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex);
    sdkKey = key;
    // Pushed directly, as Record would lock the mutex already held here. The key itself stays out
    // of the list.
    calls.push_back("SetSdkKey");
}

void FakeMediationSdk::FireInitialized() {
    initialized = true;
    onSdkInitialized.Invoke(SdkConfiguration{true});
}

void FakeMediationSdk::InitializeSdk() {
    Record("InitializeSdk");
    // Holding is a flag, not a count: two held calls lead to one event.
    if (initDelivery == Delivery::Never) {
        std::lock_guard<std::mutex> lock(mutex);
        initHeld = true;
        return;
    }
    Deliver(initDelivery, [this] { FireInitialized(); }, workers);
}

void FakeMediationSdk::CompleteInitialization() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!initHeld) return;
        // Cleared under the lock before firing, so a second call finds nothing held and does
        // nothing.
        initHeld = false;
    }
    FireInitialized();
}

void FakeMediationSdk::PayRevenue(const AdInfo& info) {
    Deliver(revenueDelivery, [this, info] {
        if (info.adFormat == "INTER") {
            interstitial.revenuePaid.Invoke(info.adUnitIdentifier, info);
        } else if (info.adFormat == "REWARDED") {
            rewarded.revenuePaid.Invoke(info.adUnitIdentifier, info);
        } else {
            banner.revenuePaid.Invoke(info.adUnitIdentifier, info);
        }
    }, workers);
}

void FakeMediationSdk::Script(const std::string& adUnitId, UnitScript script) {
    std::lock_guard<std::mutex> lock(mutex);
    scripts[adUnitId] = script;
}

FakeMediationSdk::UnitScript FakeMediationSdk::ScriptOf(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = scripts.find(id);
    return it != scripts.end() ? it->second : defaultScript;
}

void FakeMediationSdk::SetReady(const std::string& adUnitId, bool isReady) {
    std::lock_guard<std::mutex> lock(mutex);
    // The caller does not say which format the id has, so both slots are set.
    ready[0][adUnitId] = isReady;
    ready[1][adUnitId] = isReady;
}

bool FakeMediationSdk::IsReady(const char* format, const std::string& id) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto& slot = ready[Slot(format)];
    auto it = slot.find(id);
    return it != slot.end() && it->second;
}

size_t FakeMediationSdk::HeldCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return held.size();
}

void FakeMediationSdk::ReleaseHeld() {
    std::vector<std::function<void()>> out;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Taking the whole list first lets callbacks run unlocked; an answer held during the run
        // waits for the next ReleaseHeld.
        out.swap(held);
    }
    for (auto& fn : out) fn();
}

void FakeMediationSdk::Answer(const std::string& id, std::function<void()> fn) {
    Delivery how = ScriptOf(id).delivery;
    if (how == Delivery::Never) {
        std::lock_guard<std::mutex> lock(mutex);
        held.push_back(std::move(fn));
        return;
    }
    Deliver(how, std::move(fn), workers);
}

void FakeMediationSdk::LoadFullscreen(FullscreenCallbacks& callbacks, const char* format, const std::string& id) {
    UnitScript s = ScriptOf(id);
    Answer(id, [this, &callbacks, s, id, fmt = std::string(format)] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Readiness changes when the answer is delivered, so a held load leaves the unit as it
            // was until ReleaseHeld. It is set before the event, for a listener that shows the ad
            // straight away.
            ready[Slot(fmt)][id] = s.loads;
        }
        if (s.loads) {
            Raise(callbacks.loaded, id, AdInfo{id, fmt, "Fake", "", 0.0});
        } else {
            Raise(callbacks.loadFailed, id, s.loadError);
        }
    });
}

void FakeMediationSdk::ShowFullscreen(FullscreenCallbacks& callbacks, const char* format, const std::string& id) {
    UnitScript s = ScriptOf(id);
    // The ad is used up at the call, not at the answer: a second show before the first has
    // answered gets FullscreenAdNotReady. A scripted display failure uses it up too.
    const bool wasReady = IsReady(format, id);
    {
        std::lock_guard<std::mutex> lock(mutex);
        ready[Slot(format)][id] = false;
    }
    AdInfo info = Info(id, format);
    const bool isRewarded = std::string(format) == "REWARDED";
    Answer(id, [this, &callbacks, s, id, info, wasReady, isRewarded] {
        if (!wasReady || s.displayFails) {
            AdError e = wasReady ? AdError{ErrorCode::AdDisplayFailed, "Display failed"}
                                 : AdError{ErrorCode::FullscreenAdNotReady, "No ad is loaded"};
            Raise(callbacks.displayFailed, id, e, info);
            return;
        }
        Raise(callbacks.displayed, id, info);
        auto reward = [&] {
            if (isRewarded) Raise(callbacks.rewardReceived, id, Reward{"reward", 1}, info);
        };
        // With Twice a rewarded unit gives displayed, reward, hidden, reward; an interstitial
        // gives just displayed and hidden whatever the reward setting.
        if (s.reward == RewardWhen::BeforeHidden || s.reward == RewardWhen::Twice) reward();
        Raise(callbacks.hidden, id, info);
        if (s.reward == RewardWhen::AfterHidden || s.reward == RewardWhen::Twice) reward();
    });
}

void FakeMediationSdk::LoadInterstitial(const std::string& id) {
    Record("LoadInterstitial " + id);
    LoadFullscreen(interstitial, "INTER", id);
}

void FakeMediationSdk::ShowInterstitial(const std::string& id) {
    Record("ShowInterstitial " + id);
    ShowFullscreen(interstitial, "INTER", id);
}

void FakeMediationSdk::LoadRewardedAd(const std::string& id) {
    Record("LoadRewardedAd " + id);
    LoadFullscreen(rewarded, "REWARDED", id);
}

void FakeMediationSdk::ShowRewardedAd(const std::string& id) {
    Record("ShowRewardedAd " + id);
    ShowFullscreen(rewarded, "REWARDED", id);
}

void FakeMediationSdk::CreateBanner(const std::string& id, int position) {
    // The position is only recorded; it has no part in the answer.
    Record("CreateBanner " + id + " " + std::to_string(position));
    UnitScript s = ScriptOf(id);
    Answer(id, [this, s, id] {
        if (s.loads) {
            Raise(banner.loaded, id, Info(id, "BANNER"));
        } else {
            Raise(banner.loadFailed, id, s.loadError);
        }
    });
}

}  // namespace services
