#pragma once
// The audio logo ad: a small logo on screen while an audio advert plays. With the automatic
// show configured it follows every few hidden interstitials by itself; its revenue goes to
// the attribution service. Until the audio-ad SDK reports ready there is no ad unit, and
// every operation then answers "not available" instead of reaching for it.
#include <memory>

#include "engine/core/Component.h"
#include "game/sdk/AdExtensions.h"
#include "services/audioad/AudioAdSdk.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Lumbrook {

class AudioAd : public IAudioAd {
public:
    static constexpr const char* kPlatformName = "audio_logo_network";
    static constexpr const char* kCurrency = "USD";

    // Forwards the app's pause and resume to the audio-ad SDK; lives on the SDK's own
    // main-thread object.
    class ApplicationLifecycleTracker : public engine::Behaviour {
    public:
        void OnApplicationPause(bool paused) override;
    };

    AudioAd() = default;
    ~AudioAd() override;

    void Initialize() override;
    bool IsReady() override;
    bool Show() override;
    void Hide() override;
    bool LinkLogoToRectTransform(int position, engine::RectTransform* rectTransform, engine::Canvas* canvas) override;
    void Dispose() override;

    bool HasAdUnit() const { return _adUnit != nullptr; }
    int ShownCount() const { return _shownCount; }

private:
    void OnInitialized();
    void AutoShowAudioAd();
    void OnAdImpression(const services::AudioAdImpression& impression);
    static bool AutoShowConfigured();

    std::shared_ptr<services::IAudioAdUnit> _adUnit;
    int _shownCount = 0;
    bool _hooked = false;
};

}  // namespace Lumbrook
