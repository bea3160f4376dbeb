#pragma once
// The social SDK: is-initialised, initialise with a completion, and app activation.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/common/Delivery.h"

namespace services {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitialized` runs once, on a thread of the SDK's choosing; IsInitialized then tells
    // whether it worked.
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;

    static ISocialSdk& Current();
    static void SetCurrent(std::shared_ptr<ISocialSdk> sdk);
};

// Offline stand-in: initialises at once, inside the call.
class EmbeddedSocialSdk : public ISocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;

private:
    std::atomic<bool> initialized{false};
};

// Test double: records every call in order ("IsInitialized", "Init", "ActivateApp"); a test
// chooses how the completion is delivered, whether it succeeds, or that Init throws.
class FakeSocialSdk : public ISocialSdk {
public:
    ~FakeSocialSdk() override { workers.JoinAll(); }
    bool IsInitialized() const override;
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override { Record("ActivateApp"); }
    // Delivers a completion held back with Delivery::Never.
    void CompletePendingInit();
    void JoinWorkers() { workers.JoinAll(); }
    std::vector<std::string> Calls() const;

    std::atomic<bool> initialized{false};
    bool initSucceeds = true;
    bool throwOnInit = false;
    Delivery delivery = Delivery::Synchronous;

private:
    void Record(std::string call) const;
    mutable std::mutex mutex;
    mutable std::vector<std::string> calls;
    std::function<void()> pending;
    WorkerThreads workers;
};

}  // namespace services
