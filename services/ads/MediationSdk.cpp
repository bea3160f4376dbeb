#include "services/ads/MediationSdk.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace services {

namespace {
bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
AdInfo Info(const std::string& id, const char* format) { return {id, format, "Embedded", "", 0.0}; }
}  // namespace

namespace {
std::shared_ptr<IMediationSdk>& Slot() {
    static std::shared_ptr<IMediationSdk> sdk;
    return sdk;
}
}  // namespace

IMediationSdk& IMediationSdk::Current() {
    if (!Slot()) Slot() = std::make_shared<EmbeddedMediationSdk>();
    return *Slot();
}
void IMediationSdk::SetCurrent(std::shared_ptr<IMediationSdk> sdk) { Slot() = std::move(sdk); }

void EmbeddedMediationSdk::InitializeSdk() {
    engine::World::Current().GetSystem<MainThreadPost>().Post([this] {
        initialized = true;
        onSdkInitialized.Invoke(SdkConfiguration{true});
    });
}

void EmbeddedMediationSdk::LoadInterstitial(const std::string& id) {
    if (!Contains(readyInterstitials, id)) readyInterstitials.push_back(id);
    engine::World::Current().GetSystem<MainThreadPost>().Post([this, id] { interstitial.loaded.Invoke(id, Info(id, "INTER")); });
}

bool EmbeddedMediationSdk::IsInterstitialReady(const std::string& id) const { return Contains(readyInterstitials, id); }

void EmbeddedMediationSdk::ShowInterstitial(const std::string& id) {
    if (!IsInterstitialReady(id)) return;
    readyInterstitials.erase(std::find(readyInterstitials.begin(), readyInterstitials.end(), id));
    AdInfo info = Info(id, "INTER");
    engine::World::Current().GetSystem<MainThreadPost>().Post([this, id, info] {
        interstitial.displayed.Invoke(id, info);
        interstitial.revenuePaid.Invoke(id, info);
        interstitial.hidden.Invoke(id, info);
    });
}

void EmbeddedMediationSdk::LoadRewardedAd(const std::string& id) {
    if (!Contains(readyRewarded, id)) readyRewarded.push_back(id);
    engine::World::Current().GetSystem<MainThreadPost>().Post([this, id] { rewarded.loaded.Invoke(id, Info(id, "REWARDED")); });
}

bool EmbeddedMediationSdk::IsRewardedAdReady(const std::string& id) const { return Contains(readyRewarded, id); }

void EmbeddedMediationSdk::ShowRewardedAd(const std::string& id) {
    if (!IsRewardedAdReady(id)) return;
    readyRewarded.erase(std::find(readyRewarded.begin(), readyRewarded.end(), id));
    AdInfo info = Info(id, "REWARDED");
    engine::World::Current().GetSystem<MainThreadPost>().Post([this, id, info] {
        rewarded.displayed.Invoke(id, info);
        rewarded.revenuePaid.Invoke(id, info);
        rewarded.rewardReceived.Invoke(id, Reward{"reward", 1}, info);
        rewarded.hidden.Invoke(id, info);
    });
}

void EmbeddedMediationSdk::CreateBanner(const std::string& id, int) {
    engine::World::Current().GetSystem<MainThreadPost>().Post([this, id] { banner.loaded.Invoke(id, Info(id, "BANNER")); });
}
void EmbeddedMediationSdk::ShowBanner(const std::string&) {}
void EmbeddedMediationSdk::HideBanner(const std::string&) {}
void EmbeddedMediationSdk::DestroyBanner(const std::string&) {}

void FakeMediationSdk::Record(std::string call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> FakeMediationSdk::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

std::string FakeMediationSdk::SdkKey() const {
    std::lock_guard<std::mutex> lock(mutex);
    return sdkKey;
}

void FakeMediationSdk::SetSdkKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex);
    sdkKey = key;
    calls.push_back("SetSdkKey");
}

void FakeMediationSdk::FireInitialized() {
    initialized = true;
    onSdkInitialized.Invoke(SdkConfiguration{true});
}

void FakeMediationSdk::InitializeSdk() {
    Record("InitializeSdk");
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

}  // namespace services
