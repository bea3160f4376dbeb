#pragma once
// The audio-ad network's SDK: initialise with an API key and a store id (finished or failed
// events), consent setters, an application-pause input, and audio logo ad units (a logo on
// screen while an audio advert plays). The SDK hands its events back through its own
// main-thread object, a surviving scene object whose behaviour runs them in its Update.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/common/Callbacks.h"
#include "services/common/Delivery.h"

namespace engine {
class Canvas;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace services {

struct AudioAdError {
    int code = 0;
    std::string message;
};

struct AudioAdImpression {
    std::string adType;  // "AudioLogoAd"
    double revenue = 0;  // per thousand impressions, in USD
    std::string placementId;
};

enum class LogoSizingMethod { Flexible, Fixed };

// The SDK's own main-thread object. Post may be called from any thread; the work runs in
// the behaviour's Update, in the order posted.
class AudioAdMainThread : public engine::Behaviour {
public:
    // The one object, made (surviving scene loads) on first use. Main thread only.
    static AudioAdMainThread& Instance();
    static engine::SceneObject* Object();
    static void Post(std::function<void()> fn);
    static size_t Pending();
    void Update() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AudioAdMainThread> instance;
};

class IAudioAdUnit {
public:
    virtual ~IAudioAdUnit() = default;
    virtual void SetLogo(int anchor, int xOffset, int yOffset, int size) = 0;
    virtual bool IsAdAvailable() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void LinkLogoToRectTransform(int position, engine::RectTransform& rect, engine::Canvas& canvas,
                                         LogoSizingMethod sizing) = 0;
    virtual void Dispose() = 0;
    virtual std::string TypeName() const { return "AudioLogoAd"; }

    Callbacks<const AudioAdImpression&> onAdImpression;
};

class IAudioAdSdk {
public:
    virtual ~IAudioAdSdk() = default;
    virtual void Initialize(const std::string& apiKey, const std::string& storeId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::shared_ptr<IAudioAdUnit> CreateAudioLogoAd() = 0;
    virtual void SetGdprConsent(bool consent, const std::string& consentString) = 0;
    virtual void SetDoNotSell(bool doNotSell, const std::string& privacyString) = 0;
    virtual void SetIsChildDirected(bool childDirected) = 0;
    // The app went to the background (true) or came back.
    virtual void ApplicationPause(bool paused) = 0;

    Callbacks<> onInitializationFinished;
    Callbacks<const AudioAdError&> onInitializationFailed;

    static IAudioAdSdk& Current();
    static void SetCurrent(std::shared_ptr<IAudioAdSdk> sdk);
};

// Offline stand-in: initialises a frame later through its main-thread object; an ad is
// always available, and a show pays one impression (revenue 1.0) a frame later.
class EmbeddedAudioAdSdk : public IAudioAdSdk {
public:
    void Initialize(const std::string& apiKey, const std::string& storeId) override;
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<IAudioAdUnit> CreateAudioLogoAd() override;
    void SetGdprConsent(bool, const std::string&) override {}
    void SetDoNotSell(bool, const std::string&) override {}
    void SetIsChildDirected(bool) override {}
    void ApplicationPause(bool paused) override;

private:
    std::atomic<bool> initialized{false};
};

class FakeAudioAdSdk;

// The double's ad unit: records into its SDK's call list.
class FakeAudioAdUnit : public IAudioAdUnit {
public:
    explicit FakeAudioAdUnit(FakeAudioAdSdk& sdk) : sdk(sdk) {}
    void SetLogo(int anchor, int xOffset, int yOffset, int size) override;
    bool IsAdAvailable() override;
    void Show() override;
    void Close() override;
    void LinkLogoToRectTransform(int position, engine::RectTransform& rect, engine::Canvas& canvas,
                                 LogoSizingMethod sizing) override;
    void Dispose() override;

private:
    FakeAudioAdSdk& sdk;
};

// Test double: records every call in order ("Initialize <key> <store>", "CreateAudioLogoAd",
// "SetLogo 0 0 150 64", "IsAdAvailable", "Show", "SetGdprConsent true <text>", ...); a test
// chooses how the initialisation and impressions are delivered (MainThread is the SDK's own
// main-thread object), whether initialisation fails, and whether an ad is available.
class FakeAudioAdSdk : public IAudioAdSdk {
public:
    ~FakeAudioAdSdk() override { workers.JoinAll(); }
    void Initialize(const std::string& apiKey, const std::string& storeId) override;
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<IAudioAdUnit> CreateAudioLogoAd() override;
    void SetGdprConsent(bool consent, const std::string& consentString) override;
    void SetDoNotSell(bool doNotSell, const std::string& privacyString) override;
    void SetIsChildDirected(bool childDirected) override;
    void ApplicationPause(bool paused) override;

    // Delivers an initialisation held back with Delivery::Never.
    void CompleteInitialization();
    // Fires the impression callback of the last unit made.
    void Impression(const AudioAdImpression& impression);
    void JoinWorkers() { workers.JoinAll(); }
    std::vector<std::string> Calls() const;
    // Calls starting with `prefix`.
    int CountOf(const std::string& prefix) const;
    std::shared_ptr<FakeAudioAdUnit> LastUnit() const;

    Delivery initDelivery = Delivery::MainThread;
    Delivery impressionDelivery = Delivery::MainThread;
    bool initSucceeds = true;
    std::atomic<bool> adAvailable{true};
    std::atomic<bool> initialized{false};

private:
    friend class FakeAudioAdUnit;
    void Record(std::string call);
    void Fire();
    void DeliverHere(Delivery how, std::function<void()> fn);
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::shared_ptr<FakeAudioAdUnit> lastUnit;
    bool initHeld = false;
    WorkerThreads workers;
};

}  // namespace services
