/*
 * Runs the audio logo ad from SDK start to disposal. Initialize hooks the SDK's events and then
 * starts it; the finished event leads to OnInitialized, which makes the ad unit, places its logo
 * and passes on the privacy choices. Show, Hide and the logo link work on that unit, and its
 * impressions become revenue records. With the automatic show configured, hidden interstitials
 * drive AutoShowAudioAd and a manual Show is refused.
 */
#include "game/sdk/AudioAd.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "game/sdk/OstranaLogger.h"
#include "game/sdk/OstranaSettings.h"
#include "game/sdk/Privacy.h"
#include "services/ads/MediationSdk.h"
#include "services/attribution/AttributionSdk.h"

using services::IAudioAdSdk;

namespace Lumbrook {

void AudioAd::ApplicationLifecycleTracker::OnApplicationPause(bool paused) {
    OstranaLogger::Info(fmt::format("Audio Ad: application paused: {}", paused));
    IAudioAdSdk::Current().ApplicationPause(paused);
}

// The hooked handlers capture this object, so they have to be removed before it goes away.
AudioAd::~AudioAd() { Dispose(); }

bool AudioAd::AutoShowConfigured() {
    const auto& s = OstranaSettings::AdSettings();
    return s.showAudioAdAfterInterstitial && s.audioAdInterstitialCount > 0;
}

void AudioAd::Initialize() {
    IAudioAdSdk& sdk = IAudioAdSdk::Current();
    // Remove before Add keeps a single handler per event when Initialize runs more than once.
    sdk.onInitializationFinished.Remove(this);
    sdk.onInitializationFinished.Add(this, [this] { OnInitialized(); });
    sdk.onInitializationFailed.Remove(this);
    sdk.onInitializationFailed.Add(this, [](const services::AudioAdError& e) {
        OstranaLogger::Error(fmt::format("Audio Ad initialization failed with error code {}: {}", e.code, e.message));
    });
    if (AutoShowConfigured()) {
        auto& hidden = services::IMediationSdk::Current().interstitial.hidden;
        hidden.Remove(this);
        hidden.Add(this, [this](const std::string&, const services::AdInfo&) { AutoShowAudioAd(); });
    }
    // Set before the SDK is started, so Dispose knows there are handlers to remove whatever the
    // start leads to.
    _hooked = true;
    const auto& s = OstranaSettings::AdSettings();
    sdk.Initialize(s.audioAdApiKey(), s.iOS_storeID);
}

void AudioAd::OnInitialized() {
    IAudioAdSdk& sdk = IAudioAdSdk::Current();
    sdk.onInitializationFinished.Remove(this);
    // A unit that already exists is kept, together with its logo placement and impression handler.
    if (_adUnit) return;
    _adUnit = sdk.CreateAudioLogoAd();
    if (!_adUnit) {
        OstranaLogger::Error("Audio Ad: the SDK made no ad unit");
        return;
    }
    const AudioAdPosition& p = OstranaSettings::AdSettings().audioAdPosition;
    _adUnit->SetLogo(p.audioAdLogoAnchor, p.audioAdLogoOffset.x, p.audioAdLogoOffset.y, p.audioAdLogoSize);
    engine::SceneObject* sdkObject = services::AudioAdMainThread::Object();
    // The SDK's object may already carry a tracker from an earlier AudioAd; a second one would
    // forward every pause twice.
    if (!sdkObject->GetComponent<ApplicationLifecycleTracker>()) sdkObject->AddComponent<ApplicationLifecycleTracker>();
    // The consent string is passed only when GDPR is known to apply (exactly 1). The do-not-sell
    // flag below is the reverse of the same consent: consent given means false.
    if (Privacy::IS_GDPR_APPLICABLE() == 1) sdk.SetGdprConsent(Privacy::HAS_ATT_CONSENT, Privacy::TCString());
    sdk.SetDoNotSell(!Privacy::HAS_ATT_CONSENT, Privacy::CCPA_STRING);
    sdk.SetIsChildDirected(false);
    _adUnit->onAdImpression.Add(this, [this](const services::AudioAdImpression& i) { OnAdImpression(i); });
}

// Tells whether the ad unit exists, not whether an advert can play now; Show asks the unit for
// that itself.
bool AudioAd::IsReady() {
    if (!IAudioAdSdk::Current().IsInitialized() || !_adUnit) {
        OstranaLogger::Info("Audio Ad is not initialized yet");
        return false;
    }
    return true;
}

bool AudioAd::Show() {
    // Refused even when an advert is available, so manual shows do not mix with the interstitial
    // count.
    if (AutoShowConfigured()) {
        OstranaLogger::Warn(fmt::format(
            "Audio Ad is set to show after every {} interstitials. Do you really want to show it manually? "
            "Turn off showAudioAdAfterInterstitial to do so.",
            OstranaSettings::AdSettings().audioAdInterstitialCount));
        return false;
    }
    if (_adUnit && _adUnit->IsAdAvailable()) {
        OstranaLogger::Info("Showing Audio Ad");
        _adUnit->Show();
        return true;
    }
    OstranaLogger::Info("Audio Ad unit is not available yet");
    return false;
}

void AudioAd::Hide() {
    OstranaLogger::Info("Hiding Audio Ad");
    if (_adUnit) _adUnit->Close();
}

bool AudioAd::LinkLogoToRectTransform(int position, engine::RectTransform* rectTransform, engine::Canvas* canvas) {
    if (!_adUnit) {
        OstranaLogger::Error("Audio Ad is not initialized; the logo cannot be linked yet");
        return false;
    }
    if (OstranaSettings::AdSettings().audioAdPosition.useScreenPositioning) {
        OstranaLogger::Info("Audio Ad uses the legacy screen positioning; do not use AudioAdAnchor with it");
        return false;
    }
    if (!rectTransform || !canvas) {
        OstranaLogger::Error("Audio Ad logo needs a rect transform inside a canvas");
        return false;
    }
    _adUnit->LinkLogoToRectTransform(position, *rectTransform, *canvas, services::LogoSizingMethod::Flexible);
    return true;
}

// A repeated call does nothing, since the first one clears both _hooked and _adUnit.
void AudioAd::Dispose() {
    if (_hooked) {
        services::IMediationSdk::Current().interstitial.hidden.Remove(this);
        IAudioAdSdk& sdk = IAudioAdSdk::Current();
        sdk.onInitializationFinished.Remove(this);
        sdk.onInitializationFailed.Remove(this);
        _hooked = false;
    }
    if (_adUnit) {
        // The unit is shared and may outlive this object, so the handler that captures this goes
        // first.
        _adUnit->onAdImpression.Remove(this);
        _adUnit->Dispose();
        _adUnit.reset();
    }
}

// Counts hidden interstitials from zero and shows on multiples of the configured number. With 3, n
// is 0, 3 and 6 at a show, which means after the 1st, 4th and 7th interstitial.
void AudioAd::AutoShowAudioAd() {
    const int n = _shownCount;
    _shownCount = n + 1;
    const int count = OstranaSettings::AdSettings().audioAdInterstitialCount;
    // The test for zero comes first because the remainder would otherwise divide by zero.
    if (count <= 0 || n % count != 0) return;
    if (_adUnit && _adUnit->IsAdAvailable()) {
        _adUnit->Show();
        return;
    }
    OstranaLogger::Info("Audio Ad unit is not available yet");
    // Puts the count back, so the next hidden interstitial tries again instead of waiting for a
    // whole new round.
    _shownCount = n;
}

void AudioAd::OnAdImpression(const services::AudioAdImpression& impression) {
    services::AdRevenueRecord record;
    record.platform = kPlatformName;
    record.currency = kCurrency;
    // The reported figure is scaled down by a thousand: 2.5 is sent as 0.0025.
    record.amount = impression.revenue / 1000.0;
    record.adUnitId = impression.placementId;
    // Falls back to the impression's own type when the unit has already been released.
    record.placement = _adUnit ? _adUnit->TypeName() : impression.adType;
    services::AttributionSdk::TrackAdRevenue(record);
}

}  // namespace Lumbrook
