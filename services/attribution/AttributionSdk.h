#pragma once
// The install-attribution SDK: a component on a scene object of its own, initialised with an
// API key and a secret, registered for ad-network attribution, and told of ad revenue and
// custom events. The component forwards to a backend: the embedded default logs, the test
// double records.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace services {

struct AdRevenueRecord {
    std::string platform;  // the mediation provider's own identifier
    std::string currency;
    double amount = 0;
    std::string adUnitId;
    std::string networkName;
    std::string placement;
};

class IAttributionBackend {
public:
    virtual ~IAttributionBackend() = default;
    virtual void Initialize(const std::string& apiKey, const std::string& secret) = 0;
    virtual void RegisterAppForAdNetworkAttribution() = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    virtual void TrackCustomEvent(const std::string& name) = 0;

    static IAttributionBackend& Current();
    static void SetCurrent(std::shared_ptr<IAttributionBackend> backend);
};

class EmbeddedAttributionBackend : public IAttributionBackend {
public:
    void Initialize(const std::string& apiKey, const std::string& secret) override;
    void RegisterAppForAdNetworkAttribution() override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    void TrackCustomEvent(const std::string& name) override;
};

// Records every call in order ("Initialize", "Register", "Revenue <unit>", "Event <name>");
// safe to call from any thread.
class FakeAttributionBackend : public IAttributionBackend {
public:
    void Initialize(const std::string& apiKey, const std::string& secret) override;
    void RegisterAppForAdNetworkAttribution() override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    void TrackCustomEvent(const std::string& name) override;
    std::vector<std::string> Calls() const;
    std::vector<AdRevenueRecord> Revenues() const;
    std::vector<std::string> CustomEvents() const;
    std::string apiKey, secret;

private:
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<AdRevenueRecord> revenues;
    std::vector<std::string> events;
};

// The SDK's own component.
class AttributionSdk : public engine::Component {
public:
    void Initialize(const std::string& apiKey, const std::string& secret) {
        IAttributionBackend::Current().Initialize(apiKey, secret);
    }
    void RegisterAppForAdNetworkAttribution() { IAttributionBackend::Current().RegisterAppForAdNetworkAttribution(); }
    static void TrackAdRevenue(const AdRevenueRecord& r) { IAttributionBackend::Current().TrackAdRevenue(r); }
    static void TrackCustomEvent(const std::string& name) { IAttributionBackend::Current().TrackCustomEvent(name); }
};

}  // namespace services
