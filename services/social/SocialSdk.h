#pragma once
// The social SDK: is-initialised, initialise with a completion, and app activation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/common/Delivery.h"

namespace services {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;

    static ISocialSdk& Current();
    static void SetCurrent(std::shared_ptr<ISocialSdk> sdk);
};

class EmbeddedSocialSdk : public ISocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override {}

private:
    bool initialized = false;
};

class FakeSocialSdk : public ISocialSdk {
public:
    ~FakeSocialSdk() override { workers.JoinAll(); }
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override { calls.push_back("ActivateApp"); }

    bool initialized = false;
    bool initSucceeds = true;
    bool throwOnInit = false;
    Delivery delivery = Delivery::Synchronous;
    std::vector<std::string> calls;

private:
    WorkerThreads workers;
};

}  // namespace services
