#pragma once
// The in-game billboard ad network's SDK: user data for consent, initialise, the camera it
// places adverts for, terminate. Main thread only.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace services {

struct InGameAdUserData {
    std::string consentString;
    int gdprApplies = 0;
    std::string privacyString;
};

struct InGameAdOptions {
    std::string apiKey;
    bool mobile = true;
    bool restrictUserData = false;
    InGameAdUserData userData;
    bool extraFeatures = false;
};

class IInGameAdSdk {
public:
    virtual ~IInGameAdSdk() = default;
    virtual void Initialize(const InGameAdOptions& options) = 0;
    virtual bool IsInitialized() const = 0;
    // The camera whose view the adverts are placed in; nullptr clears it.
    virtual void SetMainCamera(engine::Camera* camera) = 0;
    // The camera last set, or nullptr once it is gone.
    virtual engine::Camera* MainCamera() const = 0;
    virtual void Terminate() = 0;

    static IInGameAdSdk& Current();
    static void SetCurrent(std::shared_ptr<IInGameAdSdk> sdk);
};

// Offline stand-in: keeps the options and the camera, places nothing.
class EmbeddedInGameAdSdk : public IInGameAdSdk {
public:
    void Initialize(const InGameAdOptions& options) override;
    bool IsInitialized() const override { return initialized; }
    void SetMainCamera(engine::Camera* camera) override;
    engine::Camera* MainCamera() const override;
    void Terminate() override;

protected:
    bool initialized = false;
    InGameAdOptions options;
    engine::Ref<engine::Camera> camera;
};

// Test double: records every call ("Initialize <key> mobile restrict=<b> gdpr=<n>
// consent=<text> privacy=<text> extra=<b>", "SetMainCamera <name or none>", "Terminate") and
// takes a camera before it is initialised, as the network's SDK does.
class FakeInGameAdSdk : public EmbeddedInGameAdSdk {
public:
    void Initialize(const InGameAdOptions& options) override;
    void SetMainCamera(engine::Camera* camera) override;
    void Terminate() override;
    std::vector<std::string> Calls() const;
    const InGameAdOptions& Options() const { return options; }

private:
    void Record(std::string call);
    mutable std::mutex mutex;
    std::vector<std::string> calls;
};

}  // namespace services
